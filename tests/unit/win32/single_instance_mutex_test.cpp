#include "platform/win32/single_instance_mutex.h"

#include <gtest/gtest.h>

namespace kt::win32 {
namespace {

TEST(SingleInstanceMutex, OnlyTheFirstHolderWinsUntilItLetsGo) {
  {
    SingleInstanceMutex first;
    SingleInstanceMutex second;
    ASSERT_EQ(first.TryAcquire(), MutexOutcome::kAcquired);
    EXPECT_EQ(second.TryAcquire(), MutexOutcome::kHeldElsewhere);
  }
  SingleInstanceMutex after;
  EXPECT_EQ(after.TryAcquire(), MutexOutcome::kAcquired);
}

// A name taken by an object of another kind is no copy of the program: the start goes on
// without the mutex and learns why.
TEST(SingleInstanceMutex, ANameTakenByAnotherKindOfObjectIsNoOtherCopy) {
  HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, SingleInstanceMutex::Name());
  ASSERT_NE(squatter, nullptr);
  SingleInstanceMutex mutex;
  EXPECT_EQ(mutex.TryAcquire(), MutexOutcome::kUnavailable);
  EXPECT_EQ(mutex.error(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(squatter);
  EXPECT_EQ(mutex.TryAcquire(), MutexOutcome::kAcquired);
}

}  // namespace
}  // namespace kt::win32
