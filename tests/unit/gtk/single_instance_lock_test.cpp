/*
 * Runs the instance lock against a private runtime folder, checking that one holder excludes
 * another, that destroying the holder frees the lock, and that the lock file is readable and
 * writable by its owner alone.
 */
#include "platform/gtk/single_instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kt::gtk {
namespace {

class SingleInstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array,
    // not a pointer to a literal.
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
    ASSERT_TRUE(first.TryAcquire());
    // Both objects live in one process, so the refusal has to work between objects and not merely
    // between processes.
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(first.TryAcquire()) << "asking again keeps the lock";
  }
  SingleInstanceLock after;
  EXPECT_TRUE(after.TryAcquire()) << "the lock is free once its holder is gone";

  struct stat info {};
  ASSERT_EQ(stat((folder_ + "/korvel-tavio-instance.lock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kt::gtk
