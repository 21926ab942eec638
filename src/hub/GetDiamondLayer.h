#pragma once

#include "hub/GiftPopup.h"

namespace Kestrow::Application {

class CurrencyPromotion;

// The hamster's diamonds for a video: the diamond reward popup pays them; closing gives nothing.
class GetDiamondLayer : public GiftPopup {
public:
    int num = 0;
    CurrencyPromotion* promotion = nullptr;  // the hub's diamond reward popup

    static GetDiamondLayer* build(platform::Engine& engine, platform::Object* parent);
    void Show(int num);
    void Video();

protected:
    void OnOpened() override;
};

}  // namespace Kestrow::Application
