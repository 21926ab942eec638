#pragma once

#include "hub/MergedEntity.h"

namespace platform {
class Engine;
class Object;
class MeshRenderer;
struct MeshData;
}  // namespace platform

namespace Kestrow::Application::Misc {
class KsBall;
}
namespace Kestrow::Application::Ui {
class UiBallView;
}

namespace Kestrow::Application {

// The large 3D view of the run ball on the hub screen; follows ParkingManager::OnBallChange.
class BallShowItem : public MergedEntity {
public:
    Misc::KsBall* ballItem = nullptr;
    Ui::UiBallView* view = nullptr;  // the ball and its ornament; the fields below point into it
    Node* nodeBall = nullptr;
    platform::MeshRenderer* ballMeshFilter = nullptr;
    platform::MeshRenderer* decMeshFilter = nullptr;  // also its renderer
    Node* decRenderer = nullptr;                      // the decoration's node, hidden without one
    Node* nodeEle = nullptr;

    // A ball view of `size` reference pixels at (x, y) under a canvas node.
    static BallShowItem* build(platform::Engine& engine, platform::Object* parent, float x, float y,
                               float size);

    ~BallShowItem() override { OnDestroy(); }  // a scene change skips OnDestroy: drop the handler
    void OnBallChange();
    void ShowItem(Misc::KsBall* ball);
    void OnShow();
    void OnClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int token_ = 0;
};

}  // namespace Kestrow::Application
