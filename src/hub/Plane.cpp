/*
 * Turns a press, drag and release on a parked ball into a move, swap, merge or recycling in the
 * hub. Press sets pressed_, and DragTo and Release ignore calls without it, so a refused press
 * cancels the whole gesture. Release picks the outcome from where the ball lies and hands the
 * change of places to ParkingManager. isAction is also read by ParkingPlace, which holds back its
 * hop while the ball is in hand.
 */
#include "hub/Plane.h"

#include <cstdio>

#include "application/misc/KsBall.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Node_Size.h"
#include "framework/Tweener_Scale.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using platform::Ease;

platform::Object* Plane::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "Plane", {0, 0}, {256, 256});
    auto& plane = o->addComponent<Plane>();
    // The shadow is made before the ball because siblings draw in order, which puts the ball on
    // top.
    platform::Object* shadow = Ui::UiFactory::MakeRect(o, "Shader", {0, -90}, {220, 80});
    Ui::UiFactory::AddImage(shadow, "UI/plane_shadow");
    auto& shaderNode = shadow->addComponent<Node>();
    shaderNode.autocreate = true;
    plane.shader = &shaderNode;
    platform::Object* ball = Ui::UiFactory::MakeRect(o, "Ball", {0, 0}, {256, 256});
    Ui::UiFactory::AddImage(ball, "Skin/1", true);
    auto& ballNode = ball->addComponent<Node>();
    ballNode.autocreate = true;
    plane.nodeBall = &ballNode;
    return o;
}

int Plane::Level() const {
    return ballItem ? ballItem->level : 0;
}

void Plane::SetBallItem(Misc::KsBall* item) {
    // Planes are reused from a pool, so flags left by the previous ball are cleared before the new
    // one is shown.
    isAction = false;
    merging = false;
    pressed_ = false;
    ballItem = item;
    if (!nodeBall) return;
    nodeBall->Create(true);
    // The sprite is looked up again only when the level differs from the last one shown, which
    // takes the skin as fixed per level. skinShown_ starts at -1, so the first ball replaces the
    // sprite set in build. A null item leaves the old sprite in place.
    if (item && item->level != skinShown_) {
        skinShown_ = item->level;
        char sprite[32];
        std::snprintf(sprite, sizeof sprite, "Skin/%s", item->skinPic.c_str());
        Node_Misc::SetSprite(nodeBall, sprite);
    }
    Node_Size::SetSize(nodeBall, 256, 256);
    if (shader) shader->Create(true);
}

void Plane::OnShow() {
    isAction = false;
    Node_Scale::SetScale(this, 1.0f);
    if (nodeBall) Node_Size::SetSize(nodeBall, 256, 256);
    if (parkingPlace) Node_Position::SetPosition(this, parkingPlace->Position());
}

void Plane::OnDestroy() {
    if (nodeBall) nodeBall->Destroy(true);
    isAction = false;
    merging = false;
    // Clearing this makes a pointer-up that arrives after the plane is destroyed a no-op.
    pressed_ = false;
}

uint32_t Plane::pointerHandlers() const {
    return platform::kPointerDown | platform::kPointerUp | platform::kBeginDrag | platform::kDrag |
           platform::kEndDrag;
}

void Plane::onPointerDown(platform::PointerEvent&) {
    Press();
}

void Plane::onDrag(platform::PointerEvent& e) {
    DragTo(e.position.x, e.position.y);
}

void Plane::onPointerUp(platform::PointerEvent&) {
    Release();
}

void Plane::Press() {
    ParkingManager* mgr = ParkingManager::Instance;
    // A popup, a running merge or a missing home place refuses the press. The home check matters
    // later: Release uses parkingPlace without testing it.
    if (!mgr || mgr->popLayerNum > 0 || merging || !parkingPlace) return;
    isAction = true;
    pressed_ = true;
    StopTween("Hop");
    // The UI draws in sibling order: the held ball goes over every other ball and box.
    transform().setAsLastSibling();
    if (mgr->nodeRecycle) {
        mgr->nodeRecycle->StopTweens(false);
        mgr->nodeRecycle->Sequence({Tweener_Scale::Scale(mgr->nodeRecycle, 0.3, 1.2f).setEase(Ease::InSine)});
    }
}

void Plane::DragTo(float screenX, float screenY) {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr || mgr->popLayerNum > 0 || !pressed_) return;
    // The hub frame is the canvas with its origin at the centre.
    platform::Vec2 p{screenX, screenY};
    platform::Canvas* canvas = components.rectTransform ? components.rectTransform->canvas() : nullptr;
    const int w = engine().screenWidth(), h = engine().screenHeight();
    if (canvas) {
        platform::Vec2 c = canvas->screenToCanvas(p, w, h);
        platform::Vec2 size = canvas->canvasSize(w, h);
        // Moves the origin from the canvas corner to its centre: on a 1080 x 1920 canvas, (0, 0)
        // becomes (-540, -960).
        p = {c.x - size.x * 0.5f, c.y - size.y * 0.5f};
    } else {
        // Without a canvas the screen is scaled to 1080 x 1920 and y is flipped to point up: on a
        // 540 x 960 screen, (540, 0) gives (540, 960).
        p = {(screenX - static_cast<float>(w / 2)) * 1080.0f / static_cast<float>(w),
             (static_cast<float>(h / 2) - screenY) * 1920.0f / static_cast<float>(h)};
    }
    Node_Position::SetPosition(this, p.x, p.y, kDragDepth);
    // The tag and shadow go on the first drag step; the create checks keep later steps from hiding
    // them again. A press without a drag leaves both showing.
    if (parkingPlace && parkingPlace->nodeTagLv && parkingPlace->nodeTagLv->states.create)
        parkingPlace->HideLvTag();
    if (shader && shader->states.create) shader->Destroy(true);
}

void Plane::Release() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr || !pressed_) return;
    pressed_ = false;
    isAction = false;
    if (mgr->nodeRecycle) {
        mgr->nodeRecycle->StopTweens(false);
        mgr->nodeRecycle->Sequence(
            {Tweener_Scale::Scale(mgr->nodeRecycle, 0.5, 1.0f).setEase(Ease::OutSine)});
    }
    // Kept in a local so that backHome and the manager calls all work with the place the drag
    // started from.
    ParkingPlace* own = parkingPlace;
    auto backHome = [this, own] {
        Node_Position::SetPosition(this, own->Position());
        own->ShowLvTag();
    };
    platform::Vec3 at = Node_Position::GetPosition(this);
    // A popup that opened during the drag freezes the hub: the ball goes home.
    if (mgr->popLayerNum > 0) {
        backHome();
    } else if (ParkingPlace* target = mgr->GetNearestPlace(at.x, at.y); !target || target == own) {
        if (mgr->InRecycle(at.x, at.y)) {
            // Balls of the best level and the one below it are kept: with a best level of 10,
            // level 8 can be recycled while 9 and 10 go home with an error notice. The bin is
            // tested only when no other place is nearest.
            if (Level() < mgr->curLevelBall->level - 1) {
                mgr->Recycle(own);
                Destroy(true);
                return;
            }
            mgr->Notify(HubNotice::REMOVEERROR);
        }
        backHome();
    } else if (target->IsEmpty()) {
        mgr->MovePlaneToEmptyParkingPlace(this, own, target);
    } else if (Plane* other = target->GetPlane(); other && !other->merging) {
        Node_Position::SetPosition(this, target->Position());
        // Merging needs equal levels below the maximum; two balls at kMaxBallLevel swap instead.
        if (Level() >= ParkingManager::kMaxBallLevel || Level() != other->Level()) {
            mgr->SwapPlace(own, target);
        } else {
            mgr->MergedPlane(own, target);
        }
    } else {
        // Reached when the target holds a gift box or a ball that is already merging.
        backHome();
    }
    if (shader && !shader->states.create) shader->Create(true);
}

}  // namespace Kestrow::Application
