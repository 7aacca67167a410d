#include "table/memorypolicy.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryPolicy {
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it after each large free, which is what
    // lets the freed blocks pile up on the heap.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}
} // namespace MemoryPolicy
