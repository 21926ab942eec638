/*
 * Checks what a tap on a store item asks for and how the item's progress is kept. OnTap decides
 * from the item's own fields and the three numbers passed in, so the first test is a plain table
 * that needs no game. The second needs a TestGame for Storage: watched videos are saved under a
 * key built from type and index, and Reset reads them back over the item's initial data.
 */
#include <gtest/gtest.h>

#include "framework/Storage.h"
#include "rewards/Item.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Kestrow::Storage;
using S = Item::State;
using C = Item::Category;
using A = Item::Action;
using Tap = Item::Tap;

namespace {
// Type and index are fixed, so items made here share one storage key until a test changes the
// index.
Item Make(S state, C category, A action = A::NONE, int price = 50, int missions = 0, int video = 0) {
    Item i;
    i.state = state;
    i.category = category;
    i.action = action;
    i.type = Item::Type::BALL;
    i.index = 7;
    i.price = price;
    i.missions = missions;
    i.video = video;
    return i;
}
}  // namespace

TEST(StoreItem, ATapAsksForWhatTheItemsStateAndConditionAllow) {
    struct Case {
        const char* what;
        Item item;
        int rankWins, missionsDone, currency;
        Tap expected;
    };
    // The limits are inclusive: 3 of 3 missions and 50 for a price of 50 lead to Pay, while 2
    // missions or 49 do not. An owned rank item still needs a win before it can be selected.
    const Case cases[] = {
        {"owned", Make(S::NORMAL, C::CURRENCY), 0, 0, 0, Tap::Select},
        {"owned rank item, no win", Make(S::NORMAL, C::RANK), 0, 0, 999, Tap::NeedRankWin},
        {"owned rank item, a win", Make(S::NORMAL, C::RANK), 1, 0, 0, Tap::Select},
        {"in use", Make(S::SELECTED, C::CURRENCY), 0, 0, 999, Tap::Ignore},
        {"facebook page", Make(S::LOCKED, C::SOCIAL, A::FACEBOOK), 0, 0, 0, Tap::OpenSocial},
        {"other social page", Make(S::LOCKED, C::SOCIAL, A::YOUTUBE), 0, 0, 0, Tap::Ignore},
        {"videos left", Make(S::LOCKED, C::VIDEO, A::NONE, 0, 0, 2), 0, 0, 0, Tap::WatchVideo},
        {"missions not done", Make(S::LOCKED, C::MISSION, A::NONE, 50, 3), 0, 2, 999, Tap::Ignore},
        {"missions done, paid", Make(S::LOCKED, C::MISSION, A::NONE, 50, 3), 0, 3, 50, Tap::Pay},
        {"price too high", Make(S::LOCKED, C::CURRENCY, A::NONE, 50), 0, 0, 49, Tap::TooPoor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.OnTap(c.rankWins, c.missionsDone, c.currency), c.expected) << c.what;
}

TEST(StoreItem, StateMissionsAndVideosAreKeptAndReadBack) {
    testing_support::TestGame game;
    Item item = Make(S::LOCKED, C::VIDEO, A::NONE, 0, 0, 2);
    EXPECT_EQ(item.Key("state"), "store.element.1.7.state");
    // The video field counts down what is left, from 2 to 1 here and to 0 with the next one.
    item.OnVideoWatched();
    EXPECT_EQ(item.state, S::LOCKED);
    EXPECT_EQ(Storage::GetInt("store.element.1.7.video"), 1);
    item.OnVideoWatched();
    EXPECT_EQ(item.state, S::NORMAL);  // the last video makes it the player's

    // Same type and index as the item above, so Reset finds its saved state and count.
    Item fresh = Make(S::LOCKED, C::VIDEO, A::NONE, 0, 0, 2);
    fresh.Reset();
    EXPECT_EQ(fresh.state, S::NORMAL);
    EXPECT_EQ(fresh.video, 0);

    // Nothing stored, or a stored value that means nothing: the scene's data stands.
    Item other = Make(S::LOCKED, C::VIDEO, A::NONE, 0, 0, 2);
    other.index = 8;
    other.Reset();
    EXPECT_EQ(other.state, S::LOCKED);
    // 42 names no state, so Reset must keep LOCKED.
    Storage::SetInt(other.Key("state"), 42);
    other.Reset();
    EXPECT_EQ(other.state, S::LOCKED);
    EXPECT_EQ(other.video, 2);
}
