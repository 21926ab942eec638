// What the generator's pieces carry when they are laid: tunnel blocks by level, slope gems by
// game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "framework/Pool.h"
#include "platform/Object.h"
#include "run/RunFixture.h"
#include "run/entities/Slope.h"
#include "run/entities/Tunnel.h"

using namespace run_test;
using namespace Kestrow::Application;

namespace {

constexpr int kDraws = 300;

// Lays a tunnel kDraws times and counts how often it had no, one and two blocks.
std::array<int, 3> blockCounts(RunFixture& f, int level) {
    f.counter().values.level = level;
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
        auto* t = static_cast<Entities::Tunnel*>(f.sc->elements->tunnels->Create());
        int blocks = t->left->activeSelf() + t->right->activeSelf();
        counts[static_cast<size_t>(blocks)] += 1;
        t->Destroy(true);
    }
    return counts;
}

}  // namespace

TEST(Run_Pieces, TunnelBlocksComeWithTheLevel) {
    RunFixture f;
    f.sc->elements->Clear();
    struct Case {
        int level;
        bool none, one, two;  // which counts of blocks may be seen
    };
    // Levels 1 to 3 never block a tunnel; from 4 one block may stand in it, near level 13 two
    // (one draw in thirteen); from 17 on no tunnel is free.
    const Case cases[] = {
        {1, true, false, false}, {3, true, false, false}, {4, true, true, false},
        {13, true, true, true},  {17, false, true, true}, {40, false, true, true},
    };
    for (const Case& c : cases) {
        std::array<int, 3> n = blockCounts(f, c.level);
        EXPECT_EQ(n[0] > 0, c.none) << "level " << c.level << ": " << n[0] << " free tunnels";
        EXPECT_EQ(n[1] > 0, c.one) << "level " << c.level << ": " << n[1] << " with one block";
        EXPECT_EQ(n[2] > 0, c.two) << "level " << c.level << ": " << n[2] << " with two blocks";
    }
}

TEST(Run_Pieces, SlopeGemsFillNearlyEveryAnchorInEndlessAndAFewInNormal) {
    RunFixture f;
    f.sc->elements->Clear();
    auto share = [&f](KsData::GameType type, int& fullest) {
        f.counter().gameType = type;
        int gems = 0, anchors = 0;
        fullest = 0;
        for (int i = 0; i < kDraws; ++i) {
            auto* s = static_cast<Entities::Slope*>(f.sc->elements->thinSlope->Create());
            gems += static_cast<int>(s->coins.size());
            anchors += static_cast<int>(s->poss.size());
            fullest = std::max(fullest, static_cast<int>(s->coins.size()));
            for (Kestrow::Node* gem : s->coins) gem->Destroy(true);
            s->Destroy(true);
        }
        return static_cast<double>(gems) / anchors;
    };
    // In ENDLESS an anchor goes without a gem once in 101 draws.
    int fullest = 0;
    EXPECT_GT(share(KsData::GameType::ENDLESS, fullest), 0.97);
    EXPECT_EQ(fullest, 5);
    // In NORMAL each slope draws a chance of 0 to 30 in 101 for its anchors: about one in seven.
    double normal = share(KsData::GameType::NORMAL, fullest);
    EXPECT_GT(normal, 0.10);
    EXPECT_LT(normal, 0.20);
}

TEST(Run_Pieces, PiecesAreRecycledOnlyStrictlyBehindTheBallAndOnlyInAGame) {
    RunFixture f;
    f.sc->elements->Clear();
    Character& ball = f.ball();
    auto* plate = f.sc->elements->plate->Create();
    auto* element = static_cast<Element*>(plate);
    const float reach = static_cast<float>(element->lengthOfDeath);
    auto after = [&](Controller::State state, float behind) {
        f.root().state = state;
        ball.transform().setPosition({0, 0, 500});
        plate->Create(true);
        plate->transform().setPosition({0, 0, 500 - behind});
        element->Update();
        return plate->states.create;
    };
    EXPECT_TRUE(after(Controller::State::GAME, reach)) << "exactly at the reach stays";
    EXPECT_FALSE(after(Controller::State::GAME, reach + 0.01f));
    EXPECT_TRUE(after(Controller::State::GAME, -reach * 3)) << "ahead of the ball";
    for (Controller::State s :
         {Controller::State::MENU, Controller::State::REVIVE, Controller::State::FINISH})
        EXPECT_TRUE(after(s, reach * 5)) << "state " << static_cast<int>(s);
}
