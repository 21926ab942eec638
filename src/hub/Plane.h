#pragma once

#include "framework/Node.h"

namespace platform {
class Engine;
class Object;
struct PointerEvent;
}  // namespace platform

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application {

class ParkingPlace;

// The pad that carries a parked ball; what the player drags.
class Plane : public Node {
public:
    static constexpr float kDragDepth = 480.0f;

    Misc::KsBall* ballItem = nullptr;
    Node* nodeBall = nullptr;
    Node* shader = nullptr;
    bool isAction = false;
    // Set while a merge animation replaces it: it cannot be picked up or merged into.
    bool merging = false;
    ParkingPlace* parkingPlace = nullptr;

    // The template of the plane pool: a 256 x 256 ball sprite over a shadow.
    static platform::Object* build(platform::Engine& engine, platform::Object* parent);

    void SetBallItem(Misc::KsBall* item);
    void OnShow();
    int Level() const;

    // The touch handlers as the player uses them (also called by the event system).
    void Press();
    void DragTo(float screenX, float screenY);
    void Release();

protected:
    void OnDestroy() override;
    uint32_t pointerHandlers() const override;
    void onPointerDown(platform::PointerEvent& e) override;
    void onDrag(platform::PointerEvent& e) override;
    void onPointerUp(platform::PointerEvent& e) override;

private:
    bool pressed_ = false;
    int skinShown_ = -1;
};

}  // namespace Kestrow::Application
