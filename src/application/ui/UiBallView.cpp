/*
 * Builds and dresses a ball made of two nested mesh objects in a UI rect, the ornament being a
 * child of the ball so that it turns with it. Make lays out the objects and stores the ball's
 * diameter; SetBall then picks meshes, material and pictures from the ball's data and the config,
 * and sizes the ornament against that diameter. Spin can be called at any time after Make, as it
 * touches only the ball's node.
 */
#include "application/ui/UiBallView.h"

#include <algorithm>

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application::Ui {

namespace {

constexpr const char* kBallMeshes = "BallParameters/ballMeshes/";
constexpr const char* kMeshes = "BallParameters/meshs/";
constexpr double kTurnTime = 3.0;
constexpr float kTurnDegrees = -100.0f;

platform::Object* rect(platform::Object* parent, std::string name, platform::Vec2 anchor, platform::Vec2 pos,
                       platform::Vec2 size) {
    platform::Object* o = parent->engine().createObject(std::move(name), parent);
    auto& rt = o->addComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// Call this after the object's other components are added, since CacheComponents runs here, once,
// as the node goes on.
template <class N>
N* node(platform::Object* o) {
    N& n = o->addComponent<N>();
    n.CacheComponents();
    n.autocreate = true;
    return &n;
}

platform::Resources* resources() {
    return platform::services().resources;
}

// Centre of the bounds and the farthest vertex from it, as the UI pass fits a mesh.
struct Sphere {
    platform::Vec3 centre{};
    float radius = 1;
};
// The radius is never 0, because PlaceDecoration divides by it: a missing or empty mesh gives
// radius 1 about the origin, and a mesh whose vertices all coincide also gets 1.
Sphere bounds(const platform::MeshData* m) {
    Sphere s;
    if (!m || m->positions.empty()) return s;
    s.centre = (m->boundsMin() + m->boundsMax()) * 0.5f;
    s.radius = 0;
    for (const platform::Vec3& p : m->positions) s.radius = std::max(s.radius, (p - s.centre).length());
    if (s.radius <= 0) s.radius = 1;
    return s;
}

}  // namespace

UiBallView* UiBallView::Make(platform::Object* parent, std::string name, const Place& place) {
    platform::Object* o = rect(parent, std::move(name), place.anchor, place.position, place.size);
    UiBallView* view = node<UiBallView>(o);
    // The smaller side keeps the ball inside a rect that is not square: 200 x 150 gives a diameter
    // of 150.
    const float side = std::min(place.size.x, place.size.y);
    view->size_ = side;
    // The UI pass fits each mesh into its own rect: the ball's rect is its diameter.
    platform::Object* ball = rect(o, "Ball", {0.5f, 0.5f}, {0, 0}, {side, side});
    view->ballMeshFilter = &ball->addComponent<platform::MeshRenderer>();
    view->nodeBall = node<Node>(ball);
    platform::Object* dec = rect(ball, "Dec", {0.5f, 0.5f}, {0, 0}, {side, side});
    view->decMeshFilter = &dec->addComponent<platform::MeshRenderer>();
    view->decRenderer = node<Node>(dec);
    return view;
}

std::string UiBallView::BallMeshOf(const Misc::KsBall& ball) {
    std::string mesh = kBallMeshes + ball.ballModel;
    platform::Resources* res = resources();
    // Without a resource service the name can't be checked and is kept as built; the fallback is
    // for an empty model name or a mesh known to be absent.
    if (ball.ballModel.empty() || (res && !res->hasMesh(mesh))) mesh = std::string(kBallMeshes) + "Character";
    return mesh;
}

std::string UiBallView::OrnamentMeshOf(const Misc::KsBall& ball) {
    platform::Resources* res = resources();
    std::string mesh = kMeshes + ball.model;
    // Unlike the ball, an ornament has no fallback: an empty result tells SetBall to hide it.
    if (ball.model.empty() || !res || !res->hasMesh(mesh)) return {};
    return mesh;
}

void UiBallView::SetBall(const Misc::KsBall* ball, bool locked) {
    ball_ = ball;
    if (!ball || !ballMeshFilter) return;
    platform::Resources* res = resources();
    const Misc::KsConfig& cfg = Misc::KsConfig::Instance();
    const platform::Material& look = locked ? cfg.unopen : cfg.open;
    const std::string mesh = BallMeshOf(*ball);
    ballMeshFilter->mesh = mesh;
    ballMeshFilter->material = look;
    const std::string pic = "Balls/" + ball->pic;
    // The picture replaces just the texture of the look assigned above, so it has to come second;
    // without an image the look's own texture stays.
    if (!locked && res && res->hasImage(pic)) ballMeshFilter->material.texture = pic;

    const std::string dec = OrnamentMeshOf(*ball);
    if (dec.empty()) {
        if (decRenderer) decRenderer->object().setActive(false);
        return;
    }
    // The view may have shown a ball without an ornament before, which switched this object off.
    if (decRenderer) decRenderer->object().setActive(true);
    if (decMeshFilter) {
        decMeshFilter->mesh = dec;
        decMeshFilter->material = look;
        const std::string tex = "Desc/" + ball->descPic;
        if (!locked && res && res->hasImage(tex)) decMeshFilter->material.texture = tex;
        if (res) PlaceDecoration(res->mesh(mesh), res->mesh(dec));
    }
}

void UiBallView::PlaceDecoration(const platform::MeshData* ballMesh, const platform::MeshData* decMesh) {
    // The ornament's rect is sized and offset so that it keeps the ball's scale and sits where it
    // belongs on the ball.
    auto* rt = decMeshFilter ? decMeshFilter->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rt || !decMesh) return;
    const Sphere b = bounds(ballMesh), d = bounds(decMesh);
    // Pixels per mesh unit, shared by both meshes. With size_ 100 and a ball radius of 0.5 it is
    // 100, so an ornament of radius 0.3 centred 0.4 above the ball's centre gets a 60 x 60 rect,
    // 40 up.
    const float perUnit = size_ / (2 * b.radius);
    rt->sizeDelta = {2 * d.radius * perUnit, 2 * d.radius * perUnit};
    rt->anchoredPosition = {(d.centre.x - b.centre.x) * perUnit, (d.centre.y - b.centre.y) * perUnit};
}

void UiBallView::Spin() {
    if (!nodeBall) return;
    // Earlier tweens stop first, so a second call doesn't leave two rotations running on the node.
    nodeBall->StopTweens(false);
    nodeBall->Sequence({Tweener_Rotate::RotateBy(nodeBall, kTurnTime, 0, kTurnDegrees, 0),
                        Tweener_Misc::Loops(nodeBall, -1, platform::LoopType::Incremental)});
}

}  // namespace Kestrow::Application::Ui
