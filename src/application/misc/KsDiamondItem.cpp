/*
 * Prices gold offers in playing time: each pays the income of a fixed span, worked out from the
 * current gold per second.
 */
#include "application/misc/KsDiamondItem.h"

namespace Kestrow::Application::Misc {

void KsDiamondItem::ResetOutput(double s) {
    switch (rewardType) {
        case RewardType::addToTimeX8m:
            // At 10 gold per second this gives 10 * 30 * 60 = 18,000.
            output = s * 30 * 60;
            break;
        case RewardType::addToTimeX30m:
            output = s * 60 * 60;
            break;
        case RewardType::addToTimeX4h:
            output = s * 60 * 60 * 4;
            break;
        case RewardType::addToTimeX24h:
            output = s * 60 * 60 * 24;
            break;
        case RewardType::addToTimeX168h:
            // At the same 10 per second, a week gives 6,048,000.
            output = s * 60 * 60 * 168;
            break;
    }
}

// Each call returns fresh items, whose output stays 0 until ResetOutput runs.
std::vector<KsDiamondItem> KsDiamondItem::DefaultItems() {
    return {
        {200, "addToTimeX8m", RewardType::addToTimeX8m},
        {300, "addToTimeX30m", RewardType::addToTimeX30m},
        {600, "addToTimeX4h", RewardType::addToTimeX4h},
        {1200, "addToTimeX24h", RewardType::addToTimeX24h},
        {2400, "addToTimeX168h", RewardType::addToTimeX168h},
    };
}

}  // namespace Kestrow::Application::Misc
