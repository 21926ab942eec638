#pragma once

#include <string>
#include <vector>

#include "rewards/GachaItem.h"

namespace Kestrow::Application {

class GachaBiz;

// The prize flow of one card draw, without its widgets: the shuffled prizes, the popup's state
// and the payouts. The popup asks for the rewarded video before it calls Pick().
//   0 shown -> 1 dealing -> 2 first pick -> 3 first prize -> 4 second pick -> 5 second prize
class GachaDraw {
public:
    // The draw's prizes; the popup's gachaItems and showItems are this one list.
    std::vector<GachaItem> gachaItems;
    int curState = 0;
    GachaItem selItem;  // the prize just won

    // New shuffled prizes, state 0.
    void Start(GachaBiz& biz);
    // r = Math::Random(0, 100): up to 24 swaps the first two, up to 49 reverses all three, up to
    // 74 swaps the last two, else keeps the order.
    static void Shuffle(std::vector<GachaItem>& items);

    // 0 -> 1 (cards gathered and dealt) and 1 -> 2 (deal done); false in any other state.
    bool Deal();
    bool DealDone();
    // A card was won: in state 2 the first prize, in state 4 the second, paid at once. Null in
    // other states (nothing paid).
    const GachaItem* Pick();
    // Tap on the first prize: 3 -> 4, the other prizes are shown. False in other states.
    bool Reveal();
    // The second prize was taken; the popup closes.
    bool Done() const { return curState == 5; }

    // Takes the first prize out of the list.
    GachaItem GachaFirst();
    // One of the two left, first with chance 50/101; it stays in the list.
    GachaItem GachaSecond();
    // Pays selItem (diamonds) and saves the hub record; ball prizes pay nothing.
    void AddCurGachaItem();
    // "Congratulations on getting: Diamond {num}" for selItem; empty for a ball prize.
    std::string PrizeText() const;
};

}  // namespace Kestrow::Application
