/*
 * Drives the track generator one piece at a time, without running frames, and reads the outcome
 * from its head position, its flags and the live counts of the element pools. Tests that lay
 * pieces first clear the pieces the menu laid and reset the generator, so that only their own
 * pieces are counted. The choice of the next piece is a static function, so its shares are tested
 * without a fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/Math.h"
#include "framework/Pool.h"
#include "run/RunFixture.h"
#include "run/entities/FinishPlate.h"
#include "run/entities/Plate.h"

using namespace run_test;
using Kestrow::Application::Generators::Plate;
using Choice = Plate::Choice;

namespace {

// Used by step and pointing into the running test's fixture, so each test that lays pieces must
// set it before its first step; the value left by an earlier test is no longer valid.
Kestrow::Application::SlopeController* gSc = nullptr;

// Lays one piece: the camera rig moves up to the head so the head is always in reach.
void step(Plate& p) {
    gSc->cameras.parent->transform().setPosition({0, 0, p.position.z});
    p.Create();
}

// A null pool counts as zero, so pools can be summed without checking that each exists.
int live(Kestrow::Pool* pool) {
    return pool ? pool->Count() : 0;
}

}  // namespace

TEST(Run_Generator, FirstPieceIsTheStartTunnelAtTheOrigin) {
    RunFixture f;
    ASSERT_NE(f.sc, nullptr);
    EXPECT_EQ(f.root().state, State::MENU);
    Plate& p = f.plate();
    gSc = f.sc;
    EXPECT_GT(p.index, 1);  // the menu already laid the look-ahead
    f.sc->elements->Clear();
    p.Reset();
    step(p);
    ASSERT_EQ(live(f.sc->elements->begin), 1);
    platform::Vec3 at = f.sc->elements->begin->Element(0)->transform().position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.z, 0);
    EXPECT_TRUE(p.isLastTunnel);
    // The head already stands where the next piece goes: 120 down and 70 on from the origin.
    EXPECT_EQ(p.position.y, -120);
    EXPECT_EQ(p.position.z, 70);
}

TEST(Run_Generator, ChoiceTableSharesOverAllDraws) {
    struct Row {
        bool newPlant, tunnel, thin;
        int level;
        int tunnels, thins, disks, plates;
    };
    // Each row adds up to 101, one for each value of r from 0 to 100. Where two rows differ only
    // in level, the thin share of level 12 goes whole to plates at the lower level: 15 lifts 35 to
    // 50, and 20 lifts 35 to 55.
    const Row rows[] = {
        {true, true, false, 12, 20, 25, 15, 41}, {true, false, true, 12, 35, 15, 16, 35},
        {true, false, true, 5, 35, 0, 16, 50},   {true, false, false, 5, 25, 30, 5, 41},
        {false, true, false, 5, 20, 0, 16, 65},  {false, false, true, 12, 30, 20, 16, 35},
        {false, false, true, 3, 30, 0, 16, 55},  {false, false, false, 3, 25, 30, 11, 35},
    };
    for (const Row& row : rows) {
        std::map<Choice, int> n;
        // Every r is used exactly once, so the counts are exact shares and need no tolerance.
        for (int r = 0; r <= 100; ++r) n[Plate::Choose(row.newPlant, row.tunnel, row.thin, row.level, r)]++;
        EXPECT_EQ(n[Choice::TUNNEL], row.tunnels) << row.newPlant << row.tunnel << row.thin;
        EXPECT_EQ(n[Choice::THIN], row.thins) << row.newPlant << row.tunnel << row.thin;
        EXPECT_EQ(n[Choice::DISK], row.disks) << row.newPlant << row.tunnel << row.thin;
        EXPECT_EQ(n[Choice::PLATE], row.plates) << row.newPlant << row.tunnel << row.thin;
    }
}

TEST(Run_Generator, SeededDrawsFollowTheTableShares) {
    Kestrow::Math::SetSeed(7);
    std::map<Choice, int> n;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) n[Plate::Choose(false, false, false, 5, Kestrow::Math::Random(0, 100))]++;
    // With 20000 draws the standard deviation of a share near 0.3 is about 0.003, so 0.015 leaves
    // ample room while still telling these shares apart.
    EXPECT_NEAR(n[Choice::TUNNEL] / double(draws), 25 / 101.0, 0.015);
    EXPECT_NEAR(n[Choice::THIN] / double(draws), 30 / 101.0, 0.015);
    EXPECT_NEAR(n[Choice::PLATE] / double(draws), 35 / 101.0, 0.015);
    EXPECT_NEAR(n[Choice::DISK] / double(draws), 11 / 101.0, 0.015);
}

TEST(Run_Generator, LowLevelsTurnDisksAndSlopesIntoPlates) {
    for (int level : {1, 2}) {
        RunFixture f(static_cast<uint32_t>(level));
        f.counter().values.level = level;
        // Far beyond what 300 pieces cover, so no finish cuts the laying short.
        f.counter().values.levelDistance = 1e9f;
        Plate& p = f.plate();
        gSc = f.sc;
        f.sc->elements->Clear();
        p.Reset();
        for (int i = 0; i < 300; ++i) step(p);
        auto* e = f.sc->elements;
        EXPECT_EQ(live(e->thinSlope) + live(e->thinSlopeS) + live(e->rollerEnd), 0) << level;
        int disks = live(e->diskCircle) + live(e->diskDiamond) + live(e->diskTriangle);
        if (level == 1) {
            EXPECT_EQ(disks, 0);
        } else {
            EXPECT_GT(disks, 0);
            // With some disks live and none of these two kinds, all of them must be circles.
            EXPECT_EQ(live(e->diskDiamond) + live(e->diskTriangle), 0);  // circles only below 4
        }
        EXPECT_GT(live(e->tunnels), 0);
    }
}

TEST(Run_Generator, PlateGroupSizesFollowTheIndex) {
    RunFixture f;
    f.counter().values.levelDistance = 1e9f;
    Plate& p = f.plate();
    gSc = f.sc;
    f.sc->elements->Clear();
    p.Reset();
    step(p);  // start tunnel
    // Force plate groups: the table row "other", r >= 60 in the new mix is a plate group.
    std::map<int, int> segmentsByIndex;
    for (int i = 0; i < 200; ++i) step(p);
    Kestrow::Pool* pool = f.sc->elements->plate;
    // The bound is inclusive: parameters.index is read as the position of the last live plate, not
    // as a count.
    for (int i = 0; i <= pool->parameters.index; ++i) {
        auto* plate = static_cast<Kestrow::Application::Entities::Plate*>(pool->Element(i));
        // Segments laid as one group share an index, so the tally per index is the group's size.
        segmentsByIndex[plate->GetIndex()]++;
    }
    ASSERT_FALSE(segmentsByIndex.empty());
    for (auto [index, segments] : segmentsByIndex) {
        if (index > 9) {
            EXPECT_TRUE(segments == 3 || segments == 4) << index << " " << segments;
        } else {
            EXPECT_LE(segments, 6) << index;  // 1, or 2 segments repeated 1..3 times
        }
    }
}

TEST(Run_Generator, DropsLowerTheHeadAndCarryNoExtras) {
    RunFixture f(3);
    f.counter().values.levelDistance = 1e9f;
    Plate& p = f.plate();
    gSc = f.sc;
    f.sc->elements->Clear();
    p.Reset();
    int drops = 0;
    for (int i = 0; i < 400; ++i) {
        // Height and index are taken before the step because laying a piece moves both on; the
        // index is thus that of the piece being laid.
        float before = p.position.y;
        int index = p.index;
        step(p);
        if (!p.drop) continue;
        drops++;
        EXPECT_GT(index, 10);
        EXPECT_EQ(p.dropIndex, 10);
        // A drop lowers the head by more than 100, with a hair of float slack: from -120 it must
        // end below about -220.
        EXPECT_LT(p.position.y, before - 100 + 1e-3f);
    }
    // Without this the test would pass even if no drop ever came and the checks in the loop were
    // skipped.
    EXPECT_GT(drops, 0);
}

TEST(Run_Generator, FinishIsLaidAtTheLevelDistanceAndReviveShortensIt) {
    for (float revive : {0.0f, 500.0f}) {
        RunFixture f;
        f.counter().values.level = 1;
        f.counter().values.levelDistance = 1200;
        f.counter().values.charactorRevivePostionZ = revive;
        Plate& p = f.plate();
        gSc = f.sc;
        f.sc->elements->Clear();
        p.Reset();
        float lastZ = 0;
        // The cap ends the loop if no finish is ever laid, and the assertion after it then fails.
        for (int i = 0; i < 200 && !p.finish; ++i) {
            lastZ = p.position.z;
            step(p);
        }
        ASSERT_TRUE(p.finish) << revive;
        // lastZ is the head before the finishing step. Without a revive it must be at least 1150;
        // with 500 already covered, 650 is enough, and the last check keeps it under 1150.
        EXPECT_GE(lastZ + 50 + revive, 1200) << revive;
        ASSERT_EQ(live(f.sc->elements->finishPlate), 1);
        auto* finish = f.sc->elements->finishPlate->Element(0);
        EXPECT_EQ(finish->transform().position().x, 0);
        EXPECT_EQ(static_cast<Kestrow::Application::Entities::FinishPlate*>(finish)->GetSpeed(), 5);
        float z = p.position.z;
        step(p);  // nothing more: the head only moves out of reach
        EXPECT_EQ(p.position.z, z + 1200);
        EXPECT_EQ(live(f.sc->elements->finishPlate), 1);
        if (revive > 0) {
            EXPECT_LT(lastZ, 1200 - 50);  // laid sooner than without the revive distance
        }
    }
}
