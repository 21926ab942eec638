/*
 * Builds one store row for a booster card and sells it for diamonds. SetItem binds a record, and
 * OnUpdateData fills in the sprite, the texts and either the buy button or the lock group,
 * depending on the record's buyed and current flags. A tap on the button goes to OnDiamond, which
 * passes the record to ParkingManager and then calls onBought so the owner can react.
 */
#include "hub/DisplayStoreBooster.h"

#include <string>

#include "application/I18NManager.h"
#include "application/misc/KsBooster.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Misc.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "hub/screen/StoreLayout.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
// The card's name and effect in the player's language (the table keeps them in one language).
std::string nameOf(const Misc::KsBooster& b) {
    const char* key = b.type == 1 ? I18NManager::Key("Gain card level {0}").data()
                                  : I18NManager::Key("Discount card level {0}").data();
    // The text is translated first and the number put in afterwards, so each language can place
    // {0} where it needs it. oid counts from zero, so oid 2 reads "Gain card level 3" in English.
    return Misc::KsFormat(I18NManager::Instance().GetValue(key), {std::to_string(b.oid + 1)});
}
// Works like nameOf, but num goes in as it is: 50 gives "Balls earn 50% more" for type 1.
std::string descOf(const Misc::KsBooster& b) {
    const char* key = b.type == 1 ? I18NManager::Key("Balls earn {0}% more").data()
                                  : I18NManager::Key("Balls cost {0}% less").data();
    return Misc::KsFormat(I18NManager::Instance().GetValue(key), {std::to_string(b.num)});
}
}  // namespace

DisplayStoreBooster* DisplayStoreBooster::build(platform::Object* parent, int index, float y) {
    const StoreLayout& k = StoreLayout::Default();
    Node* row = UiFactory::MakePanel(parent, {.name = "Booster" + std::to_string(index),
                                              .sprite = UiStyle::panelInner,
                                              .blocksTouches = false,
                                              .place = {{0.5f, 1.0f}, {0, y}, k.rowSize}});
    platform::Object* o = &row->object();
    auto& d = o->addComponent<DisplayStoreBooster>();
    d.CacheComponents();
    d.autocreate = true;
    // Shares the card's centre at 1.3 times its size, so a card 200 across gets a glow of 260,
    // showing 30 on each side.
    UiFactory::MakeIcon(o, {.name = "CardGlow",
                            .sprite = UiStyle::glow,
                            .color = UiStyle::gold,
                            .place = {{0.0f, 0.5f}, k.card, {k.cardSize * 1.3f, k.cardSize * 1.3f}}});
    d.nodeCard = UiFactory::MakeIcon(
        o, {.name = "Card", .sprite = spSpeed, .place = {{0.0f, 0.5f}, k.card, {k.cardSize, k.cardSize}}});
    d.txtBooster = UiFactory::MakeLabel(o, {.name = "Value",
                                            .size = TextSize::Body,
                                            .color = UiStyle::white,
                                            .outline = true,
                                            .place = {{0.0f, 0.5f}, k.cardValue, {180, 60}}});
    d.txtName = UiFactory::MakeLabel(o, {.name = "Name",
                                         .align = platform::TextAlign::Left,
                                         .place = {{0.0f, 0.5f}, k.boosterName, k.boosterNameSize}});
    d.txtDesc = UiFactory::MakeLabel(o, {.name = "Desc",
                                         .size = TextSize::Caption,
                                         .color = UiStyle::inkSoft,
                                         .align = platform::TextAlign::Left,
                                         .place = {{0.0f, 0.5f}, k.boosterDesc, k.boosterDescSize}});
    // The "0" is a placeholder; OnUpdateData writes the price when the button is shown.
    d.btnDiamond = UiFactory::MakeButton(o, {.name = "Diamond",
                                             .sprite = UiStyle::buttonPurple,
                                             .text = "0",
                                             .icon = UiStyle::diamond,
                                             .iconSize = 64,
                                             .place = {{1.0f, 0.5f}, k.boosterBuy, k.boosterBuySize},
                                             .onClick = [p = &d] { p->OnDiamond(); }});
    // The button's own label, kept so that the price can be changed without going through the
    // button.
    d.txtDiamond = d.btnDiamond->label;
    // Takes exactly the button's place and size, so the two must not show together; each branch in
    // OnUpdateData shows one and hides the other. Lock and text are children of the group and
    // switch with it.
    d.nodeUnopen = UiFactory::MakeGroup(o, "Unopen", {{1.0f, 0.5f}, k.boosterBuy, k.boosterBuySize});
    UiFactory::MakeIcon(&d.nodeUnopen->object(),
                        {.name = "Lock", .sprite = "UI/lock", .place = {{0.0f, 0.5f}, {50, 0}, {80, 80}}});
    d.txtUnopen = UiFactory::MakeLabel(
        &d.nodeUnopen->object(),
        {.name = "Text", .color = UiStyle::inkSoft, .place = {{0.5f, 0.5f}, {40, 0}, {200, 70}}});
    return &d;
}

// A null record is accepted: the row keeps its last look, and OnDiamond then does nothing.
void DisplayStoreBooster::SetItem(Misc::KsBooster* booster) {
    item = booster;
    OnUpdateData();
}

void DisplayStoreBooster::OnUpdateData() {
    if (!item) return;
    // Type 0 gets spSpeed, type 1 spMoney and any other type spDiscount, replacing the sprite that
    // build put in.
    if (nodeCard)
        Node_Misc::ChangeSprite(nodeCard, item->type == 0 ? spSpeed : item->type == 1 ? spMoney : spDiscount);
    if (txtDesc) txtDesc->SetText(descOf(*item));
    if (txtName) txtName->SetText(nameOf(*item));
    if (txtBooster) txtBooster->SetText(std::to_string(item->num) + "%");
    // buyed is tested before current, so a card with both flags set offers no button. Each branch
    // sets both the button and the lock group, because the row may have shown another branch
    // before.
    if (item->buyed) {
        Ui::UiFactory::Show(nodeUnopen, true);
        if (txtUnopen) txtUnopen->SetText(std::to_string(item->price));
        Ui::UiFactory::Show(btnDiamond, false);
    } else if (item->current) {
        Ui::UiFactory::Show(btnDiamond, true);
        if (txtDiamond) txtDiamond->SetText(std::to_string(item->price));
        Ui::UiFactory::Show(nodeUnopen, false);
    } else {
        Ui::UiFactory::Show(nodeUnopen, true);
        // Neither bought nor current: the price stays hidden behind the question marks.
        if (txtUnopen) txtUnopen->SetText("???");
        Ui::UiFactory::Show(btnDiamond, false);
    }
}

void DisplayStoreBooster::OnDiamond() {
    if (!item) return;
    if (ParkingManager* mgr = ParkingManager::Instance) mgr->BuyBooster(item);
    // Called after the purchase attempt whatever came of it, and even without a manager, so a
    // listener must not take it as proof that the card was bought. The row does not redraw itself
    // here, unlike the ball rows after their purchases.
    if (onBought) onBought();
}

}  // namespace Kestrow::Application
