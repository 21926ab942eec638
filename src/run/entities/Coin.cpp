/*
 * Makes a gem bob with a looping pair of tweens and freezes that loop while the game state is
 * MENU.
 */
#include "run/entities/Coin.h"

#include "application/Controller.h"
#include "framework/Node_Pause.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"

namespace Kestrow::Application::Entities {

void Coin::OnCreate() {
    Element::OnCreate();
    // Up 0.4 and back down 0.4, so each loop ends at the height it began and the gem does not
    // drift.
    Tweener_Move::MoveBy(this, 0.5, 0, 0.4f, 0).setEase(platform::Ease::InOutSine);
    Tweener_Move::MoveBy(this, 0.5, 0, -0.4f, 0).setEase(platform::Ease::InOutSine);
    Tweener_Misc::Loops(this);
    Sequence({});
}

void Coin::Update() {
    Element::Update();
    const bool menu = Controller::instance && Controller::instance->state == Controller::State::MENU;
    // A gem that is already paused is left alone, so leaving MENU resumes only what this method
    // paused.
    if (menu && !heldForMenu_ && !pause.state) {
        Node_Pause::Pause(this);
        heldForMenu_ = true;
    } else if (!menu && heldForMenu_) {
        Node_Pause::Resume(this);
        heldForMenu_ = false;
    }
}

void Coin::Pickup() {
    Destroy(true);
}

}  // namespace Kestrow::Application::Entities
