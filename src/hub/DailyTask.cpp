/*
 * Shows the daily tasks and the achievements on two tabbed pages and keeps the marks for waiting
 * rewards up to date. OnContent builds the rows once, bound to tasks owned by KsConfig and
 * DailyTaskBiz; later refreshes go through those same rows. Opening and each tab change end in
 * OnUpdateData, which renews the game task, then the rows, then the badges. The achievement page
 * scrolls, and CullRows decides which of its rows are visible. AnyToClaim answers the same
 * question from the task data, without needing the popup.
 */
#include "hub/DailyTask.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/DisplayCurrency.h"
#include "application/misc/KsDailyTask.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/entities/Text.h"
#include "hub/DailyTaskElement.h"
#include "hub/HubShow.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/TaskScrollView.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

using namespace Ui;
using Misc::KsConfig;
using Misc::KsDailyTask;

namespace {
constexpr platform::Vec2 kPanelSize{960, 1560};
constexpr platform::Vec2 kSectionSize{900, 1180};
constexpr float kSectionY = -150;
constexpr float kDailyContentY = -60;  // centres the three daily rows on their page
constexpr float kTabY = -215;          // from the panel's top
constexpr float kRowMargin = 120;      // first and last rows inside the scrolled page

// Null when there is no controller or it has no task rules; callers then leave out the game task.
DailyTaskBiz* biz() {
    return Controller::instance ? Controller::instance->taskBiz : nullptr;
}
}  // namespace

DailyTask* DailyTask::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<DailyTask>(canvas, "DailyTask",
                                              {.name = "Root", .place = {{0.5f, 0.5f}, {0, 0}, kPanelSize}});
    p->rootNode = p->root;
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_2",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {800, 150}}});
    UiFactory::MakeLabel(root, {.name = "Title",
                                .text = I18NManager::Key("DAILY TASKS"),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::white,
                                .place = {{0.5f, 1.0f}, {0, 6}, {740, 110}}});  // long words (TAGESAUFGABEN) keep their size
    auto tab = [&](const char* name, const char* key, float x, auto onClick) {
        UiButton* b = UiFactory::MakeButton(root, {.name = name,
                                                   .sprite = spTabNor,
                                                   .text = I18NManager::Key(key),
                                                   .localize = true,
                                                   .place = {{0.5f, 1.0f}, {x, kTabY}, {430, 110}},
                                                   .onClick = onClick});
        return b;
    };
    p->buttons.section1 = tab("Tab1", "DAILY TASKS", -220, [p] { p->OnSection1(); });
    p->buttons.section2 = tab("Tab2", "ACHIEVEMENTS", 220, [p] { p->OnSection2(); });
    p->texts.tab1 = p->buttons.section1->label;
    p->texts.tab2 = p->buttons.section2->label;
    // The tab buttons serve as their own backgrounds, so the sprite changes in OnSection1 and
    // OnSection2 act on the buttons themselves.
    p->nodeTabBg1 = p->buttons.section1;
    p->nodeTabBg2 = p->buttons.section2;
    p->missionRedNode = UiFactory::MakeBadge(&p->buttons.section2->object(), {.name = "Red", .count = -1});
    p->missionRedNode->autocreate = false;

    // The daily page: three fixed rows.
    p->section1 = UiFactory::MakeGroup(root, "Section1", {{0.5f, 0.5f}, {0, kSectionY}, kSectionSize});
    p->sectionContent1 = UiFactory::MakeGroup(&p->section1->object(), "Content",
                                              {{0.5f, 0.5f}, {0, kDailyContentY}, kSectionSize});
    // The one-off page: a clipped viewport over a tall list that the finger drags.
    p->section2 = UiFactory::MakeGroup(root, "Section2", {{0.5f, 0.5f}, {0, kSectionY}, kSectionSize});
    platform::Object* view = &p->section2->object();
    view->addComponent<platform::RectMask>();
    auto& catcher = view->addComponent<platform::Image>();
    catcher.color = platform::Color{1, 1, 1, 0};
    // Invisible, but a touch target: a finger that lands between two rows can still drag the list.
    catcher.raycastTarget = true;
    p->sectionContent2 = UiFactory::MakeGroup(view, "Content", {{0.5f, 0.5f}, {0, 0}, {kSectionSize.x, 100}});
    p->scroll = &view->addComponent<TaskScrollView>();
    p->scroll->content = p->sectionContent2->components.rectTransform;
    p->foreground = p->section2;

    p->buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                    .sprite = UiStyle::buttonRed,
                                                    .icon = UiStyle::close,
                                                    .iconSize = 70,
                                                    .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                    .onClick = [p] { p->OnClose(); }});
    return p;
}

bool DailyTask::AnyToClaim() {
    KsConfig& cfg = KsConfig::Instance();
    auto claimable = [](const KsDailyTask* t) { return t && DailyTaskBiz::CanClaim(*t); };
    if (std::any_of(cfg.dailyTasks.begin(), cfg.dailyTasks.end(), claimable)) return true;
    if (std::any_of(cfg.missions.begin(), cfg.missions.end(), claimable)) return true;
    DailyTaskBiz* b = biz();
    if (!b) return false;
    // The game task is renewed before it is judged, as in OnUpdateData, so an outdated one does
    // not count. The lists above are tried first and return early when they hold a claimable task.
    b->ResetGameTask();
    return DailyTaskBiz::CanClaim(b->gameTask);
}

void DailyTask::OnCreate() {
    MergedPopup::OnCreate();
    // OnContent may already have run, and the rows must not be built twice.
    if (!hasInit) OnContent();
}

DailyTaskElement* DailyTask::makeRow(Node* container, float y) {
    DailyTaskElement* e = DailyTaskElement::build(&container->object(), this);
    e->Create(true);
    Node_Position::SetPosition(e, 0, y);
    return e;
}

void DailyTask::OnContent() {
    if (hasInit) return;
    hasInit = true;
    KsConfig& cfg = KsConfig::Instance();
    float i = 0;
    for (KsDailyTask* t : cfg.dailyTasks) {
        // Rows go down by kRowStep from the first: row 2 sits two steps below kDailyFirstY. The
        // achievements below follow the same pattern.
        DailyTaskElement* e = makeRow(sectionContent1, kDailyFirstY - kRowStep * i);
        e->SetItem(t);
        dailyTasks.push_back(e);
        i += 1;
    }
    if (DailyTaskBiz* b = biz()) {
        DailyTaskElement* e = makeRow(sectionContent1, kGameTaskY);
        // The row gets the address of the task inside DailyTaskBiz, so it sees what ResetGameTask
        // changes there; the rules object must therefore outlive the row. Being in dailyTasks too,
        // the row is refreshed and counted with the others.
        e->SetItem(&b->gameTask);
        dailyTasks.push_back(e);
    }
    i = 0;
    for (KsDailyTask* t : cfg.missions) {
        DailyTaskElement* e = makeRow(sectionContent2, kMissionFirstY - kRowStep * i);
        e->SetItem(t);
        missions.push_back(e);
        i += 1;
    }
    // Every row built here has a task; UpdateMissionList lowers this number when the list gets
    // shorter.
    shownMissions_ = missions.size();
    if (scroll) {
        scroll->SetRange(static_cast<int>(missions.size()), kMissionFirstY, kRowStep, kSectionSize.y,
                         kRowMargin);
        scroll->ScrollToTop();
        // Attached only after the jump to the top, which is why the first culling is called
        // directly below.
        scroll->onScroll = [this] { CullRows(); };
    }
    CullRows();
}

void DailyTask::CullRows() {
    // Rows scrolled out of the page are hidden, so a long list costs only what is on screen.
    const float offset = sectionContent2 && sectionContent2->components.rectTransform
                             ? sectionContent2->components.rectTransform->anchoredPosition.y
                             : 0.0f;
    // Half the page plus half a row, measured between centres. With a page of 1180 that is 590
    // plus half the row height; at that distance a row just touches the edge and is hidden, any
    // nearer and part of it shows.
    const float reach = (kSectionSize.y + DailyTaskElement::kHeight) * 0.5f;
    for (size_t j = 0; j < missions.size(); ++j) {
        // Rows keep their place in the content and the content moves, so its offset turns a row's
        // own y into its y on the page.
        const float y = kMissionFirstY - kRowStep * static_cast<float>(j) + offset;
        // The index test comes on top of the position test: with 8 missions on 10 rows, the last
        // two stay hidden even when their places scroll into view.
        HubShow::Set(missions[j], j < shownMissions_ && y < reach && y > -reach);
    }
}

bool DailyTask::CustomShow() {
    MergedPopup::CustomShow();
    // The popup opens on the daily page whichever tab was last used, and this call also refreshes
    // the rows and badges.
    OnSection1();
    return true;
}

bool DailyTask::CustomHide() {
    // The mark is not lost for the next opening: CustomShow reaches RefreshBadges through
    // OnSection1 and sets it again.
    HubShow::Set(missionRedNode, false);
    Destroy(true);
    OnHide();
    return true;
}

void DailyTask::OnUpdateData(std::function<void()>) {
    // The order matters: the rows read the renewed game task, and the badges read the task states
    // last.
    if (DailyTaskBiz* b = biz()) b->ResetGameTask();
    for (DailyTaskElement* e : dailyTasks) e->OnUpdateData();
    for (DailyTaskElement* e : missions) e->OnUpdateData();
    RefreshBadges();
}

// Two answers come from one pass. The mark on the second tab looks at achievements only, while the
// manager's flag and onBadge cover both pages: with just a daily reward waiting, the tab mark is
// off and the hub is still told true.
void DailyTask::RefreshBadges() {
    auto waiting = [](const DailyTaskElement* e) {
        // A row counts only while it is created and bound to a task in state 1.
        return e->states.create && e->item && e->item->state == 1;
    };
    const bool missionWaiting = std::any_of(missions.begin(), missions.end(), waiting);
    HubShow::Set(missionRedNode, missionWaiting);
    const bool any = missionWaiting || std::any_of(dailyTasks.begin(), dailyTasks.end(), waiting);
    if (ParkingManager::Instance) ParkingManager::Instance->notifyTask = any;
    if (onBadge) onBadge(any);
}

void DailyTask::OnSection1() {
    // The open page's tab cannot be tapped again; only the other one responds.
    if (buttons.section1) buttons.section1->interactable = false;
    if (buttons.section2) buttons.section2->interactable = true;
    Node_Misc::ChangeSprite(nodeTabBg1, spTabSel);
    Node_Misc::ChangeSprite(nodeTabBg2, spTabNor);
    HubShow::Set(section1, true);
    HubShow::Set(section2, false);
    OnUpdateData();
}

void DailyTask::OnSection2() {
    if (buttons.section1) buttons.section1->interactable = true;
    if (buttons.section2) buttons.section2->interactable = false;
    Node_Misc::ChangeSprite(nodeTabBg1, spTabNor);
    Node_Misc::ChangeSprite(nodeTabBg2, spTabSel);
    HubShow::Set(section1, false);
    HubShow::Set(section2, true);
    OnUpdateData();
}

// Binds the existing rows to the mission list again after its order or length has changed; no rows
// are created. With 10 rows and 8 missions, eight are rebound and placed again in list order, and
// two are hidden.
void DailyTask::UpdateMissionList() {
    std::vector<KsDailyTask*>& rows = KsConfig::Instance().missions;
    const size_t n = std::min(missions.size(), rows.size());
    for (size_t j = 0; j < missions.size(); ++j) {
        DailyTaskElement* e = missions[j];
        if (j < n) {
            HubShow::Set(e, true);
            e->SetItem(rows[j]);
            Node_Misc::SetParent(e, sectionContent2);
            Node_Position::SetPosition(e, 0, kMissionFirstY - kRowStep * static_cast<float>(j));
        } else {
            HubShow::Set(e, false);
        }
    }
    // Must be set before CullRows, which takes it as the number of rows in use.
    shownMissions_ = n;
    if (scroll) scroll->SetRange(static_cast<int>(n), kMissionFirstY, kRowStep, kSectionSize.y, kRowMargin);
    // The loop has switched on all the rows in use, including those outside the page, so they are
    // culled again.
    CullRows();
    RefreshBadges();
}

void DailyTask::OnClose() {
    if (!IsOpen()) return;
    Hide();
}

void DailyTask::OnClaimed(DailyTaskElement*, Misc::CurrencyType award) {
    // Gold is already in the record; the coins only show it arriving.
    if (award != Misc::CurrencyType::COIN) return;
    if (controller && controller->displayCurrency)
        controller->displayCurrency->ShowAddGoldBuff(nullptr, 0, 0, 0, {});
}

}  // namespace Kestrow::Application
