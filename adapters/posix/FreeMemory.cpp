#include "adapters/posix/FreeMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  // A fixed threshold: by default it grows to the size of the largest block
  // freed, after which blocks of that size come from the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void GiveBackFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
