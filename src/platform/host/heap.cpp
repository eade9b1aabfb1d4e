#include "platform/host/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

#include "platform/core/parallel.h"

namespace Tervane {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

void PrepareHeap() {
    constexpr std::size_t LargePage = 2 << 20;
    // Addresses only: a page takes up memory from when it is first written.
    constexpr std::size_t Reserved = 256 * LargePage;
    // These are taken at once, on all cores, instead of one by one as a stage is built.
    constexpr int PagesOfAnyStage = 64;
    constexpr int Never = -1;

    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, Never);
    auto* stretch = static_cast<char*>(std::aligned_alloc(LargePage, Reserved));
    if (!stretch) return;
    madvise(stretch, Reserved, MADV_HUGEPAGE);
    ParallelFor(PagesOfAnyStage, [&](int page) { static_cast<volatile char*>(stretch)[page * LargePage] = 0; });
    std::free(stretch);
}

std::size_t HeapBytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

#else

void PrepareHeap() {}

std::size_t HeapBytesInUse() { return 0; }

#endif

}  // namespace Tervane
