#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

// Each block starts with a header of this size: it keeps the class, and the payload stays 16-byte
// aligned as Bullet's SIMD types want.
constexpr size_t kHeader = 16;
constexpr int kMinShift = 5;   // 32-byte blocks, header included
constexpr int kMaxShift = 20;  // past 1 MiB a block goes straight to the system heap and back
constexpr int kClassCount = kMaxShift - kMinShift + 1;
constexpr uint32_t kDirect = 0xFFFFFFFFu;

struct FreeBlock {
    FreeBlock* next;
};

struct Header {
    uint32_t sizeClass;
    uint32_t offset;  // from the system block's start to the header (over-aligned blocks)
};
static_assert(sizeof(Header) <= kHeader);

struct Heap {
    std::mutex mutex;
    std::array<FreeBlock*, kClassCount> free{};
    size_t cached = 0;
};

Heap& heap() {
    static Heap* h = new Heap;  // never destroyed: Bullet objects may outlive static destruction
    return *h;
}

std::atomic<long> fresh{0};
std::atomic<bool> installed{false};

int classOf(size_t total) {
    int shift = kMinShift;
    while (shift <= kMaxShift && (size_t{1} << shift) < total) ++shift;
    return shift <= kMaxShift ? shift - kMinShift : -1;
}

void* place(char* raw, size_t offset, uint32_t sizeClass) {
    auto* h = reinterpret_cast<Header*>(raw + offset);
    h->sizeClass = sizeClass;
    h->offset = static_cast<uint32_t>(offset);
    return raw + offset + kHeader;
}

void* allocate(size_t size, int alignment) {
    size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kHeader;
    if (align > kHeader) {
        // Rare: over-aligned blocks are not pooled.
        char* raw = static_cast<char*>(std::malloc(size + kHeader + align));
        if (!raw) return nullptr;
        fresh.fetch_add(1, std::memory_order_relaxed);
        uintptr_t payload = (reinterpret_cast<uintptr_t>(raw) + kHeader + align - 1) & ~(align - 1);
        return place(raw, payload - kHeader - reinterpret_cast<uintptr_t>(raw), kDirect);
    }
    int c = classOf(size + kHeader);
    if (c < 0) {
        char* raw = static_cast<char*>(std::malloc(size + kHeader));
        if (!raw) return nullptr;
        fresh.fetch_add(1, std::memory_order_relaxed);
        return place(raw, 0, kDirect);
    }
    Heap& h = heap();
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        if (FreeBlock* b = h.free[static_cast<size_t>(c)]) {
            h.free[static_cast<size_t>(c)] = b->next;
            h.cached -= size_t{1} << (c + kMinShift);
            return place(reinterpret_cast<char*>(b), 0, static_cast<uint32_t>(c));
        }
    }
    // malloc returns 16-byte aligned blocks on the platforms we build for.
    char* raw = static_cast<char*>(std::malloc(size_t{1} << (c + kMinShift)));
    if (!raw) return nullptr;
    fresh.fetch_add(1, std::memory_order_relaxed);
    return place(raw, 0, static_cast<uint32_t>(c));
}

void release(void* p) {
    if (!p) return;
    auto* h = reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
    char* raw = reinterpret_cast<char*>(h) - h->offset;
    if (h->sizeClass == kDirect) {
        std::free(raw);
        return;
    }
    // The free-list link overwrites the header, so its class is read first.
    const uint32_t sizeClass = h->sizeClass;
    Heap& heapRef = heap();
    std::lock_guard<std::mutex> lock(heapRef.mutex);
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    b->next = heapRef.free[sizeClass];
    heapRef.free[sizeClass] = b;
    heapRef.cached += size_t{1} << (sizeClass + kMinShift);
}

}  // namespace

void BulletMemory::install() {
    if (installed.exchange(true)) return;
    heap();
    btAlignedAllocSetCustomAligned(allocate, release);
}

long BulletMemory::freshBlocks() {
    return fresh.load(std::memory_order_relaxed);
}

size_t BulletMemory::cachedBytes() {
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.cached;
}

}  // namespace platform
