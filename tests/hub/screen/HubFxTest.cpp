// The hub's moments on their layer: a merge bursts and then leaves nothing moving, harvests and
// sales rise as "+N" labels drawn above the screen's captions; the locked places and the rain
// timer of the board.
#include <algorithm>
#include <string>
#include <vector>

#include "application/misc/KsBall.h"
#include "application/ui/UiCurrencyPill.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Position.h"
#include "framework/entities/Text.h"
#include "framework/entities/Button.h"
#include "hub/BoosterLayer.h"
#include "hub/HubFx.h"
#include "hub/LockedPlaces.h"
#include "hub/Merged.h"
#include "hub/MergedController.h"
#include "hub/RainTimer.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;

namespace {
int siblingIndex(platform::Object* o) {
    return o ? o->transform().siblingIndex() : -1;
}
// The texts of the shown labels on the layer.
std::vector<std::string> shownLabels(platform::Object* fx) {
    std::vector<std::string> texts;
    for (platform::Transform* child : fx->transform().children()) {
        platform::Object& o = child->object();
        if (o.name() != "GoldLabel" || !o.activeSelf()) continue;
        for (platform::Transform* part : o.transform().children()) {
            if (auto* label = part->object().getComponent<platform::Label>()) texts.push_back(label->text);
        }
    }
    return texts;
}
}  // namespace

TEST_F(HubScene, AMergeBurstsAboveTheBoardAndThenStopsMoving) {
    data().plantLvs = {3, 3};
    data().level = 3;
    Load();
    HubFx* fx = mgr()->fx;
    ASSERT_NE(fx, nullptr);
    // Above the balls and the hub screen's captions, under the side menu.
    EXPECT_GT(siblingIndex(game.find("Canvas/Merged")), siblingIndex(game.find("Canvas/Parking")));
    ASSERT_EQ(game.find("Canvas/Merged/HubFx"), &fx->object());
    EXPECT_GT(siblingIndex(&fx->object()), siblingIndex(game.find("Canvas/Merged/Booster")));
    EXPECT_GT(siblingIndex(&fx->object()), siblingIndex(game.find("Canvas/Merged/Skin")));
    EXPECT_LT(siblingIndex(&fx->object()), siblingIndex(game.find("Canvas/Merged/DisplayMore")));

    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(0.4);
    EXPECT_EQ(data().plantLvs[0], 4);
    EXPECT_GT(fx->ActivePieces(), 10);
    game.seconds(1.5);
    EXPECT_EQ(fx->ActivePieces(), 0);
    EXPECT_FLOAT_EQ(mgr()->GetPlace(0)->object().transform().localScale().x, 1.0f);
}

TEST_F(HubScene, HarvestsAndSalesRiseAsPlusAmounts) {
    data().plantLvs = {1};
    data().level = 1;
    Load();
    platform::Object* layer = &mgr()->fx->object();
    game.seconds(6);  // a first ball's gold comes every few seconds
    std::vector<std::string> texts = shownLabels(layer);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().front(), '+');
    game.seconds(2);

    mgr()->Recycle(mgr()->GetPlace(0));
    game.frames(2);
    texts = shownLabels(layer);
    ASSERT_FALSE(texts.empty());
    const std::string sale = "+" + Kestrow::MoneyFormat::Default(ParkingManager::BallOfLevel(1)->sellGold);
    EXPECT_NE(std::find(texts.begin(), texts.end(), sale), texts.end()) << sale;
}

// The top row's labels, of harvests and of a sale, stay under the running rain's timer on the
// board's edge and under the captions above it.
TEST_F(HubScene, TopRowLabelsStayUnderTheTimersAndCaptions) {
    data().plantLvs = {1, 1};  // places 0 and 1 stand in the top row
    data().level = 1;
    Load();
    mgr()->UseDoubleBuff(30);
    game.frames(1);
    Merged* screen = hub()->screens.mergedLayer;
    auto bottom = [](platform::Object* o) {
        auto* rt = o ? o->getComponent<platform::RectTransform>() : nullptr;
        return rt ? rt->canvasRect().y : -1e9f;
    };
    const float ceiling = std::min({bottom(&screen->rainTimer->gold->object()),
                                    bottom(game.find("Canvas/Merged/Booster/Caption")),
                                    bottom(game.find("Canvas/Merged/Skin/Caption"))});
    ASSERT_GT(ceiling, -1e8f);
    platform::Object* layer = &mgr()->fx->object();
    float highest = -1e9f;
    int seen = 0;
    auto watch = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            game.frames(1);
            for (platform::Transform* child : layer->transform().children()) {
                platform::Object& o = child->object();
                if (o.name() != "GoldLabel" || !o.activeSelf()) continue;
                ++seen;
                platform::Rect r = o.getComponent<platform::RectTransform>()->canvasRect();
                highest = std::max(highest, r.y + r.height);
            }
        }
    };
    watch(60 * 7);
    mgr()->Recycle(mgr()->GetPlace(0));
    watch(60 * 2);
    EXPECT_GT(seen, 0);
    EXPECT_LE(highest, ceiling + 0.5f);
}

// Locked places fill the board with what is to come: counted in reading order from the next
// level that opens a place, none once all twelve are open.
TEST_F(HubScene, LockedPlacesShowTheLevelsThatOpenMore) {
    struct Case {
        int playerLevel, open, tiles;
        const char* first;
    };
    for (const Case& c : {Case{1, 4, 8, "Level 2"}, Case{4, 7, 4, "Level 5"}, Case{9, 12, 0, ""}}) {
        SCOPED_TRACE(c.playerLevel);
        data().playerLevel = c.playerLevel;
        Load();
        ASSERT_EQ(mgr()->planeCount, c.open);
        auto* locked = game.node<LockedPlaces>("Canvas/Parking/Places/LockedPlaces");
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->shownCount(), c.tiles);
        // The first shown tile in reading order: the highest row, then the leftmost.
        const platform::Label* first = nullptr;
        float bestY = -1e9f, bestX = 1e9f;
        for (int i = 0; i < LockedPlaces::kPlaces; ++i) {
            Kestrow::Node* tile = locked->tiles[static_cast<size_t>(i)];
            if (!tile->states.create) continue;
            const platform::Vec3 p = Kestrow::Node_Position::GetPosition(tile);
            if (p.y > bestY || (p.y == bestY && p.x < bestX)) {
                bestY = p.y;
                bestX = p.x;
                first = locked->levels[static_cast<size_t>(i)]->object().getComponent<platform::Label>();
            }
        }
        EXPECT_EQ(first ? first->text : std::string(), c.first);
    }
}

// A running rain shows its time left on the hub and goes when the rain ends.
TEST_F(HubScene, ARunningRainShowsItsTimer) {
    Load();
    Merged* screen = hub()->screens.mergedLayer;
    ASSERT_NE(screen->rainTimer, nullptr);
    Kestrow::Node* pill = screen->rainTimer->gold;
    game.frames(1);
    EXPECT_FALSE(pill->states.create);
    mgr()->UseDoubleBuff(10);
    game.frames(1);
    ASSERT_TRUE(pill->states.create);
    EXPECT_EQ(screen->rainTimer->gold->amount->object().getComponent<platform::Label>()->text, "x2 0:10");
    game.seconds(4);
    EXPECT_EQ(screen->rainTimer->gold->amount->object().getComponent<platform::Label>()->text, "x2 0:06");
    EXPECT_FALSE(screen->rainTimer->speed->states.create);
    game.seconds(7);
    EXPECT_FALSE(pill->states.create);
}

// The rain popup says what a rain does; its time and bar show only while one runs (no 00:00 over
// an empty bar before).
TEST_F(HubScene, ARainPopupShowsItsTimeOnlyWhileTheRainRuns) {
    Load();
    ASSERT_TRUE(game.tap("Canvas/Merged/Booster"));
    game.seconds(0.5);
    BoosterLayer* boosters = hub()->popups.boosterLayer;
    ASSERT_TRUE(boosters->IsOpen());
    platform::Object& time = boosters->texts.txtTime->object();
    EXPECT_FALSE(time.activeInHierarchy());
    auto& events = game.engine().events();
    const platform::Vec2 at = centre(boosters->buttons.btnFree->object());
    events.pointerDown(0, at);
    game.frames(1);
    events.pointerUp(0, at);
    game.frames(2);
    ASSERT_GT(data().rainSpeedBuffTime, 0);
    EXPECT_TRUE(time.activeInHierarchy());
    EXPECT_EQ(time.getComponent<platform::Label>()->text.substr(0, 3), "2:2");  // 150 s, running
}
