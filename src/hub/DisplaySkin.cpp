/*
 * Builds one ball of the skins strip and keeps it in step with its record. SetItem stores the
 * record and redraws through OnUpdateData, OnSel and OnUnSel switch the mark, and the two scale
 * methods resize the group that holds view and mark together.
 */
#include "hub/DisplaySkin.h"

#include <string>

#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Scale.h"
#include "hub/screen/StoreLayout.h"

namespace Kestrow::Application {

using namespace Ui;

DisplaySkin* DisplaySkin::build(platform::Object* strip, int level, float x, float y, float size) {
    const StoreLayout& k = StoreLayout::Default();
    Node* group =
        UiFactory::MakeGroup(strip, "Skin" + std::to_string(level), {{0.5f, 0.5f}, {x, y}, {size, size}});
    platform::Object* o = &group->object();
    auto& d = o->addComponent<DisplaySkin>();
    d.CacheComponents();
    d.autocreate = true;
    d.nodeElement = group;
    d.nodeBall = UiBallView::Make(o, "Ball", {{0.5f, 0.5f}, {0, 0}, {size, size}});
    // The mark sits right of and below the centre by 0.36 of the size: for size 200 that is (72,
    // -72).
    d.nodeSel = UiFactory::MakeIcon(
        o, {.name = "Sel",
            .sprite = "UI/check",
            .place = {{0.5f, 0.5f}, {size * 0.36f, -size * 0.36f}, {k.skinSelMark, k.skinSelMark}}});
    UiFactory::Show(d.nodeSel, false);
    return &d;
}

void DisplaySkin::SetItem(Misc::KsBall* ball) {
    item = ball;
    OnUpdateData();
}

void DisplaySkin::OnUpdateData() {
    if (!item || !nodeBall) return;
    nodeBall->Create(true);
    // State 0 or below asks for the silhouette, state 1 and up for the real ball.
    nodeBall->SetBall(item, item->state <= 0);
    nodeBall->Spin();
}

void DisplaySkin::OnSel() {
    UiFactory::Show(nodeSel, true);
}

void DisplaySkin::OnUnSel() {
    UiFactory::Show(nodeSel, false);
}

void DisplaySkin::SetBallScale(float sc) {
    if (!nodeElement) return;
    // A tween still running from BallScaleTo would overwrite the scale set here.
    nodeElement->StopTweens(false);
    Node_Scale::SetScale(nodeElement, {sc, sc, 1});
}

void DisplaySkin::BallScaleTo(float sc) {
    if (!nodeElement) return;
    // Stopping the earlier tween keeps quick calls from pulling the scale two ways.
    nodeElement->StopTweens(false);
    nodeElement->Sequence({Tweener_Scale::Scale(nodeElement, 0.1, sc, sc, 1)});
}

}  // namespace Kestrow::Application
