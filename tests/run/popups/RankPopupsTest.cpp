/*
 * Checks the contest's prize popup and its invitation popup: what opens them, what is stored and
 * when they stay shut. Prizes go in by type, the invitation depends on the test clock, and both
 * popups are closed by tapping Ok.
 */
#include <gtest/gtest.h>

#include "framework/Storage.h"
#include "framework/entities/Text.h"
#include "run/popups/PopupFixture.h"
#include "run/popups/RankPop.h"
#include "run/popups/RankPrize.h"

using namespace run_test;
using namespace Kestrow;
using namespace Kestrow::Application;

TEST(Run_RankPopups, FirstPrizeIsKeptAndShownOtherTypesDoNothing) {
    PopupFixture f;
    // Type 2 goes first, while no winner is stored, so the 0 read afterwards shows that it left no
    // mark.
    f.popups->AddRankReward(2);
    f.game.seconds(0.5);
    EXPECT_EQ(f.counter().values.rankWiner, 0);
    EXPECT_FALSE(f.popups->rankPrize->states.create);

    f.popups->AddRankReward(1);
    f.game.seconds(0.5);
    EXPECT_EQ(f.counter().values.rankWiner, 1);
    EXPECT_EQ(Storage::GetInt(KsData::kKeyRankWiner), 1);
    ASSERT_TRUE(f.popups->rankPrize->IsOpen());
    EXPECT_TRUE(f.tap("RankPrize/Root/Ok"));
    f.game.seconds(0.8);
    EXPECT_FALSE(f.popups->rankPrize->states.create);
}

TEST(Run_RankPopups, InvitationOnlyBeforeTheEndAndAtMostEvery12Hours) {
    PopupFixture f;
    // The test clock stands after the contest's end.
    EXPECT_FALSE(f.popups->StartAutoPop());
    EXPECT_FALSE(f.popups->rankPop->states.create);

    // Starting 100000 seconds before the end leaves room for the second invitation: after the
    // advance of 43201 there are still more than 56000 seconds to go.
    f.game.clock().setLocalNow(KsData::kRankEndTime - 100000);
    ASSERT_TRUE(f.popups->StartAutoPop());
    f.game.frames(30);  // frames only: seconds() would carry the clock back to today
    RankPop* pop = f.popups->rankPop;
    ASSERT_TRUE(pop->IsOpen());
    // Whatever mode is asked for, the description variant shows.
    EXPECT_EQ(pop->type, 0);
    EXPECT_TRUE(pop->texts.desc->object().activeSelf());
    EXPECT_FALSE(pop->texts.rank->object().activeSelf());
    EXPECT_FALSE(pop->texts.score->object().activeSelf());
    EXPECT_TRUE(f.tap("RankPop/Root/Ok"));
    f.game.frames(50);
    EXPECT_FALSE(pop->states.create);

    EXPECT_FALSE(f.popups->StartAutoPop());  // shown: not again for 12 hours
    // 12 hours are 43200 seconds; the extra second puts the clock just past the limit.
    f.game.clock().advance(43201);
    EXPECT_TRUE(f.popups->StartAutoPop());
}
