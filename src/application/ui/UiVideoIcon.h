#pragma once

namespace platform {
class Object;
}

namespace Kestrow {
class Node;
}

namespace Kestrow::Application::Ui {

// The mark of a button that plays a video: a camera on the button's top-left corner, tilted,
// so that the button keeps its whole width for its words. Hub and run popups share it.
class UiVideoIcon {
public:
    static constexpr float kSize = 64.0f;     // reference pixels
    static constexpr float kTilt = 12.0f;     // degrees
    static constexpr float kOverhang = 0.5f;  // centred on the corner: clear of a centred word

    // Adds the mark to `button` (any rect object) and returns it, shown.
    static Node* Add(platform::Object* button, float size = kSize);
};

}  // namespace Kestrow::Application::Ui
