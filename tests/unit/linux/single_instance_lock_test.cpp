#include "platform/linux/process/single_instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
    const char* old_cache = std::getenv("XDG_CACHE_HOME");
    had_old_cache_ = old_cache != nullptr;
    if (had_old_cache_) {
      old_cache_ = old_cache;
    }
    cache_ = folder_ + "/cache";
    setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
  }
  void TearDown() override {
    if (had_old_) {
      setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    if (had_old_cache_) {
      setenv("XDG_CACHE_HOME", old_cache_.c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    std::filesystem::remove_all(folder_);
  }

  std::string folder_;
  std::string cache_;
  std::string old_;
  std::string old_cache_;
  bool had_old_ = false;
  bool had_old_cache_ = false;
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

// A folder that others may write in could hold a lock file planted by another user: one they
// hold, so that this copy would take itself for a second one and end. Such a runtime folder
// is passed over for the private folder in the cache; a cache folder that others may write
// in leaves the program without a lock, which it says.
TEST_F(SingleInstanceLockTest, NoFolderThatOthersCanWriteHoldsTheLock) {
  struct Case {
    const char* name;
    mode_t runtime_mode;
    mode_t cache_mode;
    LockOutcome outcome;
    const char* lock_folder;  // under the test's folder, where the lock went; empty: nowhere
  };
  const Case kCases[] = {
      {"a runtime folder everyone may write in", 01777, 0700, LockOutcome::kAcquired,
       "/cache/korvel-tavio"},
      {"a runtime folder its group may write in", 0770, 0755, LockOutcome::kAcquired,
       "/cache/korvel-tavio"},
      // Trusted, so a held lock there is another copy's.
      {"a private runtime folder", 0700, 0700, LockOutcome::kHeldElsewhere, ""},
      {"no folder that only this user can write", 01777, 01777, LockOutcome::kUnavailable, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string runtime = folder_ + "/runtime";
    std::filesystem::remove_all(runtime);
    std::filesystem::remove_all(cache_);
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(cache_.c_str(), 0700), 0);
    ASSERT_EQ(chmod(runtime.c_str(), c.runtime_mode), 0);
    ASSERT_EQ(chmod(cache_.c_str(), c.cache_mode), 0);
    // The planted lock: a file anyone may open, held by someone else.
    const std::string planted = runtime + "/korvel-tavio-instance.lock";
    const int planted_fd = open(planted.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(planted_fd, 0);
    ASSERT_EQ(flock(planted_fd, LOCK_EX), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    {
      SingleInstanceLock lock;
      EXPECT_EQ(lock.TryAcquire(), c.outcome);
      if (c.outcome == LockOutcome::kUnavailable) {
        ASSERT_FALSE(lock.problems().empty());
        EXPECT_EQ(lock.problems().back(), "running without the single-instance lock");
      }
      if (*c.lock_folder != '\0') {
        EXPECT_TRUE(
            std::filesystem::exists(folder_ + c.lock_folder + "/korvel-tavio-instance.lock"));
        SingleInstanceLock second;
        EXPECT_EQ(second.TryAcquire(), LockOutcome::kHeldElsewhere);
      }
    }
    close(planted_fd);
  }
}

}  // namespace
}  // namespace kt::gtk
