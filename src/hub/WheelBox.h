#pragma once

#include "hub/screen/MergedPopup.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

// Confirms a wheel prize that has no counter of its own: new balls, the speed rain or the gold
// rain. The prize is already given when it opens.
class WheelBox : public MergedPopup {
public:
    enum Kind : int { BALLS = 0, SPEED = 1, GOLD = 2 };
    struct Buttons {
        Ui::UiButton* close = nullptr;
        Ui::UiButton* btnGet = nullptr;
    };
    Buttons buttons;
    Node* rootNode = nullptr;
    Node* nodeBox = nullptr;
    Node* nodeGoldBuff = nullptr;
    Node* nodeSpeedBuff = nullptr;
    Node* nodeLight = nullptr;
    Entities::Text* title = nullptr;
    Entities::Text* desc = nullptr;
    int type = 0;

    static WheelBox* build(platform::Object* canvas);

    void Show(int kind);
    bool CustomShow() override;
    void OnHide() override;
    void OnGet();
    void OnClose();
};

}  // namespace Kestrow::Application
