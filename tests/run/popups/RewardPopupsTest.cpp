/*
 * Plays the popups that pay diamonds or show an unlocked ball, and checks the balance, the stored
 * timers and the flow that follows a close. Most tests note the balance first, open a popup, let
 * game time pass for its animation, tap a widget and compare the balance with the start. Several
 * then reload the saved record, so that a payment held only in memory would fail. The timed
 * present is driven by moving the test clock, as its waits are kept in storage as wall-clock
 * seconds.
 */
#include <gtest/gtest.h>
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "platform/render/MeshRenderer.h"

#include "application/ui/CurrencyPromotion.h"
#include "framework/Storage.h"
#include "framework/entities/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "run/popups/CurrencyMission.h"
#include "run/popups/CurrencyPresent.h"
#include "run/popups/PopupFixture.h"
#include "run/popups/PresentButton.h"
#include "run/popups/UnlockIndex.h"
#include "run/popups/UnlockRandom.h"
#include "run/popups/UpdataInfoPop.h"

using namespace run_test;
using namespace Kestrow;
using namespace Kestrow::Application;
using Ads = platform::ScriptedAdNetwork::Behaviour;

TEST(Run_MissionReward, PaysTheMissionsGemsThenMovesToTheNextMissionAndFinishes) {
    PopupFixture f;
    Mission* m = f.root().taskBiz->GetCurrentMission();
    ASSERT_NE(m, nullptr);
    const int number = m->GetIndex();
    const int reward = m->values.currency;
    ASSERT_GT(reward, 0);
    // The mission is still open here, so nothing is ready to be paid; the same call turns true
    // once the state is COMPLETE.
    EXPECT_FALSE(f.popups->MissionComplete());
    m->ChangeState(Mission::State::COMPLETE);
    ASSERT_TRUE(f.popups->MissionComplete());

    // The state is set directly instead of through ChangeState, so the test itself opens the
    // reward from GAMEWIN.
    f.root().state = State::GAMEWIN;
    const int before = f.diamonds();
    f.popups->ShowMissionReward();
    CurrencyMission* pop = f.popups->currency.mission;
    f.game.seconds(1.0);
    EXPECT_EQ(f.diamonds(), before);  // the burst comes after the panel has risen in
    EXPECT_FALSE(pop->buttons.close->IsInteractable());
    f.game.seconds(3.5);
    EXPECT_EQ(f.diamonds(), before + reward);
    // Close becomes usable once the gems are paid; the check one second in found it locked with
    // the balance unchanged.
    ASSERT_TRUE(pop->buttons.close->IsInteractable());

    EXPECT_TRUE(f.tap("CurrencyMission/Close"));
    f.game.seconds(0.8);
    EXPECT_FALSE(pop->states.create);
    EXPECT_EQ(f.root().state, State::FINISH);
    ASSERT_NE(f.root().taskBiz->GetCurrentMission(), nullptr);
    EXPECT_EQ(f.root().taskBiz->GetCurrentMission()->GetIndex(), number + 1);
    // The stored index trails the current mission by one: with mission 1 just paid, storage holds
    // 1 and the current mission is 2.
    EXPECT_EQ(Storage::GetInt(Mission::kKeyIndex), number);
    EXPECT_FALSE(f.popups->MissionComplete());
    // Load replaces the balance in memory with the saved one, so the next check reads what was
    // written.
    f.root().dao->Load();
    EXPECT_EQ(f.diamonds(), before + reward);  // saved, not only in memory
}

// With no mission met, the reward call passes the flow on by itself: the run reaches FINISH with
// no popup to close and no change in the balance.
TEST(Run_MissionReward, WithoutACompleteMissionGoesStraightToTheFinish) {
    PopupFixture f;
    f.root().state = State::GAMEWIN;
    const int before = f.diamonds();
    f.popups->ShowMissionReward();
    f.game.seconds(0.2);
    EXPECT_FALSE(f.popups->currency.mission->states.create);
    EXPECT_EQ(f.root().state, State::FINISH);
    EXPECT_EQ(f.diamonds(), before);
}

TEST(Run_PresentButton, IntervalCycle) {
    struct Case {
        int index, minutes, next;
    };
    // The first entry spells out Case because the list's type is deduced from it. Index 6 leads
    // back to 1 and not to 0, so the five-minute wait belongs to the first start and the later
    // cycle runs 15, 30, 60, 15, 45, 60 minutes.
    for (Case c : {Case{0, 5, 1}, {1, 15, 2}, {2, 30, 3}, {3, 60, 4}, {4, 15, 5}, {5, 45, 6}, {6, 60, 1}}) {
        int seconds = 0, next = 0;
        ASSERT_TRUE(PresentButton::Interval(c.index, seconds, next)) << c.index;
        EXPECT_EQ(seconds, c.minutes * 60) << c.index;
        EXPECT_EQ(next, c.next) << c.index;
    }
    int seconds = 0, next = 0;
    // 7 and -1 lie just outside the valid indexes 0 to 6.
    EXPECT_FALSE(PresentButton::Interval(7, seconds, next));
    EXPECT_FALSE(PresentButton::Interval(-1, seconds, next));
}

TEST(Run_PresentButton, PaysOnItsCycleOnTheWallClock) {
    PopupFixture f;
    const int64_t start = testing_support::TestGame::kDefaultNow;
    // The clock is set before the button is made, because the first wait is counted from the
    // button's start.
    f.game.clock().setLocalNow(start);
    PresentButton* b = f.popups->MakePresentButton(f.canvas, {{0.5f, 0.0f}, {-380, 260}, {200, 200}});
    f.game.frames(2);
    // First start: the five-minute wait begins at once.
    EXPECT_EQ(b->state, PresentButton::State::NORMAL);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyElapsed), 300);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyIndex), 1);
    EXPECT_EQ(b->text1->components.text->text, "05:00");

    // Not yet due: a tap refuses and pays nothing.
    const int before = f.diamonds();
    EXPECT_TRUE(f.game.tap("PopupCanvas/Present"));
    f.game.seconds(1.0);
    EXPECT_FALSE(f.popups->currency.present->states.create);
    EXPECT_EQ(f.diamonds(), before);

    // One second past the 300 second wait.
    f.game.clock().setLocalNow(start + 301);
    f.game.frames(2);
    ASSERT_EQ(b->state, PresentButton::State::ACTIVE);
    f.game.seconds(5.0);  // a due present waits for its tap
    EXPECT_EQ(b->state, PresentButton::State::ACTIVE);

    // Read before the tap, since the tap stores the current time as the start of the next wait.
    const int64_t tapAt = f.game.clock().localNow();
    EXPECT_TRUE(f.game.tap("PopupCanvas/Present"));
    EXPECT_EQ(b->state, PresentButton::State::NORMAL);
    // The next wait is 15 minutes from the tap, not from the due time.
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyCurrent), static_cast<int>(tapAt));
    // The stored index was 1, so the tap takes that row of the cycle: 15 x 60 = 900 seconds, with
    // 2 as the next index.
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyElapsed), 900);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyIndex), 2);
    CurrencyPresent* pop = f.popups->currency.present;
    ASSERT_TRUE(pop->IsOpen());
    f.game.seconds(1.0);
    EXPECT_EQ(f.diamonds(), before + 50);

    // The video pays exactly 50 more and the bonus closes by itself.
    f.game.seconds(1.2);
    EXPECT_TRUE(f.tap("CurrencyPresent/Action"));
    // The video's events come back on the following frames, before the payment can run.
    f.game.frames(5);
    f.game.seconds(1.0);
    EXPECT_EQ(f.diamonds(), before + 100);
    EXPECT_EQ(pop->type, CurrencyPresent::Type::SECOND);
    f.game.seconds(3.0);
    EXPECT_FALSE(pop->states.create);
    // Checked again after the popup has gone, so closing it must not pay a third time: 50 for the
    // present and 50 for the video.
    EXPECT_EQ(f.diamonds(), before + 100);
    f.root().dao->Load();
    EXPECT_EQ(f.diamonds(), before + 100);
}

// Interval() has no row for 42. The values stored afterwards, 900 seconds and next index 2, are
// those of row 1, so the cycle restarts there and not at the five-minute wait of row 0.
TEST(Run_PresentButton, AnIndexTheGameNeverWritesStartsTheCycleOver) {
    PopupFixture f;
    Storage::SetInt(PresentButton::kKeyIndex, 42);
    PresentButton* b = f.popups->MakePresentButton(f.canvas, {{0.5f, 0.0f}, {0, 260}, {200, 200}});
    f.game.frames(2);
    EXPECT_EQ(b->state, PresentButton::State::NORMAL);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyElapsed), 900);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyIndex), 2);
}

TEST(Run_UpdataInfoPop, PaysTheReturningPlayerOnce) {
    PopupFixture f;
    // The raised level is what sets this player apart from the fresh one in the next test, and it
    // also enters the amount paid.
    f.counter().values.level = 3;
    const int before = f.diamonds();
    ASSERT_TRUE(f.popups->ShowUpdateInfoIfOldPlayer());
    f.game.seconds(0.5);
    UpdataInfoPop* pop = f.popups->upInfoPop;
    EXPECT_EQ(pop->texts.txtNum->components.text->text, "1300");  // 3 levels x 100 + 1000
    EXPECT_TRUE(f.tap("UpdataInfoPop/Root/Close"));
    f.game.seconds(0.8);
    EXPECT_FALSE(pop->states.create);
    EXPECT_EQ(f.diamonds(), before + 1300);
    // The level is still 3, so the refusal comes from the popup having been shown and paid
    // already.
    EXPECT_FALSE(f.popups->ShowUpdateInfoIfOldPlayer());
    f.root().dao->Load();
    EXPECT_EQ(f.diamonds(), before + 1300);
}

TEST(Run_UpdataInfoPop, AFreshPlayerNeverSeesIt) {
    PopupFixture f;
    EXPECT_FALSE(f.popups->ShowUpdateInfoIfOldPlayer());
    EXPECT_FALSE(f.popups->upInfoPop->states.create);
}

TEST(Run_UnlockIndex, ShowsTheBallAndItsCloseContinuesTheFlowOnce) {
    PopupFixture f;
    int closed = 0;
    f.popups->ShowUnlock(2, [&] { ++closed; });
    UnlockIndex* pop = f.popups->unlock.index;
    ASSERT_TRUE(pop->IsOpen());
    ASSERT_TRUE(pop->ballView && pop->ballView->Ball());
    // The argument of ShowUnlock counts rows from 0 while ball levels count from 1, so row 2 holds
    // the ball of level 3.
    EXPECT_EQ(pop->ballView->Ball()->level, 3);
    EXPECT_EQ(pop->ballView->ballMeshFilter->material.texture, "Balls/" + pop->ballView->Ball()->pic);
    f.game.seconds(1.8);
    EXPECT_TRUE(f.tap("UnlockIndex/Close"));
    EXPECT_TRUE(f.tap("UnlockIndex/Close"));  // a second tap on the way out changes nothing
    // The callback waits for the popup to finish closing, so neither tap has run it yet; 0.8
    // seconds later it has run once despite the two taps.
    EXPECT_EQ(closed, 0);
    f.game.seconds(0.8);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(pop->states.create);

    // A row outside the table still lets the flow go on.
    f.popups->ShowUnlock(999, [&] { ++closed; });
    // No frame has passed since the call, so for an unknown row the callback runs inside
    // ShowUnlock itself.
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(pop->states.create);
}

TEST(Run_RunPopupScreens, TheFinishScreensCallsOpenTheirPopups) {
    PopupFixture f;
    RunScreens* screens = f.popups->AsScreens();
    const int64_t start = testing_support::TestGame::kDefaultNow;
    f.game.clock().setLocalNow(start);
    const int before = f.diamonds();

    screens->ShowPromotion(50);
    f.game.seconds(1.0);
    EXPECT_EQ(f.diamonds(), before + 50);
    f.game.seconds(2.0);
    EXPECT_FALSE(f.popups->currency.promotion->states.create);  // closes by itself

    // The present without a button of its own: the first tap only starts the first wait.
    screens->ShowPresent();
    f.game.frames(2);
    EXPECT_FALSE(f.popups->currency.present->states.create);
    EXPECT_EQ(Storage::GetInt(PresentButton::kKeyElapsed), 300);
    f.game.clock().advance(301);
    screens->ShowPresent();
    f.game.seconds(1.0);
    EXPECT_TRUE(f.popups->currency.present->IsOpen());
    // 50 from the promotion and 50 from the present, both counted from the same starting balance.
    EXPECT_EQ(f.diamonds(), before + 100);
    // tap() returns true although the popup stays open, so its result does not show that a button
    // acted; the IsOpen() check does.
    EXPECT_TRUE(f.tap("CurrencyPresent/Close"));  // not clickable yet: stays
    EXPECT_TRUE(f.popups->currency.present->IsOpen());
    f.game.seconds(2.0);
    EXPECT_TRUE(f.tap("CurrencyPresent/Close"));
    f.game.seconds(0.8);
    EXPECT_FALSE(f.popups->currency.present->states.create);

    // The two arguments differ, so the check on type shows that it is taken from the first.
    screens->ShowRandomUnlock(2, 1);
    f.game.seconds(0.3);
    EXPECT_TRUE(f.popups->unlock.random->IsOpen());
    EXPECT_EQ(f.popups->unlock.random->type, 2);
}
