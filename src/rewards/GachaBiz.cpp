/*
 * Builds the three prizes of a card draw, decides by chance whether a won level opens one, and
 * turns a prize's weight into its translated rarity word.
 */
#include "rewards/GachaBiz.h"

#include "application/I18NManager.h"
#include "framework/Math.h"

namespace Kestrow::Application {

std::vector<GachaItem> GachaBiz::GenGacha() {
    auto prize = [](int weight, int num) {
        GachaItem item;
        item.type = GachaItem::Type::CURRENCY;
        item.weight = weight;
        item.num = num;
        return item;
    };
    std::vector<GachaItem> items;
    items.reserve(3);
    items.push_back(prize(0, 50 * Math::Random(1, 2)));
    items.push_back(prize(1, 50 * Math::Random(3, 4)));
    // Can come out as 200, just like the prize before it, so rarity is told by the weight and not
    // by the amount.
    items.push_back(prize(2, 50 * Math::Random(4, 6)));
    return items;
}

bool GachaBiz::ShouldOpenAfterWin(int level) const {
    // The level test comes first, so no random number is used up at level 1 or below.
    return level > 1 && Math::Probably(kOpenChance);
}

std::string GachaBiz::RarityWord(int weight) {
    switch (weight) {
        case 2:
            return I18NManager::Instance().GetValue("legendary");
        case 1:
            return I18NManager::Instance().GetValue("excellent");
        case 0:
            return I18NManager::Instance().GetValue("ordinary");
        default:
            return {};
    }
}

}  // namespace Kestrow::Application
