#pragma once

#include <cstddef>

namespace platform {

// Bullet's heap, through its aligned-alloc hooks: blocks of power-of-two size classes that go back
// to a free list of their class, so a world that has met its busiest moment allocates nothing
// more. Bullet makes and drops small blocks whenever bodies start or stop touching (contact
// algorithms, their child arrays); from the system heap that is an allocation every few frames.
class BulletMemory {
public:
    // Routes Bullet's allocations here; idempotent. Call before any Bullet object is made: a block
    // from Bullet's own allocator cannot be freed here.
    static void install();

    // Blocks taken from the system heap so far, process-wide (a reused block does not count).
    static long freshBlocks();
    // Bytes held in the free lists, for reports.
    static size_t cachedBytes();
};

}  // namespace platform
