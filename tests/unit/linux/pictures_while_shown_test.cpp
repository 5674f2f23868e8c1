#include "platform/linux/pixbuf/pictures_while_shown.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/linux/cairo/cairo_picture.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {
namespace {

// What the start-up decoded goes on the loop's first turn when no form shows by then; a form
// shown first keeps it until the form hides.
TEST(PicturesWhileShown, TheStartUpsPicturesGoOnTheFirstTurnUnlessAFormShowsFirst) {
  for (const bool shown_first : {false, true}) {
    SCOPED_TRACE(shown_first);
    PixbufImageApi images(1);
    const SharedPicture chart = images.BuiltinPicture("imAid");
    ASSERT_NE(chart, nullptr);
    const auto has_pixels = [&chart] {
      return dynamic_cast<const CairoPicture&>(*chart).HasPixels();
    };
    PicturesWhileShown pictures;
    pictures.KeepOnlyWhileShown(images);
    if (shown_first) {
      pictures.OnFormShown(true);
    }
    EXPECT_TRUE(has_pixels());
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(has_pixels(), shown_first);
    if (shown_first) {
      pictures.OnFormShown(false);
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      EXPECT_FALSE(has_pixels());
    }
  }
}

}  // namespace
}  // namespace kt::gtk
