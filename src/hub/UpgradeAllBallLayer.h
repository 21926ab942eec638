#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application {

// The offer to lift every parked ball one level for a video.
class UpgradeAllBallLayer : public HubPopup {
public:
    struct Buttons {
        Entities::Button* btnFree = nullptr;
    };
    bool hasAd = false;
    Buttons buttons;

    static UpgradeAllBallLayer* build(platform::Engine& engine, platform::Object* parent);

    void Video();

protected:
    void OnOpened() override;

private:
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
