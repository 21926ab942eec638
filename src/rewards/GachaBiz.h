#pragma once

#include <string>
#include <vector>

#include "rewards/GachaItem.h"

namespace Kestrow::Application {

// The card draw's prizes. Made once by the root (Controller::instance->gachaBiz).
class GachaBiz {
public:
    // Chance, in Math::Probably terms, that a won level opens the card draw.
    static constexpr int kOpenChance = 30;

    virtual ~GachaBiz() = default;

    void Reset() {}
    void InitData() {}
    // Three diamond prizes of rising rarity: 50|100, 150|200, 200|250|300.
    std::vector<GachaItem> GenGacha();
    bool NeedShowGacha() const { return true; }
    // The run's win flow, once no bonus ball went to the hub: opens the draw from level 2 on, in
    // 30 of 101 cases. `level` is the level after the win was counted.
    bool ShouldOpenAfterWin(int level) const;
    // The card's rarity word in the player's language; empty for an unknown weight.
    static std::string RarityWord(int weight);
};

}  // namespace Kestrow::Application
