#include <gtest/gtest.h>

#include "framework/entities/Text.h"
#include "platform/ui/Label.h"
#include "run/RunScreensUi.h"
#include "run/popups/GachaCard.h"
#include "run/popups/GachaPop.h"
#include "run/popups/PopupFixture.h"
#include "run/screens/Finish.h"

using namespace run_test;
using namespace Kestrow::Application;
using Ads = platform::ScriptedAdNetwork::Behaviour;

namespace {

std::string desc(GachaPop* pop) {
    return pop->texts.txtDesc1->components.text->text;
}

// A won level has left the root in GAMEWIN; the draw is opened from there.
struct GachaFlow : PopupFixture {
    GachaPop* pop = nullptr;
    GachaFlow() {
        pop = popups->gachaPop;
        root().state = State::GAMEWIN;
        popups->ShowGacha();
        game.seconds(0.2);
    }
    void dealt() { game.seconds(GachaPop::kDealDelay + 0.8); }
    bool pick(const char* card) {
        bool tapped = tap(std::string("GachaPop/") + card);
        game.frames(5);  // the video's events come back on the next frames
        game.seconds(0.8);
        return tapped;
    }
};

}  // namespace

TEST(Run_GachaPop, DealsThenEachPickCostsAVideoAndPaysTheDrawnPrizes) {
    GachaFlow f;
    GachaPop* pop = f.pop;
    ASSERT_TRUE(pop->IsOpen());
    EXPECT_EQ(pop->CurState(), 0);
    EXPECT_EQ(desc(pop), "You can withdraw a reward for free");
    // Face up, the three rarities on show, not yet pickable.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pop->Card(i)->curState, 5);
        EXPECT_FALSE(pop->Card(i)->IsInteractable());
    }

    f.dealt();
    ASSERT_EQ(pop->CurState(), 2);
    EXPECT_EQ(desc(pop), "Please select a card");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pop->Card(i)->curState, 1);  // face down

    // A video that is not watched opens nothing, and the same card can be tried again.
    const int before = f.diamonds();
    f.game.setAds(Ads::CloseEarly);
    f.pick("Card2");
    EXPECT_EQ(pop->CurState(), 2);
    EXPECT_FALSE(pop->card2->hasOpen);
    EXPECT_EQ(f.diamonds(), before);

    f.game.setAds(Ads::WatchToEnd);
    const int first = pop->ShowItems().front().num;  // the first prize is the list's head
    f.pick("Card2");
    ASSERT_EQ(pop->CurState(), 3);
    EXPECT_TRUE(pop->card2->hasOpen);
    EXPECT_EQ(pop->card2->item.num, first);
    EXPECT_EQ(f.diamonds(), before + first);
    EXPECT_EQ(desc(pop), "Congratulations on getting: Diamond " + std::to_string(first));
    EXPECT_TRUE(pop->nodeGetBg->object().activeSelf());
    // The backdrop lies over the other cards: a tap there goes on to the reveal.
    EXPECT_TRUE(f.tap("GachaPop/Card1"));
    f.game.seconds(0.2);
    ASSERT_EQ(pop->CurState(), 4);
    EXPECT_FALSE(pop->card1->hasOpen);
    EXPECT_FALSE(pop->nodeGetBg->object().activeSelf());
    f.game.seconds(0.5);
    EXPECT_EQ(desc(pop), "Did not get prize. How about try again now?");
    EXPECT_EQ(pop->card1->curState, 5);  // the prizes left are shown...
    f.game.seconds(GachaPop::kRevealTime + 0.3);
    EXPECT_EQ(desc(pop), "Try again, win top prize");
    EXPECT_EQ(pop->card1->curState, 1);  // ...and hidden again
    EXPECT_TRUE(pop->card1->IsInteractable());
    EXPECT_FALSE(pop->card2->IsInteractable());

    // The second pick pays one of the two left on top of the first.
    const int a = pop->ShowItems()[0].num;
    const int b = pop->ShowItems()[1].num;
    f.pick("Card3");
    ASSERT_EQ(pop->CurState(), 5);
    const int second = pop->card3->item.num;
    EXPECT_TRUE(second == a || second == b);
    EXPECT_EQ(f.diamonds(), before + first + second);

    // A tap on the shown prize closes the draw and the run moves on to its finish.
    EXPECT_TRUE(f.tap("GachaPop/GetBg"));
    f.game.seconds(0.8);
    EXPECT_FALSE(pop->states.create);
    EXPECT_EQ(f.root().state, State::FINISH);
    // Paid into the saved record, not only in memory.
    f.root().dao->Load();
    EXPECT_EQ(f.diamonds(), before + first + second);
}

TEST(Run_GachaPop, CloseAfterTheFirstPrizeKeepsOnlyItAndFinishes) {
    GachaFlow f;
    f.dealt();
    const int before = f.diamonds();
    EXPECT_TRUE(f.pick("Card1"));
    const int first = f.pop->card1->item.num;
    EXPECT_TRUE(f.tap("GachaPop/GetBg"));
    f.game.seconds(0.3);
    EXPECT_TRUE(f.tap("GachaPop/Close"));
    f.game.seconds(0.8);
    EXPECT_EQ(f.diamonds(), before + first);
    EXPECT_EQ(f.root().state, State::FINISH);
    // The next draw starts over with fresh, face-up cards.
    f.root().state = State::GAMEWIN;
    f.popups->ShowGacha();
    f.game.seconds(0.2);
    EXPECT_EQ(f.pop->CurState(), 0);
    EXPECT_FALSE(f.pop->card1->hasOpen);
    EXPECT_EQ(f.pop->card1->curState, 5);
    EXPECT_EQ(f.pop->ShowItems().size(), 3u);
}

TEST(Run_GachaPop, AWonLevelOpensTheDrawThroughTheRunScreensAndClosingItShowsTheFinish) {
    PopupFixture f;
    auto* ui = dynamic_cast<RunScreensUi*>(f.sc->screens);
    ASSERT_NE(ui, nullptr);
    ui->popups = f.popups->AsScreens();
    // No bonus ball for the hub: those wins end in the unlock celebration instead.
    f.root().dao->GameData.nextMergedUiNotify = 2.0e9f;
    // Three wins in ten open the draw; won levels go on until one does.
    bool opened = false;
    for (int i = 0; i < 40 && !opened; ++i) {
        f.root().ChangeState(State::GAME);
        f.game.frames(3);
        f.root().ChangeState(State::GAMEWIN);
        f.game.seconds(0.3);
        opened = f.popups->gachaPop->IsOpen();
        if (!opened) {
            EXPECT_EQ(f.root().state, State::FINISH);
        }
    }
    ASSERT_TRUE(opened);
    f.game.seconds(GachaPop::kDealDelay + 0.8);
    ASSERT_EQ(f.popups->gachaPop->CurState(), 2);
    const int before = f.diamonds();
    EXPECT_TRUE(f.tap("GachaPop/Card3"));
    f.game.frames(5);
    f.game.seconds(0.8);
    EXPECT_EQ(f.diamonds(), before + f.popups->gachaPop->card3->item.num);
    EXPECT_TRUE(f.tap("GachaPop/GetBg"));
    f.game.seconds(0.5);
    EXPECT_TRUE(f.tap("GachaPop/Close"));
    f.game.seconds(0.8);
    EXPECT_EQ(f.root().state, State::FINISH);
    ASSERT_NE(ui->finish, nullptr);
    EXPECT_TRUE(ui->finish->states.create);
    ui->popups = nullptr;
}
