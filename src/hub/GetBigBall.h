#pragma once

#include "hub/BallOfferPopup.h"

namespace Kestrow::Application {

// The hamster's big ball: a ball above the usual ones for a video. While it is open no timed
// gift box falls.
class GetBigBall : public BallOfferPopup {
public:
    Node* imgLight = nullptr;

    static GetBigBall* build(platform::Engine& engine, platform::Object* parent);
    void Show(Misc::KsBall* ballTarget);

protected:
    void OnOpened() override;
    void OnHide() override;
    void Grant() override;
    int VideoReason() const override;
};

}  // namespace Kestrow::Application
