#pragma once

namespace testing_support {

// Counts the heap allocations of the test program: the test driver replaces the global operator
// new (not under sanitizers, which bring their own). Bullet's heap is counted apart by
// platform::BulletMemory.
class AllocationCounter {
public:
    // False under sanitizers: nothing is counted there.
    static bool active();
    // Allocations through operator new so far on this thread: frames run on one thread, while
    // workers (the save writer, audio, the ad network) have buffers of their own.
    static long count();
    // Keeps the call stacks of the first few allocations on this thread from now on (dropping
    // those kept before), so that a test that finds one can say where it came from.
    static void recordStacks();
    static void stopRecording();
    // The kept stacks, to stderr.
    static void printStacks();
};

}  // namespace testing_support
