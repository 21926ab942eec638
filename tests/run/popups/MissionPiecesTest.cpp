/*
 * Checks what the mission widgets show and what skipping a mission stores. Each test starts from a
 * fresh popup fixture, changes the current mission or skips it, then reads labels, button
 * visibility or stored counters back.
 */
#include <gtest/gtest.h>

#include "framework/Storage.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/ui/Label.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "run/popups/ConMissions.h"
#include "run/popups/DisplayMissions.h"
#include "run/popups/DisplayMissionsProgress.h"
#include "run/popups/PopupFixture.h"

using namespace run_test;
using namespace Kestrow;
using namespace Kestrow::Application;

TEST(Run_MissionPieces, ProgressShowsTheBankedPartThenCountsUpInWholeNumbers) {
    PopupFixture f;
    Mission* m = f.root().taskBiz->GetCurrentMission();
    ASSERT_NE(m, nullptr);
    m->values.start = 3;
    m->values.current = 7;
    m->values.complete = 20;
    DisplayMissionsProgress* bar = DisplayMissionsProgress::build(f.canvas, "Progress", {0, 0}, {600, 56});
    f.game.frames(2);
    // A reference to the label's own string, so the later checks read the text as it is then and
    // not a copy of the first one.
    const std::string& text = bar->text->components.text->text;
    EXPECT_EQ(text, "3/20");
    f.game.seconds(0.4);
    EXPECT_EQ(text, "3/20");  // waits half a second first
    f.game.seconds(0.6);
    // One second in, the count is under way: it starts at the banked 3 and ends at 3 + 7 = 10,
    // because current is added to start and is not the total itself.
    EXPECT_GT(bar->Shown(), 3);
    EXPECT_LT(bar->Shown(), 10);
    EXPECT_EQ(text, std::to_string(bar->Shown()) + "/20");
    f.game.seconds(0.7);
    EXPECT_EQ(text, "10/20");
}

TEST(Run_MissionPieces, SkippingMovesOnAndIsNotCountedAsDone) {
    PopupFixture f;
    ConMissions* missions = f.popups->missions;
    const int number = missions->mission()->GetIndex();
    EXPECT_EQ(missions->GetCompleteMissions(), number - 1);
    missions->SkipMission();
    EXPECT_EQ(missions->mission()->GetIndex(), number + 1);
    EXPECT_EQ(Storage::GetInt(ConMissions::kKeySkipped), 1);
    EXPECT_EQ(Storage::GetInt(Mission::kKeyIndex), number);
    // The stored index has moved on to number, but one skip is stored beside it, so the count of
    // done missions stays put: for mission 1 it is 1 - 1 = 0.
    EXPECT_EQ(missions->GetCompleteMissions(), number - 1);
}

// The finish screen's panel offers Skip for a mission still to do, and a COMPLETE! mark in its
// place for one that is met (its reward comes: skipping it would throw that away).
TEST(Run_MissionPieces, AMetMissionOffersNoSkip) {
    PopupFixture f;
    Mission* m = f.root().taskBiz->GetCurrentMission();
    ASSERT_NE(m, nullptr);
    DisplayMissions* panel = DisplayMissions::build(f.canvas, "Missions", {0, 0}, f.popups->missions, true);
    f.game.frames(2);
    ASSERT_NE(panel->buttons.skip, nullptr);
    ASSERT_NE(panel->texts.complete, nullptr);
    EXPECT_TRUE(panel->buttons.skip->object().activeInHierarchy());
    EXPECT_FALSE(panel->texts.complete->object().activeInHierarchy());
    m->values.current = m->values.complete;
    m->ChangeState(Mission::State::COMPLETE);
    // The panel is closed and created again after the state change, so the check is on a panel
    // that opens with the mission already met.
    panel->Destroy(true);
    panel->Create(true);
    f.game.frames(2);
    EXPECT_FALSE(panel->buttons.skip->object().activeInHierarchy());
    EXPECT_TRUE(panel->texts.complete->object().activeInHierarchy());
}
