/*
 * Runs the hub's side menu: a column of buttons waiting beyond the left edge, slid in by the MORE
 * button and out by the same button or a tap elsewhere. The whole menu node moves, while the
 * invisible catcher for outside taps hangs on the screen and stays put. Creation decides which
 * buttons are offered, closes the gaps between them and sets the red dots. The dot on MORE follows
 * one shared flag, raised when something waits and cleared on opening. The buttons themselves just
 * pass control to popups, callbacks or the ads manager.
 */
#include "hub/DisplayMore.h"

#include <string_view>
#include <utility>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "hub/DiamondShopBiz.h"
#include "hub/HubPopups.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/SettingUp.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;
using Misc::KsConfig;

namespace {

// A round icon button with a short caption under it.
constexpr float kCaptionSize = 24;

// The icon takes about two thirds of the button's width: 100 gives 66. The caption is a child hung
// below the button's bottom edge, so it follows when Relayout moves the button.
UiButton* MenuButton(platform::Object* parent, const char* name, const char* sprite, const char* icon,
                     Place place, std::string_view captionKey, float captionWidth,
                     std::function<void()> onClick) {
    UiButton* b = UiFactory::MakeButton(parent, {.name = name,
                                                 .sprite = sprite,
                                                 .icon = icon,
                                                 .iconSize = place.size.x * 0.66f,
                                                 .place = place,
                                                 .onClick = std::move(onClick)});
    // The column is no wider than its slide: a caption wraps onto two lines rather than leave
    // the screen.
    Entities::Text* caption =
        UiFactory::MakeLabel(&b->object(), {.name = "Caption",
                                            .text = captionKey,
                                            .localize = true,
                                            .size = TextSize::Caption,
                                            .color = UiStyle::white,
                                            .outline = true,
                                            .place = {{0.5f, 0.0f}, {0, -32}, {captionWidth, 60}}});
    // Overrides the size that the Caption style gave the label, for these buttons alone.
    if (caption->components.text) caption->components.text->fontSize = kCaptionSize;
    return b;
}

}  // namespace

// The layout is copied into the menu because Relayout and the slides need it long after this call.
DisplayMore* DisplayMore::build(platform::Object* screen, const Layout& l) {
    // The catcher lies under the menu and over the rest of the screen.
    UiButton* hide = UiFactory::MakeButton(
        screen, {.name = "SideMenuHide", .sprite = "", .place = {{0.5f, 0.5f}, {}, {10, 10}}});
    // Replaces the 10 by 10 placeholder size with the full screen.
    hide->object().getComponent<platform::RectTransform>()->stretch();
    if (auto* img = hide->object().getComponent<platform::Image>()) img->color = platform::Color{0, 0, 0, 0};
    hide->buttonScale = {};  // a catcher neither bounces nor clicks
    hide->buttonAudio.onPointerClick = nullptr;
    // The catcher must be absent while the menu is closed, or it would swallow taps meant for the
    // hub; OnShowButton creates it.
    hide->autocreate = false;

    // Made after the catcher so that it lies above it and its buttons get their taps first.
    Node* group = UiFactory::MakeStretch(screen, "DisplayMore");
    platform::Object* o = &group->object();
    auto& m = o->addComponent<DisplayMore>();
    m.CacheComponents();
    m.autocreate = true;
    m.layout_ = l;
    m.buttons.btnHide = hide;
    hide->AddClick([&m] { m.Close(); });

    // The column, just outside the left edge until the menu slides out.
    const float height = 2 * (l.panelTop - l.top);  // Relayout fits it to the shown buttons
    // A centre at half the slide beyond the edge and a width of one slide put the column's right
    // side exactly on the screen edge. Moving the menu by one slide then brings it fully into
    // view.
    m.column_ = UiFactory::MakePanel(
        o, {.name = "Column",
            .sprite = UiStyle::panelDark,
            .color = platform::Color{1, 1, 1, 0.95f},
            .place = {{0.0f, 0.5f}, {-l.slide / 2, l.panelTop - height / 2}, {l.slide, height}}});
    // Starting places with no gaps; Relayout moves buttons up when some are not offered.
    auto at = [&l](int row) {
        return Place{
            {0.0f, 0.5f}, {-l.slide / 2, l.top - l.step * static_cast<float>(row)}, {l.button, l.button}};
    };
    m.buttons.btnSetting = MenuButton(o, "Setting", UiStyle::buttonBlue, "UI/gear", at(0),
                                      I18NManager::Key("SETTINGS"), l.slide - 2, [&m] { m.OnSetting(); });
    m.buttons.btnSignIn =
        MenuButton(o, "CheckIn", UiStyle::buttonOrange, "UI/calendar", at(1),
                   I18NManager::Key("DAILY CHECK-IN"), l.slide - 2, [&m] { m.OnCheckIn(); });
    m.buttons.btnTask = MenuButton(o, "Task", UiStyle::buttonGreen, "UI/tasks", at(2),
                                   I18NManager::Key("DAILY TASKS"), l.slide - 2, [&m] { m.OnTask(); });
    m.buttons.btnBuyGold = MenuButton(o, "BuyGold", UiStyle::buttonGreen, UiStyle::coin, at(3),
                                      I18NManager::Key("GOLD SHOP"), l.slide - 2, [&m] { m.OnBuyGold(); });
    m.buttons.btnRate = MenuButton(o, "Rate", UiStyle::buttonOrange, "UI/star", at(4),
                                   I18NManager::Key("RATE US"), l.slide - 2, [&m] { m.OnRate(); });
    m.buttons.btnRank = MenuButton(o, "Rank", UiStyle::buttonPurple, "UI/trophy", at(5),
                                   I18NManager::Key("RANK"), l.slide - 2, [&m] { m.OnRank(); });
    // Also a child of the menu, so it travels along with the slide.
    m.buttons.btnShow = MenuButton(o, "More", UiStyle::buttonBlue, "UI/gear",
                                   {{0.5f, 0.5f}, l.show, {l.showSize, l.showSize}}, I18NManager::Key("MORE"),
                                   l.showSize + 60, [&m] { m.OnShowButton(); });
    auto dot = [](UiButton* b) {
        return UiFactory::MakeBadge(&b->object(), {.name = "RedDot", .count = -1});
    };
    m.nodeRedMore = dot(m.buttons.btnShow);
    m.nodeRedSignin = dot(m.buttons.btnSignIn);
    m.nodeRedTask = dot(m.buttons.btnTask);
    m.nodeBuyGoldTip = dot(m.buttons.btnBuyGold);
    return &m;
}

// The one way dots are shown or hidden here. The count is set back to the value build used before
// the dot appears, and a null badge is ignored.
void DisplayMore::ShowBadge(UiBadge* badge, bool shown) {
    if (!badge) return;
    if (shown) {
        badge->SetCount(-1);
        badge->Create(true);
    } else {
        badge->Destroy(true);
    }
}

void DisplayMore::RefreshMenuBadge() {
    ShowBadge(nodeRedMore, hasTip);
}

// Brings the menu to its closed state and works out everything from the current game data. The
// flag is cleared first, because ShowBuyGoldButton below may already raise it.
void DisplayMore::OnCreate() {
    isShow = false;
    hasTip = false;
    // A slide still running would go on moving the menu away from the position set next.
    StopTweens(false);
    Node_Position::SetPosition(this, 0.0f, 0.0f, 0.0f);
    if (buttons.btnHide) buttons.btnHide->Destroy(true);
    // A manager set on the menu wins over the global one.
    ParkingManager* mgr = parkingMgr ? parkingMgr : ParkingManager::Instance;
    const bool ready = mgr && mgr->data;
    if (ready && mgr->Data().playerLevel >= KsConfig::OpenTimeItemLevel) {
        ShowBuyGoldButton();
    } else if (buttons.btnBuyGold) {
        // Relayout reads this flag, not the button, so it must be lowered for the row to close up.
        buyGoldShown_ = false;
        buttons.btnBuyGold->Destroy(true);
    }
    // A button whose popup is not in the game yet is not offered.
    for (auto [button, open] :
         {std::pair{buttons.btnSignIn, &openCheckIn}, std::pair{buttons.btnTask, &openTasks}}) {
        if (!button) continue;
        // An empty callback means there is no popup to open.
        if (*open) {
            button->Create(true);
        } else {
            button->Destroy(true);
        }
    }
    Relayout();
    const bool signIn = openCheckIn && ready && !mgr->HasTodyCheckIn();
    ShowBadge(nodeRedSignin, signIn);
    const bool task = openTasks && ready && mgr->notifyTask;
    ShowBadge(nodeRedTask, task);
    // Added to the flag rather than assigned, so a gold shop tip found above is kept.
    hasTip = hasTip || signIn || task;
    RefreshMenuBadge();
}

// Also works outside creation, so it does its own layout and refreshes the dot on MORE. The tip
// lasts until the free gold is used.
void DisplayMore::ShowBuyGoldButton() {
    if (!buttons.btnBuyGold) return;
    buttons.btnBuyGold->Create(true);
    buyGoldShown_ = true;
    Relayout();
    ParkingManager* mgr = parkingMgr ? parkingMgr : ParkingManager::Instance;
    const bool tip = mgr && mgr->diamondShopBiz && !mgr->diamondShopBiz->HasUseFreeGold();
    ShowBadge(nodeBuyGoldTip, tip);
    if (tip) hasTip = true;
    RefreshMenuBadge();
}

void DisplayMore::Relayout() {
    // The buttons may not have been shown yet on the menu's own creation: what is offered decides.
    const std::pair<UiButton*, bool> column[] = {{buttons.btnSetting, true},
                                                 {buttons.btnSignIn, bool(openCheckIn)},
                                                 {buttons.btnTask, bool(openTasks)},
                                                 {buttons.btnBuyGold, buyGoldShown_},
                                                 {buttons.btnRate, true},
                                                 {buttons.btnRank, true}};
    // Counts offered buttons only. Without check-in, for example, the tasks button moves up to row
    // 1 and the others follow.
    int row = 0;
    for (auto [b, offered] : column) {
        if (!b || !offered) continue;
        if (auto* rt = b->object().getComponent<platform::RectTransform>())
            rt->anchoredPosition = {-layout_.slide / 2, layout_.top - layout_.step * static_cast<float>(row)};
        ++row;
    }
    auto* rt = column_ ? column_->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rt || row == 0) return;
    // With a top of 300, a step of 100, a panel top of 360, 90 below and 4 rows, the bottom is 300
    // - 300 - 90 = -90. The panel is then 450 high with its centre at 135.
    const float bottom = layout_.top - layout_.step * static_cast<float>(row - 1) - layout_.panelBelow;
    rt->sizeDelta = {layout_.slide, layout_.panelTop - bottom};
    rt->anchoredPosition = {-layout_.slide / 2, (layout_.panelTop + bottom) / 2};
}

// With the menu open the dot on the task button is visible by itself, so MORE is not marked.
// Hiding the task dot leaves the flag alone, since another button may have raised it.
void DisplayMore::ShowTaskBadge(bool shown) {
    shown = shown && openTasks;
    ShowBadge(nodeRedTask, shown);
    if (shown && !isShow) hasTip = true;
    RefreshMenuBadge();
}

// Stops the slide in progress first, so a quick open and close leaves one movement, which starts
// from wherever the menu is. An x of 0 is closed, one slide is open.
void DisplayMore::SlideTo(float x, std::function<void()> done) {
    StopTweens(false);
    Sequence(
        {Tweener_Move::Move(this, layout_.time, x, 0.0f, 0.0f), Tweener_Misc::Finish(this, std::move(done))});
}

// Opening counts as having seen the tips, so the flag is cleared, while the dots on the single
// buttons remain.
void DisplayMore::OnShowButton() {
    if (isShow) return Close();
    isShow = true;
    hasTip = false;
    RefreshMenuBadge();
    if (buttons.btnHide) buttons.btnHide->Create(true);
    SlideTo(layout_.slide, nullptr);
}

// The state flips at once, so a tap on MORE during the slide opens the menu again.
void DisplayMore::Close() {
    isShow = false;
    SlideTo(0.0f, [this] {
        // The catcher stays until the slide ends. The state is checked again because the menu may
        // have been reopened meanwhile and then still needs it.
        if (!isShow && buttons.btnHide) buttons.btnHide->Destroy(true);
    });
}

void DisplayMore::OnSetting() {
    if (controller && controller->popups.settingUp) controller->popups.settingUp->Show();
}

// The dot goes on the tap, whether or not the player then checks in; the next creation of the menu
// works it out anew.
void DisplayMore::OnCheckIn() {
    ShowBadge(nodeRedSignin, false);
    ShowBadge(nodeRedMore, false);
    if (openCheckIn) openCheckIn();
}

void DisplayMore::OnTask() {
    ShowBadge(nodeRedTask, false);
    ShowBadge(nodeRedMore, false);
    if (openTasks) openTasks();
}

// The popup is reached through the manager, so without one the tap just clears the dots.
void DisplayMore::OnBuyGold() {
    ShowBadge(nodeBuyGoldTip, false);
    ShowBadge(nodeRedMore, false);
    ParkingManager* mgr = parkingMgr ? parkingMgr : ParkingManager::Instance;
    if (mgr && mgr->popups) mgr->popups->ShowBuyGold();
}

void DisplayMore::OnRate() {
    if (Controller::instance && Controller::instance->adsManager) Controller::instance->adsManager->Rate();
}

void DisplayMore::OnRank() {
    if (Controller::instance && Controller::instance->adsManager)
        Controller::instance->adsManager->ShowLeaderboard();
}

// Leaves the menu closed, so it does not reappear half open. The catcher has to be removed by hand
// because it belongs to the screen, not to this node.
void DisplayMore::OnDestroy() {
    StopTweens(false);
    isShow = false;
    Node_Position::SetPosition(this, 0.0f, 0.0f, 0.0f);
    for (UiBadge* b : {nodeRedMore, nodeRedSignin, nodeRedTask, nodeBuyGoldTip}) ShowBadge(b, false);
    if (buttons.btnHide) buttons.btnHide->Destroy(true);
    if (buttons.btnBuyGold) buttons.btnBuyGold->Destroy(true);
}

}  // namespace Kestrow::Application
