#include "hub/BallShowItem.h"

#include <algorithm>

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "hub/HubWidgets.h"
#include "hub/ParkingManager.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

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
    // The UI pass fits a mesh into its rect: the rect is the ball's size, its scale stays 1 (a
    // scaled rect grows with it and the ball filled the whole screen).
    platform::Object* ball = HubWidgets::Rect(engine, ele, "Ball", {0, 0}, {size, size});
    item.size_ = size;
    item.ballMeshFilter = &ball->addComponent<platform::MeshRenderer>();
    auto& ballNode = ball->addComponent<Node>();
    ballNode.autocreate = true;
    item.nodeBall = &ballNode;
    platform::Object* dec = HubWidgets::Rect(engine, ball, "Dec", {0, 0}, {size, size});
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
        PlaceDecoration(res.mesh(mesh), res.mesh(dec));
    }
}

namespace {
// Centre of the bounds and the farthest vertex from it, as the UI pass fits a mesh.
struct Sphere {
    platform::Vec3 centre{};
    float radius = 1;
};
Sphere Bounds(const platform::MeshData* m) {
    Sphere s;
    if (!m || m->positions.empty()) return s;
    s.centre = (m->boundsMin() + m->boundsMax()) * 0.5f;
    s.radius = 0;
    for (const platform::Vec3& p : m->positions) s.radius = std::max(s.radius, (p - s.centre).length());
    if (s.radius <= 0) s.radius = 1;
    return s;
}
}  // namespace

void BallShowItem::PlaceDecoration(const platform::MeshData* ballMesh, const platform::MeshData* decMesh) {
    // The UI pass fits every mesh into its own rect; the ornament's rect is sized and offset so
    // that it keeps the ball's scale and sits where it belongs on the ball.
    auto* rt = decMeshFilter ? decMeshFilter->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rt || !decMesh) return;
    const Sphere b = Bounds(ballMesh), d = Bounds(decMesh);
    const float perUnit = size_ / (2 * b.radius);
    rt->sizeDelta = {2 * d.radius * perUnit, 2 * d.radius * perUnit};
    rt->anchoredPosition = {(d.centre.x - b.centre.x) * perUnit, (d.centre.y - b.centre.y) * perUnit};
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
