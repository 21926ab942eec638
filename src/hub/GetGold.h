#pragma once

#include "hub/GiftPopup.h"

namespace Kestrow::Application {

// The hamster's free gold: take it, or five times as much after a video.
class GetGold : public GiftPopup {
public:
    double num = 0;

    static GetGold* build(platform::Engine& engine, platform::Object* parent);
    void Show(double num);
    void Collect();
    void Video();

protected:
    void OnOpened() override;
};

}  // namespace Kestrow::Application
