/*
 * Forwards each call to the matching Win32 global heap function, carrying handles as plain
 * integers so that callers need no Windows types.
 */
#include "platform/win32/global_memory.h"

#include <windows.h>

namespace kt::win32 {

namespace {
HGLOBAL Handle(std::intptr_t handle) {
  return reinterpret_cast<HGLOBAL>(handle);
}
}  // namespace

std::intptr_t GlobalMemory::Allocate(std::size_t size, std::uint32_t flags) {
  return reinterpret_cast<std::intptr_t>(GlobalAlloc(flags, size));
}

void* GlobalMemory::Lock(std::intptr_t handle) {
  return GlobalLock(Handle(handle));
}

void GlobalMemory::Unlock(std::intptr_t handle) {
  GlobalUnlock(Handle(handle));
}

bool GlobalMemory::Free(std::intptr_t handle) {
  // GlobalFree returns null on success and the handle itself on failure, hence the comparison.
  return GlobalFree(Handle(handle)) == nullptr;
}

std::size_t GlobalMemory::SizeOf(std::intptr_t handle) {
  return GlobalSize(Handle(handle));
}

}  // namespace kt::win32
