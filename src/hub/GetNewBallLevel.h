#pragma once

#include "hub/BallOfferPopup.h"

namespace Kestrow::Application {

class ParkingPlace;

// After some new ball levels: the freshly merged ball can become a higher level for a video.
class GetNewBallLevel : public BallOfferPopup {
public:
    ParkingPlace* place = nullptr;

    static GetNewBallLevel* build(platform::Engine& engine, platform::Object* parent);
    void Show(ParkingPlace* place, Misc::KsBall* ballOriginal, Misc::KsBall* ballTarget);

protected:
    void Grant() override;
    int VideoReason() const override;
};

}  // namespace Kestrow::Application
