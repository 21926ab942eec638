/*
 * Shows a ball as a lit 3D mesh with an optional ornament inside popup UI, alone or on a card with
 * name, level and control labels. Make builds the ball's rect with the ornament's rect as its
 * child, so turning the ball carries the ornament along. SetBall then picks meshes and textures,
 * falling back when a resource is absent, and PlaceDecoration fits the ornament to the ball's
 * scale. Make must come first, since it records the size that the fitting relies on.
 */
#include "hub/PopupBallView.h"

#include <algorithm>
#include <utility>

#include "application/I18NManager.h"
#include "application/misc/KsBall.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiFactory.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {

constexpr const char* kBallMeshes = "BallParameters/ballMeshes/";
constexpr const char* kMeshes = "BallParameters/meshs/";
constexpr double kTurnTime = 3.0;
// With 100 degrees every 3 s, a full turn takes 10.8 s.
constexpr float kTurnDegrees = -100.0f;

platform::Resources* resources() {
    return platform::services().resources;
}

template <class N>
N* attach(platform::Object* o) {
    N& n = o->addComponent<N>();
    n.CacheComponents();
    n.autocreate = true;
    return &n;
}

// Centre of the bounds and the farthest vertex from it, as the UI pass fits a mesh.
struct Sphere {
    platform::Vec3 centre{};
    float radius = 1;
};
// Returns a sphere of radius 1 at the origin for a null or empty mesh, and radius 1 when all
// vertices coincide, so callers can divide by the radius. A cube from -1 to 1 on each axis gives
// centre 0 and radius about 1.73, the distance to a corner.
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

PopupBallView* PopupBallView::Make(platform::Object* parent, std::string name, const Place& place) {
    platform::Object* o = UiFactory::MakeRect(parent, std::move(name), place);
    PopupBallView* view = attach<PopupBallView>(o);
    // The shorter side keeps the ball round and inside its rect: a 300 x 200 place gives a 200 x
    // 200 ball.
    const float side = std::min(place.size.x, place.size.y);
    view->size_ = side;
    // The UI pass fits each mesh into its own rect: the ball's rect is its diameter.
    platform::Object* ball = UiFactory::MakeRect(o, "Ball", {{0.5f, 0.5f}, {0, 0}, {side, side}});
    view->ballMeshFilter = &ball->addComponent<platform::MeshRenderer>();
    view->nodeBall = attach<Node>(ball);
    platform::Object* dec = UiFactory::MakeRect(ball, "Dec", {{0.5f, 0.5f}, {0, 0}, {side, side}});
    view->decMeshFilter = &dec->addComponent<platform::MeshRenderer>();
    view->decRenderer = attach<Node>(dec);
    return view;
}

PopupBallView::Card PopupBallView::MakeCard(platform::Object* parent, std::string name, platform::Vec2 position,
                                            float ballSize, float width) {
    Card c;
    // The extra 200 holds the three labels and the gaps. For a ballSize of 300 the height is 500
    // and top is 250: the name sits at 220, the ball at 30 (180 down to -120), the level at -155
    // and the control line at -210, above the bottom edge at -250.
    const float height = ballSize + 200;
    c.node = UiFactory::MakeGroup(parent, std::move(name), {{0.5f, 0.5f}, position, {width, height}});
    platform::Object* o = &c.node->object();
    const float top = height / 2;
    c.txtName = UiFactory::MakeLabel(o, {.name = "Name",
                                         .size = TextSize::Body,
                                         .color = UiStyle::ink,
                                         .place = {{0.5f, 0.5f}, {0, top - 30}, {width, 60}}});
    c.view = Make(o, "View", {{0.5f, 0.5f}, {0, top - 70 - ballSize / 2}, {ballSize, ballSize}});
    const float below = top - 80 - ballSize;
    c.txtLv = UiFactory::MakeLabel(o, {.name = "Lv",
                                       .size = TextSize::Body,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.5f, 0.5f}, {0, below - 25}, {width, 56}}});
    c.control = UiFactory::MakeLabel(o, {.name = "Control",
                                         .size = TextSize::Caption,
                                         .color = UiStyle::inkSoft,
                                         .place = {{0.5f, 0.5f}, {0, below - 80}, {width, 46}}});
    return c;
}

// The number is put in after translation, so a translated text has to keep the {0} mark. Where the
// text equals its key, a control of 15 reads "Control +15%".
std::string PopupBallView::ControlText(const Misc::KsBall& ball) {
    return Misc::KsFormat(I18NManager::Instance().GetValue("Control +{0}%"), {std::to_string(ball.control)});
}

void PopupBallView::FillCard(const Card& card, const Misc::KsBall* ball) {
    // A null ball leaves the card showing whatever it held before.
    if (!ball) return;
    if (card.view) card.view->SetBall(ball);
    if (card.txtName) card.txtName->SetText(ball->name);
    if (card.txtLv) card.txtLv->SetText("LV." + std::to_string(ball->level));
    if (card.control) card.control->SetText(ControlText(*ball));
}

std::string PopupBallView::BallMeshOf(const Misc::KsBall& ball) {
    std::string mesh = kBallMeshes + ball.ballModel;
    platform::Resources* res = resources();
    // An unset model, absent resources or an unknown mesh all lead to the shared Character mesh,
    // so a ball has a mesh name in every case.
    if (ball.ballModel.empty() || !res || !res->hasMesh(mesh)) mesh = std::string(kBallMeshes) + "Character";
    return mesh;
}

std::string PopupBallView::OrnamentMeshOf(const Misc::KsBall& ball) {
    platform::Resources* res = resources();
    std::string mesh = kMeshes + ball.model;
    if (ball.model.empty() || !res || !res->hasMesh(mesh)) return {};
    return mesh;
}

void PopupBallView::SetBall(const Misc::KsBall* ball) {
    // Stored before the null check, so a null clears ball_ while the meshes of the last ball stay
    // on screen.
    ball_ = ball;
    if (!ball || !ballMeshFilter) return;
    platform::Resources* res = resources();
    const std::string mesh = BallMeshOf(*ball);
    ballMeshFilter->mesh = mesh;
    ballMeshFilter->material.lit = true;
    ballMeshFilter->material.texture = "Balls/" + ball->pic;

    const std::string dec = OrnamentMeshOf(*ball);
    if (dec.empty()) {
        if (decRenderer) decRenderer->Destroy(true);
        return;
    }
    // The previous ball may have had no ornament and left this node destroyed, so it is created
    // again before its mesh is set.
    if (decRenderer) decRenderer->Create(true);
    if (decMeshFilter) {
        decMeshFilter->mesh = dec;
        decMeshFilter->material.lit = true;
        const std::string tex = "Desc/" + ball->descPic;
        // An absent image clears the texture; otherwise the ornament would keep the one from the
        // previous ball.
        decMeshFilter->material.texture = res && res->hasImage(tex) ? tex : std::string();
        if (res) PlaceDecoration(res->mesh(mesh), res->mesh(dec));
    }
}

void PopupBallView::PlaceDecoration(const platform::MeshData* ballMesh, const platform::MeshData* decMesh) {
    // The ornament's rect is sized and offset so that it keeps the ball's scale and sits where it
    // belongs on the ball.
    auto* rt = decMeshFilter ? decMeshFilter->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rt || !decMesh) return;
    const Sphere b = bounds(ballMesh), d = bounds(decMesh);
    // Rect units per mesh unit, from the ball filling its rect. With size_ 200 and a ball radius
    // of 1 this is 100, so an ornament of radius 0.5 centred 0.8 above the ball's centre gets a
    // 100 x 100 rect at (0, 80). Depth plays no part in the offset.
    const float perUnit = size_ / (2 * b.radius);
    rt->sizeDelta = {2 * d.radius * perUnit, 2 * d.radius * perUnit};
    rt->anchoredPosition = {(d.centre.x - b.centre.x) * perUnit, (d.centre.y - b.centre.y) * perUnit};
}

void PopupBallView::Spin() {
    if (!nodeBall) return;
    // Stopping first keeps a second call from stacking another turn on top of the running one.
    nodeBall->StopTweens(false);
    // A loop count of -1 repeats without end, and Incremental starts each round at the angle where
    // the last one stopped, so the ball does not jump back after 100 degrees.
    nodeBall->Sequence({Tweener_Rotate::RotateBy(nodeBall, kTurnTime, 0, kTurnDegrees, 0),
                        Tweener_Misc::Loops(nodeBall, -1, platform::LoopType::Incremental)});
}

}  // namespace Kestrow::Application
