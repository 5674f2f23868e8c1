#include "platform/linux/process/single_instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kt::gtk {
namespace {

class SingleInstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kt-lock-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_old_ = old != nullptr;
    if (had_old_) {
      old_ = old;
    }
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (had_old_) {
      setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(folder_);
  }

  std::string folder_;
  std::string old_;
  bool had_old_ = false;
};

TEST_F(SingleInstanceLockTest, OnlyTheFirstHolderWinsUntilItLetsGo) {
  {
    SingleInstanceLock first;
    SingleInstanceLock second;
    ASSERT_EQ(first.TryAcquire(), LockOutcome::kAcquired);
    EXPECT_EQ(second.TryAcquire(), LockOutcome::kHeldElsewhere);
    EXPECT_TRUE(second.problems().empty()) << "another copy is no problem to report";
    EXPECT_EQ(first.TryAcquire(), LockOutcome::kAcquired) << "asking again keeps the lock";
  }
  SingleInstanceLock after;
  EXPECT_EQ(after.TryAcquire(), LockOutcome::kAcquired)
      << "the lock is free once its holder is gone";

  struct stat info {};
  ASSERT_EQ(stat((folder_ + "/korvel-tavio-instance.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A runtime folder that cannot hold the lock is no sign of another copy: the lock moves to
// the private folder, and the reason is kept for standard error.
TEST_F(SingleInstanceLockTest, AnUnusableRuntimeFolderFallsBackToThePrivateFolder) {
  const std::string missing = folder_ + "/missing";
  // Root may write into any folder of mode 0500; /sys takes no new file from anybody.
  std::string read_only = folder_ + "/read-only";
  ASSERT_EQ(mkdir(read_only.c_str(), 0500), 0);
  if (geteuid() == 0) {
    read_only = "/sys";
  }
  for (const std::string& runtime : {missing, read_only}) {
    SCOPED_TRACE(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SingleInstanceLock lock;
    ASSERT_EQ(lock.TryAcquire(), LockOutcome::kAcquired);
    ASSERT_EQ(lock.problems().size(), 1u);
    EXPECT_NE(lock.problems()[0].find(runtime), std::string::npos) << lock.problems()[0];
    SingleInstanceLock second;
    EXPECT_EQ(second.TryAcquire(), LockOutcome::kHeldElsewhere)
        << "the fallback lock still keeps a second copy out";
  }
}

}  // namespace
}  // namespace kt::gtk
