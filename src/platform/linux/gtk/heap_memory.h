#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/global_memory_api.h"

namespace kt::gtk {

// Global memory blocks on the heap: a handle names a block, locking gives its address (which
// never moves here), the size is the size asked for. Handles that are not blocks of this
// object are refused, never dereferenced.
class HeapMemory : public GlobalMemoryApi {
 public:
  HeapMemory() = default;
  HeapMemory(const HeapMemory&) = delete;
  HeapMemory& operator=(const HeapMemory&) = delete;
  ~HeapMemory() override = default;

  std::intptr_t Allocate(std::size_t size, std::uint32_t flags) override;
  void* Lock(std::intptr_t handle) override;
  void Unlock(std::intptr_t handle) override;
  bool Free(std::intptr_t handle) override;
  std::size_t SizeOf(std::intptr_t handle) override;

  int LockCount(std::intptr_t handle) const;

 private:
  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    int locks = 0;
  };
  std::map<std::intptr_t, Block> blocks_;
  std::intptr_t next_handle_ = 4;
};

}  // namespace kt::gtk
