#pragma once

#include <cstddef>
#include <cstdint>

namespace kt {

// Movable memory blocks addressed by handle, as the help engine and the print dialogs take
// them. Called by cMemory on the user-interface thread, a few times per block.
class GlobalMemoryApi {
 public:
  virtual ~GlobalMemoryApi() = default;
  // AllocateMemory: a block of `size` bytes (flag 64 zero-fills it); 0 when none was given.
  virtual std::intptr_t Allocate(std::size_t size, std::uint32_t flags) = 0;
  // LockMemory and Pointer: the block's address; nullptr when the handle is not a block.
  virtual void* Lock(std::intptr_t handle) = 0;
  // UnlockMemory: undoes one Lock.
  virtual void Unlock(std::intptr_t handle) = 0;
  // FreeMemory: gives the block back; true when it was freed.
  virtual bool Free(std::intptr_t handle) = 0;
  // Size: the block's size in bytes; 0 when the handle is not a block.
  virtual std::size_t SizeOf(std::intptr_t handle) = 0;
};

}  // namespace kt
