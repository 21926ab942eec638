// The hub's moments on their layer: a merge bursts and then leaves nothing moving, harvests and
// sales rise as "+N" labels drawn above the screen's captions.
#include <algorithm>
#include <string>
#include <vector>

#include "application/misc/KsBall.h"
#include "framework/MoneyFormat.h"
#include "hub/HubFx.h"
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
