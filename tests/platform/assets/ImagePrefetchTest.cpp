#include <gtest/gtest.h>

#include <atomic>

#include "platform/assets/ImagePrefetch.h"
#include "platform/assets/Resources.h"

// Queued images are made once each, on the prefetch threads, and kept by the registry; unknown
// paths and repeats are skipped, and nothing is queued once it has finished.
TEST(ImagePrefetch, MakesEachQueuedImageOnceBeforeWaitReturns) {
    platform::Resources res;
    std::atomic<int> made[3] = {};
    for (int i = 0; i < 3; ++i)
        res.addImage("I/" + std::to_string(i), [&made, i] {
            ++made[i];
            return platform::ImageData(4, 4);
        });
    platform::ImagePrefetch prefetch(res, platform::ImagePrefetch::threadsFor(8));
    prefetch.add("I/0");
    prefetch.add("I/1");
    prefetch.add("I/0");
    prefetch.add("I/none");
    prefetch.wait();
    EXPECT_TRUE(res.isImageMade("I/0"));
    EXPECT_TRUE(res.isImageMade("I/1"));
    EXPECT_EQ(made[0].load(), 1);
    prefetch.add("I/2");
    prefetch.wait();
    EXPECT_EQ(made[2].load(), 0);
    EXPECT_EQ(platform::ImagePrefetch::threadsFor(1), 1);
    EXPECT_EQ(platform::ImagePrefetch::threadsFor(64), 4);
}
