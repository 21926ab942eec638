/*
 * Lays out a grid of store cards on a panel with a diamond display, and keeps both in step with
 * the stored data. build creates the nodes and gives each card its item, but the cards are drawn
 * in OnUpdateData, which CustomShow calls before the entrance. A handler on the diamond change
 * event refreshes the display between OnCreate and OnDestroy. hiding_ covers the time from the
 * start of the exit to its callback, and IsOpen reports false during it.
 */
#include "run/screens/Collection.h"

#include <string>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiCurrencyPill.h"
#include "application/ui/UiFactory.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Item.h"

namespace Kestrow::Application::Screens {

using namespace Ui;

namespace {
constexpr platform::Vec2 kPanelPos{0, -40};
constexpr platform::Vec2 kPanelSize{980, 1200};
constexpr platform::Vec2 kCardSize{290, 390};
// These are distances between card centres. With cards of 290 by 390 they leave gaps of 20 across
// and 40 down.
constexpr float kCardGapX = 310, kCardGapY = 430;
// Row centres fall at 180, -250, -680 and so on. The panel reaches down to -600, so two rows fit
// inside it.
constexpr float kCardsTop = 180;  // centre of the first row, from the panel's centre
}  // namespace

Collection* Collection::build(platform::Object* canvas, const std::vector<Item>& items, int columns) {
    platform::Object* o = UiFactory::MakeRect(canvas, "Collection", {{0.5f, 0.5f}, {}, UiStyle::reference});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& c = o->addComponent<Collection>();
    c.CacheComponents();
    c.autocreate = false;
    c.background = UiFactory::MakeDim(o, "Background");
    c.rootNode = UiFactory::MakePanel(o, {.name = "Root", .place = {{0.5f, 0.5f}, kPanelPos, kPanelSize}});
    platform::Object* root = &c.rootNode->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_2",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, -10}, {700, 150}}});
    UiFactory::MakeLabel(root, {.name = "Title",
                                .text = I18NManager::Key("COLLECTION"),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::white,
                                .place = {{0.5f, 1.0f}, {0, -4}, {640, 110}}});
    c.currency = UiFactory::MakePill(
        root, {.name = "Diamonds", .icon = UiStyle::diamond, .place = {{0.5f, 1.0f}, {0, -180}, {320, 84}}});
    c.links.currency = c.currency;
    // The column count is used as a divisor below, so zero or a negative value becomes one column.
    if (columns < 1) columns = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Centres the full row on x = 0: three columns give -310, 0 and 310, two give -155 and
        // 155. A last row that is not full keeps these places and starts from the left.
        const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * kCardGapX;
        const float y = kCardsTop - static_cast<float>(row) * kCardGapY;
        DisplayStoreElement* card = DisplayStoreElement::build(root, static_cast<int>(i), {x, y}, kCardSize);
        // The cards share this one links object by address, so a callback set on it later reaches
        // them all. It must stay in place while they use it.
        card->links = &c.links;
        card->item = items[i];
        c.cards.push_back(card);
    }
    c.close = UiFactory::MakeButton(root, {.name = "Close",
                                           .sprite = UiStyle::buttonRed,
                                           .icon = UiStyle::close,
                                           .iconSize = 70,
                                           .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                           .onClick = [p = &c] { p->OnClose(); }});
    return &c;
}

void Collection::OnUpdateData() {
    // The card gets its own item back; the point is the reset and redraw inside SetItem.
    for (DisplayStoreElement* card : cards) card->SetItem(card->item);
    ShowDiamonds();
}

void Collection::ShowDiamonds() {
    Controller* root = Controller::instance;
    if (currency && root && root->dao) currency->SetAmount(std::to_string(root->dao->GameData.diamond));
}

void Collection::OnCreate() {
    // Zero means no handler is registered, which keeps a repeated OnCreate from adding a second
    // one. The handler captures this and must be removed before the screen goes.
    if (token_ == 0) token_ = PersistData::OnDiamondChange.add([this] { ShowDiamonds(); });
}

void Collection::OnDestroy() {
    if (token_ != 0) PersistData::OnDiamondChange.remove(token_);
    // Clearing the token lets the destructor call this again without removing the handler twice.
    token_ = 0;
}

bool Collection::CustomShow() {
    hiding_ = false;
    Create(true);
    OnUpdateData();
    // OnShow is left to the animation's callback, not called here.
    UiAnimations::PopupEnter(rootNode, background, kPanelPos, [this] { OnShow(); });
    return true;
}

bool Collection::CustomHide() {
    if (hiding_) return true;
    hiding_ = true;
    UiAnimations::PopupExit(rootNode, background, kPanelPos, [this] {
        // The flag is cleared in the callback, just before the nodes are destroyed, so taps and
        // further hide requests are ignored until then.
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
    return true;
}

void Collection::OnClose() {
    if (states.create && !hiding_) Hide();
}

}  // namespace Kestrow::Application::Screens
