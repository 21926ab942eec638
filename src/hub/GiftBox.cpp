/*
 * Builds a gift box and handles its opening: OnShow puts it at its parking place, and letting go
 * of it opens the place's box and destroys this node.
 */
#include "hub/GiftBox.h"

#include "application/ui/UiFactory.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

// parkingPlace is not set here; the caller must set it before the box is shown, or OnShow does not
// move it and a release does nothing.
platform::Object* GiftBox::build(platform::Engine& engine, platform::Object* parent, bool spc) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, spc ? "BigBox" : "SmallBox", {0, 0}, {230, 230});
    auto& box = o->addComponent<GiftBox>();
    box.isSpc = spc;
    platform::Object* pic = Ui::UiFactory::MakeRect(o, "Box", {0, 0}, {230, 230});
    Ui::UiFactory::AddImage(pic, spc ? "UI/gift_big" : "UI/gift_small", true);
    auto& picNode = pic->addComponent<Node>();
    picNode.autocreate = true;
    box.nodeBall = &picNode;
    return o;
}

void GiftBox::OnShow() {
    Node_Scale::SetScale(this, 1.0f);
    if (parkingPlace) Node_Position::SetPosition(this, parkingPlace->Position());
}

void GiftBox::OnRelease() {
    ParkingManager* mgr = ParkingManager::Instance;
    // While popLayerNum is above 0 a release is ignored and the box stays for a later tap.
    if (!mgr || mgr->popLayerNum > 0 || !parkingPlace) return;
    ParkingPlace* place = parkingPlace;
    place->OpenBox();
    Destroy(true);
}

uint32_t GiftBox::pointerHandlers() const {
    return platform::kPointerDown | platform::kPointerUp;
}

void GiftBox::onPointerUp(platform::PointerEvent&) {
    OnRelease();
}

}  // namespace Kestrow::Application
