#pragma once

#include "hub/BallOfferPopup.h"

namespace Kestrow::Application {

// The upgrade offer on the main buy button: a better ball than the one about to be bought, free
// for a video. Closing buys nothing, not even the original ball.
class NewBallUpgrade : public BallOfferPopup {
public:
    static NewBallUpgrade* build(platform::Engine& engine, platform::Object* parent);
    void Show(Misc::KsBall* ballOriginal, Misc::KsBall* ballTarget);

protected:
    void Grant() override;
    int VideoReason() const override;
};

}  // namespace Kestrow::Application
