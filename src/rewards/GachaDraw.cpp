/*
 * Runs one card draw as a small state machine. Start fills and shuffles the prize list, and each
 * step method acts in its own state and refuses in others, so a repeated tap cannot pay twice.
 * Pick copies the won prize into selItem, which the payment and the text both read.
 */
#include "rewards/GachaDraw.h"

#include <algorithm>
#include <utility>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/misc/KsFormat.h"
#include "framework/Math.h"
#include "platform/Log.h"
#include "rewards/GachaBiz.h"

namespace Kestrow::Application {

void GachaDraw::Start(GachaBiz& biz) {
    gachaItems = biz.GenGacha();
    Shuffle(gachaItems);
    curState = 0;
    selItem = GachaItem{};
}

void GachaDraw::Shuffle(std::vector<GachaItem>& items) {
    // Drawn before the size test, so a list too short to shuffle uses up a random number too.
    int r = Math::Random(0, 100);
    if (items.size() < 3) return;
    // Of the 101 values, 25 lead to each of the three changes and 26 (75 to 100) keep the order.
    if (r <= 24)
        std::swap(items[0], items[1]);
    else if (r <= 49)
        std::reverse(items.begin(), items.begin() + 3);
    else if (r <= 74)
        std::swap(items[1], items[2]);
}

bool GachaDraw::Deal() {
    if (curState != 0) return false;
    curState = 1;
    return true;
}

bool GachaDraw::DealDone() {
    if (curState != 1) return false;
    curState = 2;
    return true;
}

const GachaItem* GachaDraw::Pick() {
    if (curState == 2) {
        // GachaFirst also removes the prize from the list, so the second pick chooses among the
        // others.
        selItem = GachaFirst();
        curState = 3;
    } else if (curState == 4) {
        selItem = GachaSecond();
        curState = 5;
    } else {
        return nullptr;
    }
    AddCurGachaItem();
    return &selItem;
}

bool GachaDraw::Reveal() {
    if (curState != 3) return false;
    curState = 4;
    return true;
}

GachaItem GachaDraw::GachaFirst() {
    if (gachaItems.empty()) {
        LOG_ERROR("card draw: no prize left to take");
        return GachaItem{};
    }
    GachaItem first = gachaItems.front();
    gachaItems.erase(gachaItems.begin());
    return first;
}

GachaItem GachaDraw::GachaSecond() {
    if (gachaItems.empty()) {
        LOG_ERROR("card draw: no prize left for the second card");
        return GachaItem{};
    }
    // The chance is evaluated first, so a number is drawn even with one prize left; the size test
    // then keeps index 1 in range.
    if (Math::Probably(50) || gachaItems.size() < 2) return gachaItems[0];
    return gachaItems[1];
}

void GachaDraw::AddCurGachaItem() {
    if (selItem.type != GachaItem::Type::CURRENCY) return;
    Controller* root = Controller::instance;
    if (!root || !root->counter) {
        LOG_ERROR("card draw: no game counters to pay %d diamonds through", selItem.num);
        return;
    }
    root->counter->OnCurrency(selItem.num);
    if (root->dao) root->dao->Save();
}

std::string GachaDraw::PrizeText() const {
    if (selItem.type != GachaItem::Type::CURRENCY) return {};
    return Misc::KsFormat(I18NManager::Instance().GetValue("Congratulations on getting: Diamond {0}"),
                          {std::to_string(selItem.num)});
}

}  // namespace Kestrow::Application
