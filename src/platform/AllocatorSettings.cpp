#include "platform/AllocatorSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void applyAllocatorSettings(int arenas) {
#if defined(__GLIBC__)
    if (arenas > 0) mallopt(M_ARENA_MAX, arenas);
    // Left to itself glibc raises this threshold after the first such free, and the next big
    // buffers stay in the heap until the game ends.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#else
    (void)arenas;
#endif
}

}  // namespace platform
