#pragma once

#include "hub/GiftPopup.h"

namespace Kestrow::Application {

// The hamster's gold for a video: ten times the shown amount after the video; closing gives
// nothing.
class GetGoldVideoLayer : public GiftPopup {
public:
    double num = 0;

    static GetGoldVideoLayer* build(platform::Engine& engine, platform::Object* parent);
    void Show(double num);
    void Video();

protected:
    void OnOpened() override;
};

}  // namespace Kestrow::Application
