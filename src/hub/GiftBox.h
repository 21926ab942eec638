#pragma once

#include "framework/Node.h"

namespace platform {
class Engine;
class Object;
struct PointerEvent;
}  // namespace platform

namespace Kestrow::Application {

class ParkingPlace;

// A gift box standing in a place; tapped, it turns into a ball (or opens the special-box popup).
class GiftBox : public Node {
public:
    Node* nodeBall = nullptr;
    bool isSpc = false;
    int level = 0;
    ParkingPlace* parkingPlace = nullptr;

    // The template of a box pool; spc makes the big (special) box.
    static platform::Object* build(platform::Engine& engine, platform::Object* parent, bool spc);

    void OnShow();
    // Release of a tap on the box.
    void OnRelease();

protected:
    uint32_t pointerHandlers() const override;
    void onPointerUp(platform::PointerEvent& e) override;
};

}  // namespace Kestrow::Application
