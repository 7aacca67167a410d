#include "table/memorypolicy.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

#include <cstdint>

namespace MemoryPolicy {
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it after each large free, which is what
    // lets the freed blocks pile up on the heap.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void preferLargePages(const void* data, qsizetype bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Only whole large pages inside the block: the pages around it may belong to other blocks.
    constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
    if (!data || bytes < qsizetype(kLargePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(kLargePage - 1);
    // Only advice: where the system has no large pages to give, the block keeps small ones.
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}
} // namespace MemoryPolicy
