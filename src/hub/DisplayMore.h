#pragma once

#include <functional>

#include "framework/Node.h"
#include "platform/math/Vec2.h"

namespace platform {
class Object;
}

namespace Kestrow::Application::Ui {
class UiButton;
class UiBadge;
}  // namespace Kestrow::Application::Ui

namespace Kestrow::Application {

class MergedController;
class ParkingManager;

// The hub's side menu: the menu button slides a column of buttons in from the left edge
// (settings, check-in, tasks, gold shop, rate, rank), with red dots for what waits. A tap
// anywhere else, or the menu button again, slides it back.
class DisplayMore : public Node {
public:
    struct Buttons {
        Ui::UiButton* btnShow = nullptr;  // the menu button
        Ui::UiButton* btnSetting = nullptr;
        Ui::UiButton* btnSignIn = nullptr;
        Ui::UiButton* btnTask = nullptr;
        Ui::UiButton* btnBuyGold = nullptr;
        Ui::UiButton* btnRate = nullptr;
        Ui::UiButton* btnRank = nullptr;
        Ui::UiButton* btnHide = nullptr;  // full-screen catcher while the menu is out
    };
    struct Layout {
        platform::Vec2 show{-430, 730};  // the menu button, from the screen centre
        float showSize = 128;
        float slide = 155;       // how far the menu moves out
        float top = 600;         // the column's first button
        float step = 168;        // between buttons, room for a caption of two lines
        float button = 100;      // the column's buttons
        float panelTop = 680;    // the column's backing, from above its first button
        float panelBelow = 130;  // to below its last button's caption
        double time = 0.5;
    };

    MergedController* controller = nullptr;
    ParkingManager* parkingMgr = nullptr;
    Buttons buttons;
    Ui::UiBadge* nodeRedMore = nullptr;
    Ui::UiBadge* nodeRedSignin = nullptr;
    Ui::UiBadge* nodeRedTask = nullptr;
    Ui::UiBadge* nodeBuyGoldTip = nullptr;
    bool isShow = false;
    bool hasTip = false;
    // The check-in and task popups; a button without its popup is not shown.
    std::function<void()> openCheckIn;
    std::function<void()> openTasks;

    // The menu under the hub screen `screen`, with its catcher behind it.
    static DisplayMore* build(platform::Object* screen, const Layout& layout);

    void OnShowButton();
    void Close();
    void OnSetting();
    void OnCheckIn();
    void OnTask();
    void OnBuyGold();
    void OnRate();
    void OnRank();
    // From player level 10: the gold-shop button, with its tip while the free gold is unused.
    void ShowBuyGoldButton();
    // The task dot, and the menu's own dot with it, as the tasks change.
    void ShowTaskBadge(bool shown);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SlideTo(float x, std::function<void()> done);
    void ShowBadge(Ui::UiBadge* badge, bool shown);
    void RefreshMenuBadge();
    // Packs the shown buttons of the column from the top and fits its backing to them.
    void Relayout();
    Layout layout_;
    Node* column_ = nullptr;
    bool buyGoldShown_ = false;
};

}  // namespace Kestrow::Application
