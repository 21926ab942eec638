/*
 * Builds the tilted video mark through UiFactory and pins it to a button's top-left corner.
 */
#include "application/ui/UiVideoIcon.h"

#include "application/ui/UiFactory.h"
#include "framework/Node_Rotation.h"
#include "platform/Object.h"

namespace Kestrow::Application::Ui {

Node* UiVideoIcon::Add(platform::Object* button, float size) {
    // An overhang of 0.5 gives an inset of 0; 0.25 would give 16 at size 64.
    const float inset = size * (0.5f - kOverhang);
    Node* icon = UiFactory::MakeIcon(
        button,
        {.name = "VideoIcon", .sprite = "UI/video", .place = {{0.0f, 1.0f}, {inset, -inset}, {size, size}}});
    Node_Rotation::SetRotation(icon, 0, 0, kTilt);
    return icon;
}

}  // namespace Kestrow::Application::Ui
