#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/GameDataModel.h"

namespace Kestrow::Application::Save {

// Range checks of a record read from disk: every value a damaged or foreign file may hold is
// mended to the nearest sane one, and each mend is described. The bounds leave room above any
// value the game reaches, so that a legitimate record is never changed.
class GameDataCheck {
public:
    static constexpr double kMaxGold = 1e300;      // far above any economy, still finite after adds
    static constexpr int kMaxCount = 1'000'000'000;  // counters and currencies: half of INT_MAX
    static constexpr int kMaxBuys = 1'000'000;       // buys of one ball level
    static constexpr int kMaxBallLevel = 50;
    static constexpr int kMaxPlayerLevel = 1000;
    static constexpr int kMaxBoosterLevel = 8;
    static constexpr int kMaxCheckInDay = 7;
    static constexpr float kMaxFlyBuffCountdown = 86400;

    // Mends `d` in place; `now` is the current game time, for a last save time in the future.
    // Returns one line per mended value (empty when the record was sound).
    static std::vector<std::string> Mend(GameDataModel& d, int64_t now);

    static bool ValidUtf8(std::string_view s);
};

}  // namespace Kestrow::Application::Save
