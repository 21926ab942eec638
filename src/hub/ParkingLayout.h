#pragma once

#include "platform/math/Vec2.h"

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
    // Where the scene puts the places and the bin, in reference pixels from the canvas centre.
    struct Spots {
        // Three rows 280 apart: the 260 x 260 drop areas never overlap, and the x of the widest
        // layouts (±400) stays clear of the side buttons above the top row.
        float placeY[12] = {160, 160, -120, -120, -400, -400, 160, -120, -400, 160, -120, -400};
        float placeSize = 250;  // the place picture; the drop area stays 260
        platform::Vec2 recycle{0, -612};
        float recycleSize = 130;
    };

    static ParkingManager* Build(platform::Engine& engine, platform::Object* canvas, const Spots& spots);
    static ParkingManager* Build(platform::Engine& engine, platform::Object* canvas);
};

}  // namespace Kestrow::Application
