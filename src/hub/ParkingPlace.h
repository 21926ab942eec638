#pragma once

#include <string>

#include "framework/Node.h"
#include "platform/math/Vec3.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class ParkingManager;
class Plane;
class GiftBox;

// One of the hub's twelve places: holds a plane (a parked ball) or a gift box, never both, and
// harvests its ball's gold.
class ParkingPlace : public Node {
public:
    ParkingManager* parkMgr = nullptr;
    Node* nodeTagLv = nullptr;
    Entities::Text* txtLv = nullptr;
    int index = 0;
    Plane* plane = nullptr;
    GiftBox* box = nullptr;
    float harvestTime = 0;

    // A place object under `parent` at (x, y) of the hub frame: a 260 x 260 pad with its level
    // tag below. The manager, index and position are set here; the scene adds it to places.
    static ParkingPlace* build(platform::Engine& engine, platform::Object* parent, int index, float x,
                               float y, float size = 260);

    Plane* GetPlane() const { return plane; }
    GiftBox* GetBox() const { return box; }
    void SetPlane(Plane* p);
    void SetBox(GiftBox* b) { box = b; }
    bool IsEmpty() const { return plane == nullptr && box == nullptr; }
    void ShowLvTag();
    void HideLvTag();
    // The harvest, once per frame for an open place, in index order.
    void UpdateLogic(float dt);
    void OnShow();
    void OpenBox();
    void AdjustTime(float timeAway);
    // Position in the hub frame.
    platform::Vec3 Position();
    bool IsShown() const { return states.create; }

protected:
    void OnCreate() override;

private:
    void SetLevelText(int level);
    int shownLevel_ = -1;
    double goldShown_ = -1;
    std::string goldText_;
};

}  // namespace Kestrow::Application
