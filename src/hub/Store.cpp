/*
 * Builds a two-tab shop screen and switches between a list of balls and a list of boosters. build
 * makes the frame, the tabs and two empty scroll lists, and OnContent fills both lists once, on
 * the first creation. After that the rows are only refreshed: OnSection1 updates the ball rows and
 * OnSection2 the booster rows whenever their tab opens. Each showing starts on the ball tab, so
 * the tab left open by the last visit does not matter.
 */
#include "hub/Store.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/entities/Text.h"
#include "hub/DisplayStoreBall.h"
#include "hub/DisplayStoreBooster.h"
#include "hub/ParkingManager.h"
#include "hub/screen/StoreLayout.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Kestrow::Application {

using namespace Ui;
using Root = ::Kestrow::Application::Controller;

namespace {

// A clipped list area that scrolls its content vertically.
Node* makeList(platform::Object* parent, const char* name, const StoreLayout& k, platform::Object*& content,
               platform::ScrollRect*& scroll) {
    Node* view = UiFactory::MakeGroup(parent, name, {{0.5f, 0.5f}, k.listPos, k.listSize});
    platform::Object* o = &view->object();
    auto& catcher = o->addComponent<platform::Image>();  // drags between the rows scroll too
    catcher.color = platform::Color{0, 0, 0, 0};
    catcher.raycastTarget = true;
    o->addComponent<platform::RectMask>();
    content = UiFactory::MakeRect(o, "Content", {{0.5f, 1.0f}, {0, 0}, {k.listSize.x, k.listSize.y}});
    auto* rt = content->getComponent<platform::RectTransform>();
    // A top pivot makes the content grow downward when sizeList sets its height, so rows placed
    // from the top stay put.
    rt->pivot = {0.5f, 1.0f};
    scroll = &o->addComponent<platform::ScrollRect>();
    scroll->content = rt;
    scroll->horizontal = false;
    scroll->vertical = true;
    return view;
}

// Content tall enough for `rows` rows, and the scroll limits that keep it in view.
void sizeList(platform::Object* content, platform::ScrollRect* scroll, int rows, const StoreLayout& k) {
    auto* rt = content->getComponent<platform::RectTransform>();
    // Rows run downward from a negative firstRowY, hence the changed sign. With firstRowY -100,
    // rowStep 200, rowSize.y 180 and 5 rows the height is 100 + 800 + 90 + 20 = 1010. An empty
    // list is sized like one row, since -1 steps would shrink it.
    const float height =
        -k.firstRowY + k.rowStep * static_cast<float>(std::max(rows - 1, 0)) + k.rowSize.y / 2 + 20;
    rt->sizeDelta = {k.listSize.x, height};
    scroll->minPosition = {0, 0};
    // In a list area 800 high, a content height of 1010 allows 210 of scrolling; content shorter
    // than the area gets 0 and stays at the top.
    scroll->maxPosition = {0, std::max(0.0f, height - k.listSize.y)};
}

// Both tabs start with the unselected sprite; OnSection1 marks the open one on showing.
UiButton* makeTab(platform::Object* parent, const char* name, std::string_view key, platform::Vec2 pos,
                  const StoreLayout& k, std::function<void()> onClick) {
    return UiFactory::MakeButton(parent, {.name = name,
                                          .sprite = Store::spTabNor,
                                          .text = key,
                                          .localize = true,
                                          .place = {{0.5f, 1.0f}, pos, k.tabSize},
                                          .onClick = std::move(onClick)});
}

}  // namespace

Store* Store::build(platform::Object* canvas) {
    const StoreLayout& k = StoreLayout::Default();
    platform::Object* o = MakeHost(canvas, "Store");
    auto& s = o->addComponent<Store>();
    platform::Object* root = s.BuildFrame(I18NManager::Key("SHOP"));
    s.buttons.section1 =
        makeTab(root, "Tab1", I18NManager::Key("BALLS"), k.tab1Pos, k, [p = &s] { p->OnSection1(); });
    s.buttons.section2 =
        makeTab(root, "Tab2", I18NManager::Key("BOOSTERS"), k.tab2Pos, k, [p = &s] { p->OnSection2(); });
    // A tab's background is the button node itself, so switching tabs swaps the sprite on the
    // button.
    s.nodeTabBg1 = s.buttons.section1;
    s.nodeTabBg2 = s.buttons.section2;
    s.texts.tab1 = s.buttons.section1->label;
    s.texts.tab2 = s.buttons.section2->label;
    s.section1 = makeList(root, "Section1", k, s.sectionContent1, s.scroll1);
    s.section2 = makeList(root, "Section2", k, s.sectionContent2, s.scroll2);
    s.buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                   .sprite = UiStyle::buttonRed,
                                                   .icon = UiStyle::close,
                                                   .iconSize = 70,
                                                   .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                   .onClick = [p = &s] { p->OnClose(); }});
    return &s;
}

void Store::OnCreate() {
    // hasInit keeps a second creation from adding the rows again; the refresh below runs either
    // way.
    if (!hasInit) OnContent();
    OnUpdateData();
}

void Store::OnContent() {
    hasInit = true;
    const StoreLayout& k = StoreLayout::Default();
    auto& balls = Misc::KsConfig::Instance().ballLst;
    elements.reserve(balls.size());
    for (size_t i = 0; i < balls.size(); ++i) {
        DisplayStoreBall* row = DisplayStoreBall::build(sectionContent1, balls[i].level,
                                                        k.firstRowY - k.rowStep * static_cast<float>(i));
        // The row is given the config's own entry by address, so ballLst must stay in place while
        // the rows exist.
        row->SetItem(&balls[i]);
        elements.push_back(row);
    }
    sizeList(sectionContent1, scroll1, static_cast<int>(balls.size()), k);
    // Booster rows are made only here, so ParkingManager must exist by the first creation for the
    // list to have any.
    const size_t count = ParkingManager::Instance ? ParkingManager::Instance->boosterLst.size() : 0;
    boosters.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        DisplayStoreBooster* row = DisplayStoreBooster::build(
            sectionContent2, static_cast<int>(i), k.firstRowY - k.rowStep * static_cast<float>(i));
        // A purchase sets every booster row again, not only the one bought.
        row->onBought = [this] { UpdateBoosterLst(); };
        boosters.push_back(row);
    }
    sizeList(sectionContent2, scroll2, static_cast<int>(count), k);
    UpdateBoosterLst();
}

void Store::OnUpdateData() {
    for (DisplayStoreBall* row : elements) row->OnUpdateData();
}

void Store::UpdateBoosterLst() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr) return;
    // Row i shows booster i. Both sizes bound the loop because the manager's list is read afresh
    // here, while the rows date from OnContent.
    for (size_t i = 0; i < boosters.size() && i < mgr->boosterLst.size(); ++i)
        boosters[i]->SetItem(mgr->boosterLst[i]);
}

void Store::OnShowing() {
    OnSection1();
}

void Store::OnSection1() {
    // The open tab's button is switched off so that it cannot be tapped again; the other must be
    // switched back on, or there would be no way to change tabs.
    if (buttons.section1) buttons.section1->interactable = false;
    if (buttons.section2) buttons.section2->interactable = true;
    if (texts.tab1) Node_Color::SetColor(texts.tab1, UiStyle::white);
    if (texts.tab2) Node_Color::SetColor(texts.tab2, tabIdle);
    if (nodeTabBg1) Node_Misc::ChangeSprite(nodeTabBg1, spTabSel);
    if (nodeTabBg2) Node_Misc::ChangeSprite(nodeTabBg2, spTabNor);
    UiFactory::Show(section1, true);
    UiFactory::Show(section2, false);
    OnUpdateData();
}

void Store::OnSection2() {
    if (buttons.section1) buttons.section1->interactable = true;
    if (buttons.section2) buttons.section2->interactable = false;
    if (texts.tab1) Node_Color::SetColor(texts.tab1, tabIdle);
    if (texts.tab2) Node_Color::SetColor(texts.tab2, UiStyle::white);
    if (nodeTabBg1) Node_Misc::ChangeSprite(nodeTabBg1, spTabNor);
    if (nodeTabBg2) Node_Misc::ChangeSprite(nodeTabBg2, spTabSel);
    UiFactory::Show(section1, false);
    UiFactory::Show(section2, true);
    UpdateBoosterLst();
}

void Store::OnClose() {
    // A call while the screen is not open returns at once and leaves the root state alone.
    if (!IsOpen()) return;
    Hide([] {
        if (Root::instance) Root::instance->ChangeState(Root::State::NONE);
    });
}

}  // namespace Kestrow::Application
