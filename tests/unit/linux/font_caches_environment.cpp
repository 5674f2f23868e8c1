// Pango keeps its default font map for the life of the process; the tests drop it at the
// end, so that the leak checker reports only what the program itself loses. fontconfig's
// own memory is left to the leak checker's suppressions (leak_suppressions.txt): freeing it
// with FcFini aborts while Pango's font-sorting thread still holds a font set.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

namespace {

class FreeFontCaches : public testing::Environment {
 public:
  void TearDown() override { pango_cairo_font_map_set_default(nullptr); }
};

[[maybe_unused]] testing::Environment* const kFreeFontCaches =
    testing::AddGlobalTestEnvironment(new FreeFontCaches);

}  // namespace
