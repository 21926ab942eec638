/*
 * Picks a ball in the skin carousel with swipes, an arrow and the select button, then starts a run
 * and compares the rolling ball with the choice. Two games use the same temporary folder one after
 * the other, so the second can know the choice only from what the first one saved. The carousel
 * position and selBall are both zero-based indexes into the ball list.
 */
#include <filesystem>
#include <string>

#include "application/KsConfig.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiButton.h"
#include "hub/DisplaySkin.h"
#include "hub/Merged.h"
#include "hub/SkinLayer.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "run/Character.h"
#include "run/SlopeController.h"
#include "support/TempFolder.h"

using namespace Kestrow::Application;

namespace {

constexpr const char* kStrip = "Canvas/SkinLayer/Root/Section1";
constexpr const char* kSel = "Canvas/SkinLayer/Root/Sel";

Kestrow::GameDataModel& Record() {
    return Controller::instance->dao->GameData;
}

// A swipe over the carousel, then time for it to settle.
void Swipe(testing_support::TestGame& game, float dx) {
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(game.drag(kStrip, dx, 0));
    game.seconds(0.6);
}

}  // namespace

TEST(SkinLayerCarousel, AChosenBallRollsInTheNextRunAlsoAfterARestartAndALockedOneCannotBeChosen) {
    testing_support::TempFolder temp("rollmerge-skin-test");
    const auto& folder = temp.path();
    const auto& balls = Misc::KsConfig::Instance().ballLst;
    {
        testing_support::TestGame game(folder, true);
        RegisterHubScene(game.engine());
        RegisterRunScene(game.engine());
        Record().level = 4;  // balls 1-4 open, 5 on locked
        // Index 3 is the fourth ball, the last open one at level 4, so the carousel opens with a
        // locked ball right beside it.
        Record().selBall = 3;
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
        ASSERT_TRUE(game.tap("Canvas/Merged/Skin"));
        game.seconds(0.5);
        SkinLayer* skins = game.node<SkinLayer>("Canvas/SkinLayer");
        ASSERT_TRUE(skins && skins->IsOpen());
        EXPECT_EQ(skins->curIndex, 3);

        // However far a finger goes, one swipe moves by one ball.
        Swipe(game, 900);
        // A swipe to the right goes to the lower index, here from 3 to 2.
        EXPECT_EQ(skins->curIndex, 2);
        EXPECT_EQ(game.node<platform::Label>("Canvas/SkinLayer/Root/Name")->text, balls[2].name);
        ASSERT_TRUE(game.tap(kSel));
        game.frames(2);
        EXPECT_EQ(Record().selBall, 2);
        EXPECT_TRUE(skins->IsOpen());  // a new choice keeps the screen open

        // The arrows step too; past the last open ball the select button is dead.
        ASSERT_TRUE(game.tap("Canvas/SkinLayer/Root/Right"));
        game.seconds(0.6);
        // The arrow has gone from 2 to 3. The short swipe of 60 falls back to 3, and the one of
        // 260 moves on to 4, the first locked ball.
        Swipe(game, -60);
        Swipe(game, -260);
        EXPECT_EQ(skins->curIndex, 4);
        EXPECT_EQ(balls[4].state, 0);
        EXPECT_FALSE(skins->buttons.sel->interactable);
        const platform::Material& look = skins->curSkin->nodeBall->ballMeshFilter->material;
        EXPECT_EQ(look.color, Misc::KsConfig::Instance().unopen.color);  // a silhouette, no picture
        EXPECT_NE(look.texture, "Balls/" + balls[4].pic);
        skins->OnSel();  // even called directly
        EXPECT_EQ(Record().selBall, 2);

        // Back to the ball in use: select closes the screen.
        Swipe(game, 300);
        Swipe(game, 300);
        EXPECT_EQ(skins->curIndex, 2);
        // Selecting the ball already in use changes nothing in the record and acts as a way out,
        // unlike the new choice above.
        ASSERT_TRUE(game.tap(kSel));
        game.seconds(0.6);
        EXPECT_FALSE(skins->IsOpen());
        EXPECT_EQ(Controller::instance->state, Controller::State::MERGED);
        EXPECT_TRUE(game.node<Merged>("Canvas/Merged")->states.create);

        ASSERT_TRUE(game.tap("Canvas/Merged/Play"));
        // Gives the run scene a few frames to load and create its character before it is looked
        // up.
        game.frames(12);
        auto* sc = game.node<SlopeController>("SlopeController");
        ASSERT_TRUE(sc && sc->character);
        EXPECT_EQ(sc->character->ballMeshFilter->material.texture, "Balls/" + balls[2].pic);
        // The mesh is compared too, since balls can differ in shape as well as in picture.
        EXPECT_EQ(sc->character->ballMeshFilter->mesh, Ui::UiBallView::BallMeshOf(balls[2]));
    }
    {
        testing_support::TestGame game(folder, true);
        // Only the run is registered and loaded, so no hub screen can set the ball on the way.
        RegisterRunScene(game.engine());
        game.engine().scenes().load("Application");
        game.frames(12);
        EXPECT_EQ(Record().selBall, 2);
        auto* sc = game.node<SlopeController>("SlopeController");
        ASSERT_TRUE(sc && sc->character);
        EXPECT_EQ(sc->character->ballMeshFilter->material.texture, "Balls/" + balls[2].pic);
    }
}
