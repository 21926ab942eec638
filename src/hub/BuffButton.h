#pragma once

#include <string_view>

#include "framework/entities/Button.h"

namespace Kestrow {
class Pool;
}

namespace Kestrow::Application {

class HubSceneController;

// A one-time bonus placed in the hub; tapped, it grants its gift and goes away until the next
// hub start.
class BuffButton : public Entities::Button {
public:
    enum class BuffType : int { AddDiamond = 0, BoosterBuff = 1, GoldBuff = 2, AddGold = 3 };

    HubSceneController* controller = nullptr;
    BuffType buffType = BuffType::AddDiamond;
    Pool* poolAnim = nullptr;
    Pool* poolDesc = nullptr;

    // A bonus button at (x, y) of the hub frame; the scene adds it to buffBtnLst.
    // `caption` (a translation key, or a literal such as "+5") sits on the button's bottom edge.
    static BuffButton* build(platform::Engine& engine, platform::Object* parent, BuffType type, float x,
                             float y, float size = 120, std::string_view caption = {});

    void OnPointerClick() override;
};

}  // namespace Kestrow::Application
