#pragma once

#include <array>

#include "hub/HubPopup.h"

namespace Kestrow::Application {

class DisplayBuyGoldItem;

// The gold shop: five rows of gold worth a span of the current profit, for diamonds.
class BuyGoldLayer : public HubPopup {
public:
    std::array<DisplayBuyGoldItem*, 5> items{};

    static BuyGoldLayer* build(platform::Engine& engine, platform::Object* parent);

protected:
    void OnOpened() override;
};

}  // namespace Kestrow::Application
