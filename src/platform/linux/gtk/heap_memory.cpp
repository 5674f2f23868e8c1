#include "platform/linux/gtk/heap_memory.h"

#include <cstring>

namespace kt::gtk {

namespace {
constexpr std::uint32_t kZeroInit = 64;
}  // namespace

std::intptr_t HeapMemory::Allocate(std::size_t size, std::uint32_t flags) {
  Block block;
  // A block of 0 bytes still gets an address, as the system gives a handle for one.
  block.bytes.reset(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
  if (!block.bytes) {
    return 0;
  }
  if ((flags & kZeroInit) != 0) {
    std::memset(block.bytes.get(), 0, size == 0 ? 1 : size);
  }
  block.size = size;
  const std::intptr_t handle = next_handle_;
  next_handle_ += 4;
  blocks_.emplace(handle, std::move(block));
  return handle;
}

void* HeapMemory::Lock(std::intptr_t handle) {
  const auto found = blocks_.find(handle);
  if (found == blocks_.end()) {
    return nullptr;
  }
  ++found->second.locks;
  return found->second.bytes.get();
}

void HeapMemory::Unlock(std::intptr_t handle) {
  const auto found = blocks_.find(handle);
  if (found != blocks_.end() && found->second.locks > 0) {
    --found->second.locks;
  }
}

bool HeapMemory::Free(std::intptr_t handle) {
  return blocks_.erase(handle) == 1;
}

std::size_t HeapMemory::SizeOf(std::intptr_t handle) {
  const auto found = blocks_.find(handle);
  return found == blocks_.end() ? 0 : found->second.size;
}

int HeapMemory::LockCount(std::intptr_t handle) const {
  const auto found = blocks_.find(handle);
  return found == blocks_.end() ? 0 : found->second.locks;
}

}  // namespace kt::gtk
