#pragma once

#include <string>

#include "application/ui/UiDescriptions.h"
#include "framework/Node.h"

namespace platform {
class MeshRenderer;
class Object;
struct MeshData;
}  // namespace platform

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application::Ui {

// A ball in the UI as the run shows it: its lit mesh and ornament, turning about y. A locked
// ball is a dark silhouette (the config's unopen look) without its picture.
class UiBallView : public Node {
public:
    Node* nodeBall = nullptr;                          // turns; carries the ball mesh
    platform::MeshRenderer* ballMeshFilter = nullptr;  // also its renderer
    Node* decRenderer = nullptr;                       // the ornament, hidden without one
    platform::MeshRenderer* decMeshFilter = nullptr;

    // A view of place.size (its smaller side is the ball's diameter), shown.
    static UiBallView* Make(platform::Object* parent, std::string name, const Place& place);

    void SetBall(const Misc::KsBall* ball, bool locked = false);
    const Misc::KsBall* Ball() const { return ball_; }
    // (0, -100, 0) degrees every 3 s, looping.
    void Spin();
    // The mesh names the view resolved for a ball (for tests and the run).
    static std::string BallMeshOf(const Misc::KsBall& ball);
    static std::string OrnamentMeshOf(const Misc::KsBall& ball);

private:
    void PlaceDecoration(const platform::MeshData* ballMesh, const platform::MeshData* decMesh);

    const Misc::KsBall* ball_ = nullptr;
    float size_ = 100;
};

}  // namespace Kestrow::Application::Ui
