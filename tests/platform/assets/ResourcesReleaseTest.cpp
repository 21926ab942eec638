/*
 * Checks how Resources gives up data it has made while keeping the factory that can make it again.
 * Releasing drops the kept data, and the next request runs the factory once more; taking a sound
 * hands ownership to the caller. Factories stamp a counter or an index into their data, which
 * shows which run or which factory produced it. The last test does this from several threads on
 * one registry.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Resources.h"

namespace platform {
namespace {

TEST(ResourcesRelease, DropsTheDataAndKeepsTheFactory) {
    Resources res;
    int made = 0;
    res.addImage("A/img", [&made] {
        ++made;
        ImageData img(2, 2);
        // The first run stamps 1 and the second 2, so a stale image could not pass the check after
        // the release.
        img.pixels[0] = static_cast<uint8_t>(made);
        return img;
    });
    res.addMesh("A/mesh", [] {
        MeshData m;
        m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        return m;
    });

    EXPECT_FALSE(res.releaseImage("A/img"));  // nothing made yet
    EXPECT_FALSE(res.releaseImage("A/none"));
    ASSERT_NE(res.image("A/img"), nullptr);
    EXPECT_TRUE(res.isImageMade("A/img"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(res.releaseImage("A/img"));
    EXPECT_FALSE(res.isImageMade("A/img"));
    EXPECT_TRUE(res.hasImage("A/img"));
    // The pointer from before the release is not used again; the image has to be asked for anew.
    const ImageData* again = res.image("A/img");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(again->pixels[0], 2);

    ASSERT_NE(res.mesh("A/mesh"), nullptr);
    EXPECT_TRUE(res.releaseMesh("A/mesh"));
    // The first release left nothing to drop, so the second reports false.
    EXPECT_FALSE(res.releaseMesh("A/mesh"));
    ASSERT_NE(res.mesh("A/mesh"), nullptr);
    EXPECT_EQ(res.mesh("A/mesh")->positions.size(), 3u);
}

TEST(ResourcesRelease, TakenSoundsAreHandedOverNotKept) {
    Resources res;
    int made = 0;
    res.addSound("S/a", [&made] {
        SoundData d;
        // All four samples carry the run number: 1 for the kept sound, 2 for the one made after it
        // was taken.
        d.samples.assign(4, static_cast<int16_t>(++made));
        return d;
    });
    EXPECT_EQ(res.takeSound("S/none"), nullptr);
    const SoundData* kept = res.sound("S/a");
    ASSERT_NE(kept, nullptr);
    auto taken = res.takeSound("S/a");  // the kept one, handed over
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), kept);
    EXPECT_EQ(made, 1);
    auto fresh = res.takeSound("S/a");  // nothing kept now: made for the caller alone
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->samples[0], 2);
    // The second take stored nothing in the registry, so there is nothing to release, though the
    // factory is still known.
    EXPECT_FALSE(res.releaseSound("S/a"));
    EXPECT_TRUE(res.hasSound("S/a"));
}

// Threads make and release their own paths in one registry at once; each always gets whole
// data made by its own factory.
TEST(ResourcesRelease, ConcurrentMakesAndReleases) {
    Resources res;
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t)
        res.addImage("B/" + std::to_string(t), [t] {
            // Width and pixel value both depend on t: path "B/2" must give width 18 and pixels of
            // 2.
            ImageData img(16 + t, 16);
            for (auto& p : img.pixels) p = static_cast<uint8_t>(t);
            return img;
        });
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&res, &bad, t] {
            const std::string path = "B/" + std::to_string(t);
            for (int i = 0; i < 300; ++i) {
                const ImageData* img = res.image(path);
                if (!img || img->width != 16 + t || img->pixels.back() != t) ++bad;
                // No other thread uses this path, so the image made just above must still be there
                // to release.
                if (!res.releaseImage(path)) ++bad;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace platform
