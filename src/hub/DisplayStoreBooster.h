#pragma once

#include <functional>

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Misc {
class KsBooster;
}
namespace Ui {
class UiButton;
}

// One permanent booster in the store: its card, name, effect and, for the next one on sale, its
// diamond price; bought and later ones show a lock.
class DisplayStoreBooster : public Node {
public:
    static constexpr const char* spSpeed = "UI/boost";
    static constexpr const char* spMoney = "UI/coin";
    static constexpr const char* spDiscount = "UI/shop";

    Entities::Text* txtName = nullptr;
    Entities::Text* txtDesc = nullptr;
    Entities::Text* txtBooster = nullptr;
    Ui::UiButton* btnDiamond = nullptr;
    Entities::Text* txtDiamond = nullptr;
    Node* nodeUnopen = nullptr;
    Entities::Text* txtUnopen = nullptr;
    Node* nodeCard = nullptr;
    Misc::KsBooster* item = nullptr;
    // After a buy: the store rebinds its rows (the hub reorders its list).
    std::function<void()> onBought;

    // The row "Booster<index>" (its place in the list), centred at y below the parent's top.
    static DisplayStoreBooster* build(platform::Object* parent, int index, float y);

    void SetItem(Misc::KsBooster* booster);
    void OnUpdateData();
    void OnDiamond();
};

}  // namespace Kestrow::Application
