/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * count what they hand out. The plain, array and nothrow forms of new go through counted(), which
 * raises this thread's tally and, between recordStacks() and stopRecording(), keeps a few call
 * stacks for printStacks(). Under address or thread sanitizers the replacements are left out, so
 * active() is false and the tally stays 0.
 */
#include "support/AllocationCounter.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ROLLMERGE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ROLLMERGE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef ROLLMERGE_COUNT_ALLOCATIONS
#define ROLLMERGE_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local long allocations = 0;

constexpr int kStacks = 3;
constexpr int kDepth = 32;
struct Stacks {
    bool recording = false;
    int kept = 0;
    size_t sizes[kStacks] = {};
    int depths[kStacks] = {};
    void* frames[kStacks][kDepth] = {};
};
// Per thread like the tally, so recording here neither needs a lock nor picks up another thread's
// allocations.
thread_local Stacks stacks;

#if ROLLMERGE_COUNT_ALLOCATIONS
// The tally rises before malloc, so a failed request counts too. With kStacks at 3, a fourth
// allocation while recording is counted but leaves no stack.
void* counted(std::size_t n) {
    ++allocations;
    if (stacks.recording && stacks.kept < kStacks) {
        // The slot is claimed before backtrace runs, so an allocation made inside it could not
        // overwrite this entry.
        int i = stacks.kept++;
        stacks.sizes[i] = n;
        stacks.depths[i] = backtrace(stacks.frames[i], kDepth);
    }
    // malloc(0) may return null, which would look like exhausted memory; asking for one byte
    // avoids that.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#endif
}  // namespace

#if ROLLMERGE_COUNT_ALLOCATIONS
// GCC pairs an inlined std::free with the library's operator new, not with these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace testing_support {

bool AllocationCounter::active() {
    return ROLLMERGE_COUNT_ALLOCATIONS != 0;
}

long AllocationCounter::count() {
    return allocations;
}

void AllocationCounter::recordStacks() {
    // The first backtrace loads the unwinder, which allocates: not while recording.
    static const bool primed = [] {
        void* frame[1];
        return backtrace(frame, 1) >= 0;
    }();
    (void)primed;
    stacks.kept = 0;
    stacks.recording = true;
}

void AllocationCounter::stopRecording() {
    stacks.recording = false;
}

void AllocationCounter::printStacks() {
    for (int i = 0; i < stacks.kept; ++i) {
        std::fprintf(stderr, "allocation of %zu bytes at:\n", stacks.sizes[i]);
        // Writes straight to descriptor 2, without the malloc that backtrace_symbols needs.
        backtrace_symbols_fd(stacks.frames[i], stacks.depths[i], 2);
    }
}

}  // namespace testing_support
