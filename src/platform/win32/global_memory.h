#pragma once

#include "platform/global_memory_api.h"

namespace kt::win32 {

// Global memory blocks: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree, GlobalSize.
class GlobalMemory : public GlobalMemoryApi {
 public:
  std::intptr_t Allocate(std::size_t size, std::uint32_t flags) override;
  void* Lock(std::intptr_t handle) override;
  void Unlock(std::intptr_t handle) override;
  bool Free(std::intptr_t handle) override;
  std::size_t SizeOf(std::intptr_t handle) override;
};

}  // namespace kt::win32
