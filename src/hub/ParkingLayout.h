#pragma once

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Application {

class ParkingManager;

// Assembles the hub's parking area under a canvas-wide parent: the manager, the twelve places,
// the recycle bin, the parent of planes and boxes, the pools of planes, boxes and gold labels,
// and the three particle effects. The scene adds popups, hooks and buttons, then calls
// InitData. Positions here are the scene's choice; only the x of open places is fixed by the
// layout table.
class ParkingLayout {
public:
    static constexpr float kPlaceY[12] = {300, 300, 0, 0, -300, -300, 300, 0, -300, 300, 0, -300};
    static constexpr float kRecycleY = -650;

    static ParkingManager* Build(platform::Engine& engine, platform::Object* canvas);
};

}  // namespace Kestrow::Application
