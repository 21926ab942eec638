/*
 * Answers screen and pointer queries from the engine and turns pause requests into hook calls when
 * the flag really changes.
 */
#include "framework/controllers/Controller.h"

#include "platform/Engine.h"
#include "platform/ui/EventSystem.h"

namespace Kestrow::Controllers {

float Controller::GetWidth() { return static_cast<float>(engine().screenWidth()); }

float Controller::GetHeight() { return static_cast<float>(engine().screenHeight()); }

platform::Vec2 Controller::GetMousePosition() {
    platform::EventSystem& events = engine().events();
    // The lowest pressed pointer id wins; with none pressed the mouse position is returned.
    for (int id = 0; id < platform::EventSystem::kMaxPointers; ++id) {
        if (events.isPointerDown(id)) return events.pointerPosition(id);
    }
    return events.pointerPosition(platform::EventSystem::kMouse);
}

bool Controller::GetMouseState() { return engine().events().anyPointerDown(); }

void Controller::Pause() {
    if (pause) return;
    // Set before the hook, so OnPause already sees IsPause() as true; a repeated Pause returns
    // above without calling it.
    pause = true;
    OnPause();
}

void Controller::Resume() {
    if (!pause) return;
    pause = false;
    OnResume();
}

void Controller::SwitchPause() {
    if (pause) {
        Resume();
    } else {
        Pause();
    }
}

}  // namespace Kestrow::Controllers
