#include "hub/BallShowItem.h"

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "hub/HubWidgets.h"
#include "hub/ParkingManager.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"

namespace Kestrow::Application {

namespace {
constexpr const char* kBallMeshes = "BallParameters/ballMeshes/";
constexpr const char* kMeshes = "BallParameters/meshs/";
}  // namespace

BallShowItem* BallShowItem::build(platform::Engine& engine, platform::Object* parent, float x, float y,
                                  float size) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = HubWidgets::Rect(engine, parent, "BallShowItem", {x, y}, {size, size});
    auto& item = o->addComponent<BallShowItem>();
    item.autocreate = true;
    platform::Object* ele = HubWidgets::Rect(engine, o, "Ele", {0, 0}, {size, size});
    auto& eleNode = ele->addComponent<Node>();
    eleNode.autocreate = true;
    item.nodeEle = &eleNode;
    platform::Object* ball = HubWidgets::Rect(engine, ele, "Ball", {0, 0}, {size, size});
    ball->transform().setLocalScale({size * 0.4f, size * 0.4f, size * 0.4f});
    item.ballMeshFilter = &ball->addComponent<platform::MeshRenderer>();
    auto& ballNode = ball->addComponent<Node>();
    ballNode.autocreate = true;
    item.nodeBall = &ballNode;
    platform::Object* dec = engine.createObject("Dec", ball);
    item.decMeshFilter = &dec->addComponent<platform::MeshRenderer>();
    auto& decNode = dec->addComponent<Node>();
    decNode.autocreate = true;
    item.decRenderer = &decNode;
    // Tapping the ball makes it hop.
    platform::Object* hit = HubWidgets::Fill(engine, o, "Hit");
    HubWidgets::AddImage(hit, "", true).color = platform::Color{0, 0, 0, 0};
    auto& button = hit->addComponent<Entities::Button>();
    button.autocreate = true;
    button.AddClick([&item] { item.OnClick(); });
    return &item;
}

void BallShowItem::OnCreate() {
    if (token_ == 0) token_ = ParkingManager::OnBallChange.add([this] { OnBallChange(); });
    OnBallChange();
}

void BallShowItem::OnDestroy() {
    if (token_ != 0) ParkingManager::OnBallChange.remove(token_);
    token_ = 0;
}

void BallShowItem::OnBallChange() {
    if (ParkingManager::Instance && ParkingManager::Instance->curSelBall)
        ShowItem(ParkingManager::Instance->curSelBall);
}

void BallShowItem::ShowItem(Misc::KsBall* ball) {
    if (!ball || !nodeBall) return;
    ballItem = ball;
    nodeBall->Create(true);
    auto& res = engine().resources();
    std::string mesh = kBallMeshes + ball->ballModel;
    if (ball->ballModel.empty() || !res.hasMesh(mesh)) mesh = std::string(kBallMeshes) + "Character";
    if (ballMeshFilter) {
        ballMeshFilter->mesh = mesh;
        ballMeshFilter->material.texture = "Balls/" + ball->pic;
    }
    std::string dec = kMeshes + ball->model;
    if (ball->model.empty() || !res.hasMesh(dec)) {
        if (decRenderer) decRenderer->Destroy(true);
        return;
    }
    if (decRenderer) decRenderer->Create(true);
    if (decMeshFilter) {
        decMeshFilter->mesh = dec;
        std::string tex = "Desc/" + ball->descPic;
        decMeshFilter->material.texture = res.hasImage(tex) ? tex : std::string();
    }
}

void BallShowItem::OnShow() {
    if (!nodeBall) return;
    nodeBall->StopTweens(false);
    nodeBall->Sequence({Tweener_Rotate::RotateBy(nodeBall, 3, 0, -100, 0),
                        Tweener_Misc::Loops(nodeBall, -1, platform::LoopType::Incremental)});
}

void BallShowItem::OnClick() {
    if (!nodeEle || nodeEle->GetTween("EleClick")) return;
    nodeEle->Sequence({Tweener_Move::MoveBy(nodeEle, 0.3, 0, 60), Tweener_Move::MoveBy(nodeEle, 0.2, 0, -60),
                       Tweener_Move::MoveBy(nodeEle, 0.15, 0, 25), Tweener_Move::MoveBy(nodeEle, 0.1, 0, -25),
                       Tweener_Move::MoveBy(nodeEle, 0.15, 0, 10), Tweener_Move::MoveBy(nodeEle, 0.1, 0, -10),
                       Tweener_Misc::Name(nodeEle, "EleClick")});
}

}  // namespace Kestrow::Application
