#pragma once

namespace kt::gtk {

// How the program hands memory back to the system once a picture is decoded.
//
// glibc serves a large block (a decoded photograph's rows) with a mapping of its own and,
// once such a block is freed, raises its threshold for mapping to that block's size; from
// then on the next decode's blocks come from the heap, and the freed heap above the live
// blocks stays with the process (it is only trimmed above twice that threshold). Fixing the
// threshold at its default keeps every large block a mapping of its own, which is unmapped
// as it is freed; the program runs all day and decodes a picture once per rest, so the cost
// of mapping is nil beside the memory kept.
void KeepLargeBlocksOffTheHeap();

// After the pictures' pixels were let go: gives back the free pages at the top of the heap and
// between its live blocks (the smaller pictures live there).
void GiveFreeHeapBack();

}  // namespace kt::gtk
