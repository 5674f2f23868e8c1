// Pango keeps its font map for the life of the process; the tests free it at the end, so that
// the leak checker reports only what the program itself loses. Fontconfig's own caches stay:
// FcFini at the end aborts the run now and then (it asserts that no cache is in use, while
// Pango's threads that sort fonts may still hold one), so tests/unit/lsan.supp passes over what
// fontconfig keeps instead.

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
