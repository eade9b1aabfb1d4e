/// The program's heap: how it gets its memory from the system, and how much of it is taken.
#pragma once

#include <cstddef>

namespace Tervane {

/// Makes the heap one stretch of large pages that is never handed back. Building a stage touches a hundred megabytes
/// for the first time, and in small pages that costs more than the building. Call it first thing in `main`.
///
/// It does nothing where the C library offers no such control, and under a sanitizer.
void PrepareHeap();

/// Bytes that are allocated and not yet freed, by the game or by a library; 0 where `PrepareHeap` does nothing.
std::size_t HeapBytesInUse();

}  // namespace Tervane
