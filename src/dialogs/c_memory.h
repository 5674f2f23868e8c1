#pragma once

#include <cstddef>
#include <cstdint>

namespace kt {

class GlobalMemoryApi;

// cMemory: one global memory block, freed when the object ends unless its ownership was
// passed on with ReleaseDontFreeMemory.
class cMemory {
 public:
  explicit cMemory(GlobalMemoryApi& memory);
  cMemory(const cMemory&) = delete;
  cMemory& operator=(const cMemory&) = delete;
  ~cMemory();

  // Frees a block already held first; true when a block came back.
  bool AllocateMemory(std::size_t lSize, std::uint32_t dwFlags);
  // False without a block or when it is locked already.
  bool LockMemory();
  void UnlockMemory();
  void FreeMemory();
  // Forgets the block without freeing it: whoever took Handle owns it now.
  void ReleaseDontFreeMemory();

  std::intptr_t Handle() const { return handle_; }
  // Frees a block already held, then adopts `hMem`.
  void SetHandle(std::intptr_t hMem);
  // nullptr without a block; locks the block when it is not locked yet.
  void* Pointer();
  std::size_t Size() const;

 private:
  GlobalMemoryApi& memory_;
  std::intptr_t handle_ = 0;
  void* address_ = nullptr;
};

}  // namespace kt
