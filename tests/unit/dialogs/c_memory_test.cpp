/*
 * Exercises cMemory against a fake that keeps a table of blocks with lock counts and a list of
 * freed handles. A cMemory owns at most one block, so taking another one, by allocation or by
 * SetHandle, must free the earlier one. Locking sits on top of that: Pointer locks when needed and
 * UnlockMemory brings the count back to 0. The fake is built before the object in each test, so it
 * is still there when the destructor frees what is left.
 */
#include "dialogs/c_memory.h"

#include <gtest/gtest.h>

#include "fakes/recording_dialog_api.h"

namespace kt {
namespace {

using testing::RecordingDialogApi;

TEST(cMemoryTest, AllocatingTwiceFreesTheFirstBlock) {
  RecordingDialogApi api;
  cMemory memory(api);
  ASSERT_TRUE(memory.AllocateMemory(16, 64));
  const std::intptr_t first = memory.Handle();
  // The block is locked on purpose, so that the next allocation has to replace a block that is
  // still in use.
  ASSERT_TRUE(memory.LockMemory());
  ASSERT_TRUE(memory.AllocateMemory(32, 0));
  EXPECT_NE(memory.Handle(), first);
  EXPECT_EQ(api.freed, (std::vector<std::intptr_t>{first}));
  EXPECT_EQ(api.blocks.size(), 1u);
  EXPECT_EQ(memory.Size(), 32u);
}

TEST(cMemoryTest, LockUnlockAndPointer) {
  RecordingDialogApi api;
  cMemory memory(api);
  EXPECT_FALSE(memory.LockMemory()) << "no block";
  EXPECT_EQ(memory.Pointer(), nullptr);
  EXPECT_EQ(memory.Size(), 0u);
  ASSERT_TRUE(memory.AllocateMemory(8, 64));
  void* address = memory.Pointer();  // Locks on demand.
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(api.blocks.at(memory.Handle()).locks, 1);
  // LockMemory answers false both without a block and with one that is locked already, so false
  // alone does not mean the block is unlocked.
  EXPECT_FALSE(memory.LockMemory()) << "locked already";
  EXPECT_EQ(memory.Pointer(), address);
  EXPECT_EQ(api.blocks.at(memory.Handle()).locks, 1);
  // Index 7 is the last byte of the 8-byte block.
  EXPECT_EQ(static_cast<unsigned char*>(address)[7], 0) << "zero-filled with flag 64";
  memory.UnlockMemory();
  EXPECT_EQ(api.blocks.at(memory.Handle()).locks, 0);
  memory.UnlockMemory();
  EXPECT_EQ(api.blocks.at(memory.Handle()).locks, 0) << "a second unlock does nothing";
}

TEST(cMemoryTest, ReleaseWithoutFreeingPassesTheBlockOn) {
  RecordingDialogApi api;
  // Declared outside the inner scope so that the handle can still be looked up after the object
  // has ended.
  std::intptr_t handed_on = 0;
  {
    cMemory memory(api);
    ASSERT_TRUE(memory.AllocateMemory(26, 64));
    memory.LockMemory();
    handed_on = memory.Handle();
    memory.ReleaseDontFreeMemory();
    EXPECT_EQ(memory.Handle(), 0);
    EXPECT_EQ(memory.Pointer(), nullptr);
  }
  // Read after the destructor has run: a released object must have nothing left to free.
  EXPECT_TRUE(api.freed.empty());
  ASSERT_EQ(api.blocks.count(handed_on), 1u);
  EXPECT_EQ(api.blocks.at(handed_on).locks, 0) << "unlocked before it was handed on";
}

TEST(cMemoryTest, EndingTheObjectAndAdoptingAHandleFree) {
  RecordingDialogApi api;
  const std::intptr_t adopted = api.Allocate(4, 0);
  std::intptr_t own = 0;
  {
    cMemory memory(api);
    memory.AllocateMemory(4, 0);
    own = memory.Handle();
    memory.SetHandle(adopted);
    EXPECT_EQ(api.freed, (std::vector<std::intptr_t>{own}));
    EXPECT_EQ(memory.Handle(), adopted);
    EXPECT_EQ(memory.Size(), 4u);
  }
  // The order matters: the object's own block goes when SetHandle replaces it, the adopted one
  // when the scope ends.
  EXPECT_EQ(api.freed, (std::vector<std::intptr_t>{own, adopted}));
}

}  // namespace
}  // namespace kt
