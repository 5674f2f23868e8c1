#include "platform/linux/process/ui_watchdog.h"

#include <gtest/gtest.h>

namespace kt::gtk {
namespace {

// Times in milliseconds on a clock of the test's own.
TEST(HangWatch, AHangCountsOnlyWhileTheKeyboardIsHeld) {
  HangWatch watch(15000);
  EXPECT_FALSE(watch.Hung(1'000'000)) << "nothing held yet";

  watch.Hold(1000);
  EXPECT_FALSE(watch.Hung(15999));
  EXPECT_TRUE(watch.Hung(16000)) << "15 s without progress since the grab";

  watch.Progress(16000);
  EXPECT_EQ(watch.DeadlineMs(), 31000) << "the watchdog's thread sleeps until then";
  EXPECT_FALSE(watch.Hung(30999));
  EXPECT_TRUE(watch.Hung(31000));

  watch.Release();
  EXPECT_FALSE(watch.Hung(100'000)) << "a hidden rest screen holds nothing";

  // A new grab long after the last progress starts counting afresh.
  watch.Hold(200'000);
  EXPECT_FALSE(watch.Hung(214'999));
  EXPECT_TRUE(watch.Hung(215'000));
}

}  // namespace
}  // namespace kt::gtk
