/*
 * Gives a particle one picture drawn at random from its own list.
 */
#include "hub/WheelParticle.h"

#include "framework/Math.h"
#include "framework/Node_Misc.h"

namespace Kestrow::Application {

void WheelParticle::SetSprite() {
    // An empty list would make the upper bound below -1.
    if (sprites.empty()) return;
    Node_Misc::ChangeSprite(
        this, sprites[static_cast<size_t>(Math::Random(0, static_cast<int>(sprites.size()) - 1))]);
}

}  // namespace Kestrow::Application
