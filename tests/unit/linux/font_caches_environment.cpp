// Pango and fontconfig keep their font caches for the life of the process; the tests free
// them at the end, so that the leak checker reports only what the program itself loses.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

namespace {

class FreeFontCaches : public testing::Environment {
 public:
  void TearDown() override {
    pango_cairo_font_map_set_default(nullptr);
    FcFini();
  }
};

[[maybe_unused]] testing::Environment* const kFreeFontCaches =
    testing::AddGlobalTestEnvironment(new FreeFontCaches);

}  // namespace
