#include <algorithm>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/BallDescription.h"
#include "application/misc/BallName.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "framework/entities/Text.h"
#include "hub/GetNewBallLevel.h"
#include "hub/MergedController.h"
#include "hub/NewBallLevel.h"
#include "hub/NewBallUpgrade.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;
using Behaviour = platform::ScriptedAdNetwork::Behaviour;

namespace {
template <class Cells>
int countLevel(const Cells& cells, int level) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), level));
}

// Whether a label's text fits its box on a screen of w x h pixels, shrunk no further than
// labels may shrink.
bool FitsOn(platform::TextRasterizer& text, const platform::Label& label, int w, int h) {
    const auto* canvas = label.object().getComponentInParent<platform::Canvas>();
    const platform::Vec2 box = label.object().getComponent<platform::RectTransform>()->size();
    const float scale = canvas->scaleFactor(w, h);
    const platform::TextFit* fit = platform::LabelLayout::fit(text, label, box, scale);
    const float least = platform::LabelLayout::designPixels(label, scale) * platform::Label::kMinFitScale;
    return fit && fit->fits && fit->pixelSize + 0.5f >= least;
}
}  // namespace

// Merging the two highest balls announces the new level; closing the announcement gives the
// board back.
TEST_F(HubScene, ANewBallLevelIsAnnouncedAndClosingReturnsToTheHub) {
    data().plantLvs = {7, 7};
    data().level = 7;
    data().playerLevel = 3;
    Load();
    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(1.5);
    NewBallLevel* popup = hub()->popups.newBallLevel;
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(data().level, 8);
    ASSERT_NE(popup->nodeBall->Ball(), nullptr);
    EXPECT_EQ(popup->nodeBall->Ball()->level, 8);  // the 3D view shows the new ball
    EXPECT_TRUE(popup->nodeElement->states.create);
    EXPECT_GT(mgr()->popLayerNum, 0);

    ASSERT_TRUE(game.tap("Canvas/NewBallLevel/Root/Ok"));
    game.seconds(1);
    EXPECT_FALSE(popup->states.create);
    EXPECT_EQ(mgr()->popLayerNum, 0);
    // The hub takes drags again: the new ball moves to an empty place.
    ASSERT_TRUE(dragBall(0, 2));
    EXPECT_EQ(data().plantLvs[2], 8);
}

// The new level is named and described in the player's language (the table's name and the
// built-in sentence in Chinese), and every ball's line fits the popup in every language, on the
// reference screen and a small phone.
TEST_F(HubScene, TheNewBallLevelNamesAndDescribesTheBallInThePlayersLanguage) {
    data().plantLvs = {7};
    data().level = 7;
    data().playerLevel = 3;
    Load();
    NewBallLevel* popup = hub()->popups.newBallLevel;
    Misc::KsBall* bear = ParkingManager::BallOfLevel(8);
    ASSERT_NE(bear, nullptr);
    struct Case {
        const char* language;
        const char* name;
        const char* desc;
    };
    const Case cases[] = {
        {I18NManager::english, "Teddy Bear", "A fluffy brown bear who loves hugs"},
        {I18NManager::german, "Teddybär", "Ein flauschiger brauner Bär, der gern kuschelt"},
        {I18NManager::arab, "دبدوب", "دب بني كثيف الفرو يحب العناق"},
        {I18NManager::chinese, "泰迪熊", "毛茸茸的棕色小熊，最爱抱抱"}};
    platform::Label* name = popup->texts.txtName->components.text;
    platform::Label* desc = popup->texts.txtDesc->components.text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        I18NManager::Instance().Load(c.language);
        popup->Show(bear);
        game.seconds(1);
        ASSERT_TRUE(popup->IsOpen());
        EXPECT_EQ(name->text, c.name);
        EXPECT_EQ(desc->text, c.desc);
        popup->Hide();
        game.seconds(1);
    }

    platform::TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed (scripts/setup.sh)";
    ASSERT_NE(desc->object().getComponentInParent<platform::Canvas>(), nullptr);
    for (const char* language : I18NManager::allLanguages) {
        I18NManager::Instance().Load(language);
        for (int level = 1; level <= Misc::KsConfig::kBallCount; ++level) {
            desc->text = Misc::BallDescription::Text(*ParkingManager::BallOfLevel(level));
            for (auto [w, h] : {std::pair{1080, 1920}, std::pair{360, 640}}) {
                EXPECT_TRUE(FitsOn(text, *desc, w, h))
                    << language << " " << w << "x" << h << " ball " << level << ": \"" << desc->text << "\"";
            }
        }
    }
    I18NManager::Instance().Reload();
}

// Every ball's name fits each label that shows one, in every language, on the reference screen
// and a small phone: the new-ball popup, an offer's card, a shop row and the skins screen.
TEST_F(HubScene, EveryBallsNameFitsEveryLabelThatShowsIt) {
    data().plantLvs = {7};
    data().level = 7;
    data().playerLevel = 3;
    Load();
    NewBallLevel* popup = hub()->popups.newBallLevel;
    platform::Label* name = popup->texts.txtName->components.text;

    platform::TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed (scripts/setup.sh)";
    ASSERT_TRUE(game.tap("Canvas/Merged/Shop"));
    game.seconds(0.5);
    struct Place {
        const char* where;
        platform::Label* label;
    };
    const Place places[] = {
        {"new-ball popup", name},
        {"offer card", hub()->popups.getNewBallLevel->original.txtName->components.text},
        {"shop row", game.node<platform::Label>("Canvas/Store/Root/Section1/Content/Ball1/Name")},
        {"skins", game.node<platform::Label>("Canvas/SkinLayer/Root/Name")},
    };
    for (const Place& place : places) {
        ASSERT_NE(place.label, nullptr) << place.where;
        ASSERT_NE(place.label->object().getComponentInParent<platform::Canvas>(), nullptr) << place.where;
        for (const char* language : I18NManager::allLanguages) {
            I18NManager::Instance().Load(language);
            for (int level = 1; level <= Misc::KsConfig::kBallCount; ++level) {
                place.label->text = Misc::BallName::Text(*ParkingManager::BallOfLevel(level));
                for (auto [w, h] : {std::pair{1080, 1920}, std::pair{360, 640}}) {
                    EXPECT_TRUE(FitsOn(text, *place.label, w, h))
                        << place.where << " " << language << " " << w << "x" << h << " ball " << level << ": \""
                        << place.label->text << "\"";
                }
            }
        }
    }
    I18NManager::Instance().Reload();
}

// The buy button's upgrade offer: a watched video places the better ball for free; refusing, or
// a video that fails, buys nothing at all.
TEST_F(HubScene, TheUpgradeOfferOnTheBuyButtonLeavesTheRightBall) {
    struct Case {
        const char* name;
        const char* button;
        Behaviour ads;
        bool better;
    };
    const Case cases[] = {{"video", "Canvas/NewBallUpgrade/Root/Video", Behaviour::WatchToEnd, true},
                          {"no thanks", "Canvas/NewBallUpgrade/Root/No", Behaviour::WatchToEnd, false},
                          {"close", "Canvas/NewBallUpgrade/Root/Close", Behaviour::WatchToEnd, false},
                          {"failed video", "Canvas/NewBallUpgrade/Root/Video", Behaviour::CloseEarly, false}};
    data().plantLvs = {8};
    data().level = 8;
    data().playerLevel = 4;
    data().gold = 1e9;
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.setAds(c.ads);
        mgr()->recommendBallBuyCount = 1000;  // the offer comes with the next press
        mgr()->nextRecommendBallTime = 0;
        mgr()->boxTime = 1e6f;  // no gift box falls into the count
        const double gold = data().gold;
        const auto before = data().plantLvs;
        ASSERT_TRUE(game.tap("Canvas/Merged/BuyItem"));
        game.seconds(0.6);
        NewBallUpgrade* offer = hub()->popups.newBallUpgrade;
        ASSERT_TRUE(offer->IsOpen());
        ASSERT_NE(offer->ballTarget, nullptr);
        const int target = offer->ballTarget->level;
        EXPECT_GT(target, offer->ballOriginal->level);
        EXPECT_EQ(data().plantLvs, before);  // the press itself bought nothing
        ASSERT_TRUE(game.tap(c.button));
        game.seconds(8);  // the video, the shake, the exit
        EXPECT_FALSE(offer->states.create);
        EXPECT_EQ(mgr()->popLayerNum, 0);
        EXPECT_GE(data().gold, gold);  // no gold was spent
        if (c.better) {
            EXPECT_EQ(countLevel(data().plantLvs, target), countLevel(before, target) + 1);
        } else {
            EXPECT_EQ(data().plantLvs, before);
        }
    }
}

// Merging two level-6 balls reaches level 7 and offers level 9 in that place for a video; the
// video gives it and makes it the run ball, saved.
TEST_F(HubScene, TheLevelSixMergeOffersAHigherBallForAVideo) {
    data().plantLvs = {6, 6};
    data().level = 6;
    data().playerLevel = 3;
    Load();
    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(1.5);
    GetNewBallLevel* offer = hub()->popups.getNewBallLevel;
    ASSERT_TRUE(offer->IsOpen());
    EXPECT_FALSE(hub()->popups.newBallLevel->states.create);
    EXPECT_EQ(offer->ballOriginal->level, 7);
    EXPECT_EQ(offer->ballTarget->level, 9);
    ASSERT_TRUE(game.tap("Canvas/GetNewBallLevel/Root/Video"));
    game.seconds(6);
    EXPECT_FALSE(offer->states.create);
    EXPECT_EQ(data().plantLvs[0], 9);
    EXPECT_EQ(data().level, 9);
    EXPECT_EQ(data().selBall, 8);
    EXPECT_EQ(mgr()->popLayerNum, 0);
    PersistData reread(game.dataFolder().string());
    reread.Load();
    EXPECT_EQ(reread.GameData.plantLvs[0], 9);
    EXPECT_EQ(reread.GameData.level, 9);
}
