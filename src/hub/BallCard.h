#pragma once

#include <string>

#include "platform/math/Vec2.h"

namespace platform {
class Object;
}

namespace Kestrow {
class Node;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application::Ui {
class UiBallView;
}

namespace Kestrow::Application {

// A ball as the hub's offers present it: its name, the ball in 3D, "LV." and its level, and the
// control it gives.
class BallCard {
public:
    Node* node = nullptr;  // the whole card; the popups show it once their entrance is over
    Ui::UiBallView* view = nullptr;
    Entities::Text* txtName = nullptr;
    Entities::Text* txtLv = nullptr;
    Entities::Text* control = nullptr;

    // A card centred at `position` in `parent`: the ball of `ballSize` with the texts around it.
    static BallCard Make(platform::Object* parent, std::string name, platform::Vec2 position, float ballSize,
                         float width);
    // "Control +{0}%" in the player's language.
    static std::string ControlText(const Misc::KsBall& ball);

    // Shows the ball, turning.
    void Fill(const Misc::KsBall* ball) const;
};

}  // namespace Kestrow::Application
