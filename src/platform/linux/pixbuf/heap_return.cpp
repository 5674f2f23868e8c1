#include "platform/linux/pixbuf/heap_return.h"

#include <malloc.h>

namespace kt::gtk {

void KeepLargeBlocksOffTheHeap() {
  // glibc's default threshold; setting it also switches its raising off.
  constexpr int kMmapThresholdBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
}

void GiveFreeHeapBack() {
  malloc_trim(0);
}

}  // namespace kt::gtk
