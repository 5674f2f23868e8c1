#include "platform/win32/single_instance_mutex.h"

#include <gtest/gtest.h>

namespace kt::win32 {
namespace {

TEST(SingleInstanceMutex, OnlyTheFirstHolderWinsUntilItLetsGo) {
  {
    SingleInstanceMutex first;
    SingleInstanceMutex second;
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_FALSE(second.TryAcquire());
  }
  SingleInstanceMutex after;
  EXPECT_TRUE(after.TryAcquire());
}

}  // namespace
}  // namespace kt::win32
