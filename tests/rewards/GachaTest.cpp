/*
 * Checks the three-card prize draw: the amounts, the odds, the order of its steps and how often a
 * won level opens it. GachaBiz makes the prizes and decides on opening; GachaDraw takes the prizes
 * in Start and then goes through Deal, DealDone, Pick, Reveal and a second Pick. The odds tests
 * count many draws under a fixed seed and allow 5 percent either way. The payment test needs a
 * booted game, because the prizes go into the player's saved data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "rewards/GachaBiz.h"
#include "rewards/GachaDraw.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using testing_support::TestGame;

namespace {
// Rarity order of a prize list, e.g. "OEL".
std::string order(const std::vector<GachaItem>& items) {
    std::string s;
    // The weight indexes the letters, 0 for O, 1 for E and 2 for L, so it must stay within 0 to 2.
    for (const GachaItem& i : items) s += "OEL"[i.weight];
    return s;
}
}  // namespace

TEST(Rewards_Gacha, PrizesHaveTheirRarityAndAmounts) {
    TestGame game(false, 3);
    GachaBiz biz;
    const std::set<int> allowed[] = {{50, 100}, {150, 200}, {200, 250, 300}};
    std::set<int> seen[3];
    for (int n = 0; n < 300; ++n) {
        std::vector<GachaItem> items = biz.GenGacha();
        ASSERT_EQ(items.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i].type, GachaItem::Type::CURRENCY);
            EXPECT_EQ(items[i].weight, i);
            EXPECT_EQ(items[i].index, 0);
            EXPECT_FALSE(items[i].opend);
            seen[i].insert(items[i].num);
        }
    }
    // Comparing whole sets fails both on an amount that is not allowed and on an allowed one that
    // never came up in 300 rounds.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[i], allowed[i]);
}

// Over seeded draws: the four deal orders in 25, 25, 25 and 26 of 101, so the first card is
// ordinary 51 times in 101; the second card takes the first left prize 50 times in 101.
TEST(Rewards_Gacha, DealOrderAndSecondPickOdds) {
    TestGame game(false, 11);
    GachaBiz biz;
    // 200 times 101, so the expected counts are whole: 5000 for 25 in 101, 5200 for 26, 10200 for
    // 51 and 10000 for 50.
    constexpr int kDraws = 20200;
    std::map<std::string, int> orders;
    int firstOrdinary = 0, secondIsFirstLeft = 0;
    for (int n = 0; n < kDraws; ++n) {
        GachaDraw draw;
        draw.Start(biz);
        orders[order(draw.gachaItems)]++;
        GachaItem first = draw.GachaFirst();
        firstOrdinary += first.weight == 0;
        ASSERT_EQ(draw.gachaItems.size(), 2u);
        GachaItem second = draw.GachaSecond();
        // GachaFirst has removed its card, so entry 0 is the first prize left; GachaSecond keeps
        // the list as it is, so the comparison still holds after the pick.
        secondIsFirstLeft += second.weight == draw.gachaItems[0].weight;
        EXPECT_EQ(draw.gachaItems.size(), 2u);  // the second prize stays listed
    }
    // Has to come before the lookups below, since operator[] would add any missing order to the
    // map.
    ASSERT_EQ(orders.size(), 4u);
    auto near = [](int count, double expected) { return std::abs(count - expected) < expected * 0.05; };
    EXPECT_TRUE(near(orders["EOL"], kDraws * 25 / 101.0)) << orders["EOL"];
    EXPECT_TRUE(near(orders["LEO"], kDraws * 25 / 101.0)) << orders["LEO"];
    EXPECT_TRUE(near(orders["OLE"], kDraws * 25 / 101.0)) << orders["OLE"];
    EXPECT_TRUE(near(orders["OEL"], kDraws * 26 / 101.0)) << orders["OEL"];
    EXPECT_TRUE(near(firstOrdinary, kDraws * 51 / 101.0)) << firstOrdinary;
    EXPECT_TRUE(near(secondIsFirstLeft, kDraws * 50 / 101.0)) << secondIsFirstLeft;
}

TEST(Rewards_Gacha, DrawPaysEachPickOnceInItsTurn) {
    TestGame game;
    I18NManager::Instance().Load(I18NManager::english);
    Controller& root = *Controller::instance;
    // A reference to the live balance, so each check reads the current amount.
    int& diamonds = root.dao->GameData.diamond;
    int before = diamonds;
    GachaDraw draw;
    draw.Start(*root.gachaBiz);
    EXPECT_EQ(draw.Pick(), nullptr);  // cards still face up
    EXPECT_FALSE(draw.DealDone());
    EXPECT_TRUE(draw.Deal());
    EXPECT_EQ(draw.Pick(), nullptr);  // still dealing
    EXPECT_TRUE(draw.DealDone());
    EXPECT_EQ(diamonds, before);

    // A copy of the deal, because the first pick takes its card out of the draw's list.
    std::vector<GachaItem> dealt = draw.gachaItems;
    const GachaItem* first = draw.Pick();
    ASSERT_NE(first, nullptr);
    int firstNum = first->num;
    EXPECT_EQ(firstNum, dealt[0].num);
    EXPECT_EQ(draw.curState, 3);
    EXPECT_EQ(diamonds, before + firstNum);
    EXPECT_EQ(draw.PrizeText(), "Congratulations on getting: Diamond " + std::to_string(firstNum));
    EXPECT_EQ(draw.Pick(), nullptr);  // the won card is on display
    EXPECT_EQ(diamonds, before + firstNum);

    // Turns the draw on to the second pick; it works once, and a repeated call is refused.
    EXPECT_TRUE(draw.Reveal());
    EXPECT_FALSE(draw.Reveal());
    const GachaItem* second = draw.Pick();
    ASSERT_NE(second, nullptr);
    // The second pick may take either of the two cards left, which were dealt at positions 1 and
    // 2.
    EXPECT_TRUE(second->num == dealt[1].num || second->num == dealt[2].num);
    EXPECT_TRUE(draw.Done());
    EXPECT_EQ(diamonds, before + firstNum + second->num);
    EXPECT_EQ(draw.Pick(), nullptr);

    // Both prizes are in the saved record.
    PersistData reread(game.dataFolder().string(), {});
    reread.Load();
    EXPECT_EQ(reread.GameData.diamond, diamonds);
}

TEST(Rewards_Gacha, OpensAfterWonLevelsFromLevelTwoInThirtyOf101) {
    TestGame game(false, 4);
    GachaBiz biz;
    for (int n = 0; n < 500; ++n) EXPECT_FALSE(biz.ShouldOpenAfterWin(1));
    constexpr int kWins = 20200;
    int opened = 0;
    // The levels run from 2 to 41. 20200 wins should open the draw about 6000 times, give or take
    // 300.
    for (int n = 0; n < kWins; ++n) opened += biz.ShouldOpenAfterWin(2 + n % 40);
    EXPECT_NEAR(opened, kWins * 30 / 101.0, kWins * 30 / 101.0 * 0.05);
    EXPECT_TRUE(biz.NeedShowGacha());
}

TEST(Rewards_Gacha, RarityWords) {
    TestGame game(false);
    I18NManager::Instance().Load(I18NManager::english);
    EXPECT_EQ(GachaBiz::RarityWord(0), "ordinary");
    EXPECT_EQ(GachaBiz::RarityWord(1), "excellent");
    EXPECT_EQ(GachaBiz::RarityWord(2), "legendary");
    // A rarity outside 0 to 2 gives an empty word.
    EXPECT_EQ(GachaBiz::RarityWord(3), "");
}
