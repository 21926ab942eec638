#include "run/entities/Coin.h"

#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"

namespace Kestrow::Application::Entities {

void Coin::OnCreate() {
    Element::OnCreate();
    Tweener_Move::MoveBy(this, 0.5, 0, 0.4f, 0).setEase(platform::Ease::InOutSine);
    Tweener_Move::MoveBy(this, 0.5, 0, -0.4f, 0).setEase(platform::Ease::InOutSine);
    Tweener_Misc::Loops(this);
    Sequence({});
}

void Coin::Pickup() {
    Destroy(true);
}

}  // namespace Kestrow::Application::Entities
