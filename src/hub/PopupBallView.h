#pragma once

#include <string>

#include "application/ui/UiDescriptions.h"
#include "framework/Node.h"

namespace platform {
class MeshRenderer;
class Object;
struct MeshData;
}  // namespace platform

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application {

// A ball of a hub popup in 3D: its lit mesh (falling back to "Character") with the ball's
// picture, and its ornament when the ball has one, turning about y.
class PopupBallView : public Node {
public:
    Node* nodeBall = nullptr;                          // turns; carries the ball mesh
    platform::MeshRenderer* ballMeshFilter = nullptr;  // also its renderer
    Node* decRenderer = nullptr;                       // the ornament's node, hidden without one
    platform::MeshRenderer* decMeshFilter = nullptr;

    // A ball with its name, "LV." level and control line under it, as the offers show it.
    struct Card {
        Node* node = nullptr;  // the whole card; the popups show it once their entrance is over
        PopupBallView* view = nullptr;
        Entities::Text* txtName = nullptr;
        Entities::Text* txtLv = nullptr;
        Entities::Text* control = nullptr;
    };

    // A view of place.size (its smaller side is the ball's diameter), shown with its parent.
    static PopupBallView* Make(platform::Object* parent, std::string name, const Ui::Place& place);
    // A card centred at `position`: the ball of `ballSize` with the three texts below it.
    static Card MakeCard(platform::Object* parent, std::string name, platform::Vec2 position, float ballSize,
                         float width);
    static void FillCard(const Card& card, const Misc::KsBall* ball);
    // "Control +{0}%" in the player's language.
    static std::string ControlText(const Misc::KsBall& ball);

    void SetBall(const Misc::KsBall* ball);
    const Misc::KsBall* Ball() const { return ball_; }
    // (0, -100, 0) degrees every 3 s, incrementally, for ever.
    void Spin();
    // The meshes the view chose for a ball ("" for no ornament).
    static std::string BallMeshOf(const Misc::KsBall& ball);
    static std::string OrnamentMeshOf(const Misc::KsBall& ball);

private:
    void PlaceDecoration(const platform::MeshData* ballMesh, const platform::MeshData* decMesh);

    const Misc::KsBall* ball_ = nullptr;
    float size_ = 100;
};

}  // namespace Kestrow::Application
