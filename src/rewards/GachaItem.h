#pragma once

namespace Kestrow::Application {

// One prize of the card draw.
struct GachaItem {
    // Stored as ints; values only ever appended.
    enum class Type : int { CURRENCY = 0, BALL = 1 };

    Type type = Type::CURRENCY;
    int index = 0;
    int num = 0;     // diamonds
    int weight = 0;  // rarity: 0 ordinary, 1 excellent, 2 legendary
    bool opend = false;
};

}  // namespace Kestrow::Application
