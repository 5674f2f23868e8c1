/*
 * Keeps one block and its lock address in step: a handle is dropped or replaced only after an
 * unlock, so the address cannot outlive its block. Allocation, adoption and destruction go through
 * FreeMemory, while ReleaseDontFreeMemory only unlocks and forgets.
 */
#include "dialogs/c_memory.h"

#include "platform/global_memory_api.h"

namespace kt {

cMemory::cMemory(GlobalMemoryApi& memory) : memory_(memory) {}

cMemory::~cMemory() {
  FreeMemory();
}

bool cMemory::AllocateMemory(std::size_t lSize, std::uint32_t dwFlags) {
  FreeMemory();
  handle_ = memory_.Allocate(lSize, dwFlags);
  return handle_ != 0;
}

bool cMemory::LockMemory() {
  if (handle_ == 0 || address_ != nullptr) {
    return false;
  }
  address_ = memory_.Lock(handle_);
  return address_ != nullptr;
}

void cMemory::UnlockMemory() {
  if (handle_ != 0 && address_ != nullptr) {
    memory_.Unlock(handle_);
  }
  address_ = nullptr;
}

void cMemory::FreeMemory() {
  if (handle_ == 0) {
    return;
  }
  UnlockMemory();
  memory_.Free(handle_);
  handle_ = 0;
}

void cMemory::ReleaseDontFreeMemory() {
  UnlockMemory();
  handle_ = 0;
}

void cMemory::SetHandle(std::intptr_t hMem) {
  FreeMemory();
  handle_ = hMem;
}

void* cMemory::Pointer() {
  if (handle_ == 0) {
    return nullptr;
  }
  // A failed lock leaves address_ null, so the next call tries again.
  if (address_ == nullptr) {
    LockMemory();
  }
  return address_;
}

std::size_t cMemory::Size() const {
  return handle_ == 0 ? 0 : memory_.SizeOf(handle_);
}

}  // namespace kt
