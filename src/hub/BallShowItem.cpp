/*
 * Builds and drives the hub's big ball view. build nests the shared ball view in an inner node,
 * the one the hop moves, and lays an invisible touch area over it on the outer rect. Once created,
 * the item listens to ParkingManager::OnBallChange and passes the selected ball through ShowItem
 * to the view. The subscription is held in token_, where 0 means none.
 */
#include "hub/BallShowItem.h"

#include <algorithm>

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiFactory.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

BallShowItem* BallShowItem::build(platform::Engine& engine, platform::Object* parent, float x, float y,
                                  float size) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "BallShowItem", {x, y}, {size, size});
    auto& item = o->addComponent<BallShowItem>();
    item.autocreate = true;
    platform::Object* ele = Ui::UiFactory::MakeRect(o, "Ele", {0, 0}, {size, size});
    auto& eleNode = ele->addComponent<Node>();
    eleNode.autocreate = true;
    item.nodeEle = &eleNode;
    // The same lit mesh and ornament as every other ball view of the game.
    item.view = Ui::UiBallView::Make(ele, "View", {{0.5f, 0.5f}, {0, 0}, {size, size}});
    item.nodeBall = item.view->nodeBall;
    item.ballMeshFilter = item.view->ballMeshFilter;
    item.decMeshFilter = item.view->decMeshFilter;
    item.decRenderer = item.view->decRenderer;
    // Tapping the ball makes it hop.
    platform::Object* hit = Ui::UiFactory::MakeFill(o, "Hit");
    // Zero alpha keeps the touch area unseen. It hangs on the outer rect, so it stays put while
    // the ball hops.
    Ui::UiFactory::AddImage(hit, "", true).color = platform::Color{0, 0, 0, 0};
    auto& button = hit->addComponent<Entities::Button>();
    button.autocreate = true;
    button.AddClick([&item] { item.OnClick(); });
    return &item;
}

void BallShowItem::OnCreate() {
    if (token_ == 0) token_ = ParkingManager::OnBallChange.add([this] { OnBallChange(); });
    // A ball chosen before the subscription sent no call here, so the current one is fetched once
    // directly.
    OnBallChange();
}

void BallShowItem::OnDestroy() {
    if (token_ != 0) ParkingManager::OnBallChange.remove(token_);
    // Cleared because the destructor runs this again; the second call then has nothing to remove.
    token_ = 0;
}

void BallShowItem::OnBallChange() {
    if (ParkingManager::Instance && ParkingManager::Instance->curSelBall)
        ShowItem(ParkingManager::Instance->curSelBall);
}

void BallShowItem::ShowItem(Misc::KsBall* ball) {
    if (!ball || !view) return;
    ballItem = ball;
    if (nodeBall) nodeBall->Create(true);
    view->SetBall(ball);
}

void BallShowItem::OnShow() {
    if (view) view->Spin();
}

void BallShowItem::OnClick() {
    if (!nodeEle || nodeEle->GetTween("EleClick")) return;
    // The moves are relative and cancel out (60 - 60 + 25 - 25 + 10 - 10), so after 1.0 s the ball
    // is back at rest. The guard above looks for this name: a tap during the hop is dropped, not
    // added to it.
    nodeEle->Sequence({Tweener_Move::MoveBy(nodeEle, 0.3, 0, 60), Tweener_Move::MoveBy(nodeEle, 0.2, 0, -60),
                       Tweener_Move::MoveBy(nodeEle, 0.15, 0, 25), Tweener_Move::MoveBy(nodeEle, 0.1, 0, -25),
                       Tweener_Move::MoveBy(nodeEle, 0.15, 0, 10), Tweener_Move::MoveBy(nodeEle, 0.1, 0, -10),
                       Tweener_Misc::Name(nodeEle, "EleClick")});
}

}  // namespace Kestrow::Application
