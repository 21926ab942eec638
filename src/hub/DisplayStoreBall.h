#pragma once

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Misc {
class KsBall;
}
namespace Ui {
class UiBallView;
class UiButton;
}  // namespace Ui

// One ball level in the store: its 3D view, level and name, and the one way to buy it that its
// state allows (gold, diamonds or a video), or a lock.
class DisplayStoreBall : public Node {
public:
    Entities::Text* txtLv = nullptr;
    Entities::Text* txtName = nullptr;
    Ui::UiButton* btnGold = nullptr;
    Entities::Text* txtBuyGold = nullptr;
    Ui::UiButton* btnFree = nullptr;
    Ui::UiButton* btnDiamond = nullptr;
    Entities::Text* txtDiamond = nullptr;
    Node* nodeUnopen = nullptr;
    Ui::UiBallView* imgBall = nullptr;
    Node* nodeDiscount = nullptr;
    Entities::Text* txtDiscount = nullptr;
    Misc::KsBall* item = nullptr;

    // The row "Ball<level>", centred at y below the top of the parent (the list's content).
    static DisplayStoreBall* build(platform::Object* parent, int level, float y);

    void SetItem(Misc::KsBall* ball);
    void OnUpdateData();
    void OnGold();
    void OnDiamond();
    void OnFree();

private:
    bool HasRoom() const;
};

}  // namespace Kestrow::Application
