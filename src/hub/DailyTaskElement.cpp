/*
 * Builds one row of the task popup and keeps it in step with the task it points at. The layout
 * comes first and the row component is then handed its parts, so a row shows nothing of a task
 * until SetItem gives it one. Redraws read the task afresh and pick either the claim button or the
 * grey panel. A tap goes to the task rules, which decide and pay; the row then reports to its
 * popup, which handles the flying reward, the mission list and the badges.
 */
#include "hub/DailyTaskElement.h"

#include <string>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/KsDailyTask.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
#include "framework/Node_Misc.h"
#include "framework/entities/Text.h"
#include "hub/DailyTask.h"
#include "hub/HubShow.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

using namespace Ui;
using Misc::CurrencyType;
using Misc::KsDailyTask;

namespace {
// The claim button, the grey panel shown in its place until the task can be claimed, and the
// label of both: one place, so that the two read alike and long words still fit.
constexpr platform::Vec2 kClaimPosition{-140, -42};
// Centred 140 from the right edge, the button spans 265 to 15 from it. In a row 880 wide its left
// side lies at 615, just clear of the texts, which end at 610.
constexpr platform::Vec2 kClaimSize{250, 100};
constexpr Place kClaimLabel{{0.5f, 0.5f}, {0, 6}, {236, 60}};
}  // namespace

// Places are relative to an anchor on the row: x 0.0 is its left edge, 1.0 its right and 0.5 its
// middle. The row keeps the popup pointer without owning it, and item stays null here.
DailyTaskElement* DailyTaskElement::build(platform::Object* parent, DailyTask* popup) {
    platform::Object* o = UiFactory::MakeRect(parent, "Task", {{0.5f, 0.5f}, {0, 0}, {kWidth, kHeight}});
    UiFactory::MakePanel(o, {.name = "Back",
                             .sprite = UiStyle::panelInner,
                             .blocksTouches = false,
                             .place = {{0.5f, 0.5f}, {0, 0}, {kWidth, kHeight}}});
    UiFactory::MakePanel(o, {.name = "IconBack",
                             .sprite = UiStyle::panel,
                             .blocksTouches = false,
                             .place = {{0.0f, 0.5f}, {100, 0}, {160, 160}}});
    Node* icon = UiFactory::MakeIcon(o, {.name = "Icon", .place = {{0.0f, 0.5f}, {100, 0}, {128, 128}}});
    Entities::Text* name = UiFactory::MakeLabel(o, {.name = "Name",
                                                    .size = TextSize::Body,
                                                    .align = platform::TextAlign::Left,
                                                    .place = {{0.0f, 0.5f}, {405, 60}, {410, 76}}});
    Entities::Text* desc = UiFactory::MakeLabel(o, {.name = "Desc",
                                                    .size = TextSize::Caption,
                                                    .color = UiStyle::inkSoft,
                                                    .align = platform::TextAlign::Left,
                                                    .place = {{0.0f, 0.5f}, {405, 8}, {410, 48}}});
    UiProgressBar* bar =
        UiFactory::MakeProgress(o, {.name = "Progress", .place = {{0.0f, 0.5f}, {405, -58}, {410, 46}}});
    // The count is a child of the bar, so it moves with it and is drawn over the fill, which is
    // why it is white with an outline.
    Entities::Text* count =
        UiFactory::MakeLabel(&bar->object(), {.name = "Count",
                                              .size = TextSize::Caption,
                                              .color = UiStyle::white,
                                              .outline = true,
                                              .place = {{0.5f, 0.5f}, {0, 0}, {400, 44}}});
    // The reward: its amount over the claim button.
    Node* coin = UiFactory::MakeIcon(
        o, {.name = "Coin", .sprite = UiStyle::coin, .place = {{1.0f, 0.5f}, {-200, 58}, {60, 60}}});
    // Coin and diamond share one spot; OnUpdateData shows one and hides the other by the award
    // type.
    Node* diamond = UiFactory::MakeIcon(
        o, {.name = "Diamond", .sprite = UiStyle::diamond, .place = {{1.0f, 0.5f}, {-200, 58}, {60, 60}}});
    Entities::Text* gold = UiFactory::MakeLabel(o, {.name = "Amount",
                                                    .size = TextSize::Body,
                                                    .align = platform::TextAlign::Left,
                                                    .place = {{1.0f, 0.5f}, {-88, 58}, {150, 56}}});
    Node* unopen = UiFactory::MakePanel(o, {.name = "Unopen",
                                            .sprite = UiStyle::buttonGrey,
                                            .blocksTouches = false,
                                            .place = {{1.0f, 0.5f}, kClaimPosition, kClaimSize}});
    Entities::Text* unopenText =
        UiFactory::MakeLabel(&unopen->object(), {.name = "Label",
                                                 .size = TextSize::Button,
                                                 .color = UiStyle::white,
                                                 .place = kClaimLabel});
    // The component has to exist before the claim button is made, because the button's click
    // handler keeps its address.
    auto& e = o->addComponent<DailyTaskElement>();
    e.CacheComponents();
    e.popup = popup;
    UiButton* get = UiFactory::MakeButton(o, {.name = "Get",
                                              .sprite = UiStyle::buttonGreen,
                                              .text = I18NManager::Key("RECEIVE"),
                                              .localize = true,
                                              .place = {{1.0f, 0.5f}, kClaimPosition, kClaimSize},
                                              .onClick = [p = &e] { p->OnDiamond(); }});
    // MakeButton places its label its own way, so position and size are overwritten with those of
    // the grey panel's label. Otherwise the word would jump when one replaces the other.
    if (get->label) {
        if (auto* rt = get->label->object().getComponent<platform::RectTransform>()) {
            rt->anchoredPosition = kClaimLabel.position;
            rt->sizeDelta = kClaimLabel.size;
        }
    }
    e.icon = icon;
    e.txtName = name;
    e.txtDesc = desc;
    e.progress = bar;
    e.txtProgress = count;
    e.nodeCoin = coin;
    e.nodeDiamond = diamond;
    e.txtGold = gold;
    e.nodeUnopen = unopen;
    e.txtUnopen = unopenText;
    e.btnGet = get;
    e.txtGet = get->label;
    return &e;
}

// The row keeps the pointer and reads through it later, so the task must outlive the row's use of
// it. With null the old texts stay on screen, but a tap does nothing.
void DailyTaskElement::SetItem(KsDailyTask* task) {
    item = task;
    OnUpdateData();
}

// Safe to call again at any time: it rebuilds the texts, the bar, the icons and the claim state
// from the task alone and changes nothing in the task.
void DailyTaskElement::OnUpdateData() {
    if (!item) return;
    const KsDailyTask& t = *item;
    if (txtDesc) txtDesc->SetText(t.taskDesc);
    if (txtName) txtName->SetText(t.taskName);
    if (txtProgress) txtProgress->SetText(std::to_string(t.completeNum) + "/" + std::to_string(t.needNum));
    // The count is not clamped (a game task may run past its target); the bar fills to the end.
    if (progress)
        progress->SetValue(t.needNum > 0 ? static_cast<float>(t.completeNum) / static_cast<float>(t.needNum)
                                         : 1.0f);
    // Any award other than diamonds is shown with the coin.
    const bool diamond = t.awardType == CurrencyType::DIAMOND;
    HubShow::Set(nodeDiamond, diamond);
    HubShow::Set(nodeCoin, !diamond);
    if (txtGold) txtGold->SetText(std::to_string(t.awardNum));
    if (icon) Node_Misc::ChangeSprite(icon, "Tasks/" + t.missionIcon);
    // The same test guards OnDiamond, so the button is offered exactly when a tap would pass that
    // check.
    const bool claimable = DailyTaskBiz::CanClaim(t);
    HubShow::Set(nodeUnopen, !claimable);
    HubShow::Set(btnGet, claimable);
    // State 2 is the claimed one. An unfinished task also shows the grey panel but still reads
    // RECEIVE, so the word tells the two apart. Both labels are set, whichever is visible.
    const std::string& label = I18NManager::Instance().GetValue(t.state == 2 ? "RECEIVED" : "RECEIVE");
    if (btnGet) btnGet->SetLabel(label);
    if (txtUnopen) txtUnopen->SetText(label);
}

// The test is repeated here because the task may have changed since the row was last drawn.
void DailyTaskElement::OnDiamond() {
    if (!item || !DailyTaskBiz::CanClaim(*item)) return;
    Controller* root = Controller::instance;
    if (!root || !root->taskBiz) return;
    KsDailyTask& task = *item;
    // Read before the claim, since ClaimTask gets the task by reference and may alter it; the
    // flying reward must match what was claimed.
    const CurrencyType award = task.awardType;
    const DailyTaskBiz::Claim claim = root->taskBiz->ClaimTask(task);
    if (claim == DailyTaskBiz::Claim::NONE) return;
    if (popup) popup->OnClaimed(this, award);
    // The claim affected the mission list as a whole, so the popup redoes its rows. This row is
    // left alone afterwards, as it may by then stand for another task.
    if (claim == DailyTaskBiz::Claim::MISSION_LIST) {
        if (popup) popup->UpdateMissionList();
        return;
    }
    // Redrawn first, so the row already shows its new state when the popup works out its badges.
    OnUpdateData();
    if (popup) popup->RefreshBadges();
}

}  // namespace Kestrow::Application
