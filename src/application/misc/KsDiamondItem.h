#pragma once

#include <string>
#include <vector>

namespace Kestrow::Application::Misc {

// One gold-shop offer: diamonds for a span of the hub's current profit.
class KsDiamondItem {
public:
    enum class RewardType : int {
        addToTimeX8m = 0,
        addToTimeX30m = 1,
        addToTimeX4h = 2,
        addToTimeX24h = 3,
        addToTimeX168h = 4,
    };

    KsDiamondItem() = default;
    KsDiamondItem(int price, std::string oid, RewardType rewardType)
        : price(price), oid(std::move(oid)), rewardType(rewardType) {}

    int price = 0;
    std::string oid;
    RewardType rewardType = RewardType::addToTimeX8m;
    double output = 0;  // gold

    // output from the hub's gold per second; the first two offers pay 30 and 60 minutes.
    void ResetOutput(double secondOutput);

    // The five offers of the gold shop, in display order, output 0.
    static std::vector<KsDiamondItem> DefaultItems();
};

}  // namespace Kestrow::Application::Misc
