/*
 * Checks the numbers that KsConfig and its record types compute, then loads the shipped tables and
 * checks their content, texts and economy. The formula tests build balls, boxes and boosters by
 * hand, while the table tests call InitData with the shipped data and a language and read the
 * lists it fills. KsConfig::Instance() is shared by the whole program, so a table test loads
 * before it reads. Task progress goes through the global KsDailyTask::store(), which the fixture
 * redirects to a map for its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "content/BallCatalog.h"
#include "platform/Services.h"
#include "platform/TextResources.h"
#include "platform/assets/Resources.h"

using Kestrow::Application::ConfigError;
using Kestrow::Application::I18NManager;
using namespace Kestrow::Application::Misc;
namespace fs = std::filesystem;

namespace {

// Task progress in a map the test controls, restored afterwards.
class KsConfig_Tables : public testing::Test {
protected:
    void SetUp() override {
        // The three functions of the store read a value with a fallback, write a value and flush.
        // They capture this, so TearDown has to put the old store back before the fixture is
        // destroyed.
        saved_ = KsDailyTask::store();
        KsDailyTask::store() = {
            [this](const std::string& k, int fallback) {
                // find leaves the map alone for an unknown key, where operator[] would add a 0 and
                // hide the fallback the next time.
                auto it = prefs_.find(k);
                return it == prefs_.end() ? fallback : it->second;
            },
            [this](const std::string& k, int v) { prefs_[k] = v; },
            [this] { ++flushes_; },
        };
    }
    void TearDown() override { KsDailyTask::store() = saved_; }

    std::map<std::string, int> prefs_;
    // Lets a test tell a plain write from one that is also flushed.
    int flushes_ = 0;
    KsDailyTask::Store saved_;
};

platform::TextResources shippedData() {
    return platform::TextResources(ROLLMERGE_DEFAULT_DATA);
}

}  // namespace

TEST(KsConfig_Formulas, OpenPlacesAndExperience) {
    // Four places at level 1 and one more per level up to 12: level 5 gives 5 + 3 = 8, level 9
    // reaches 12 and the higher levels stay there.
    const std::pair<int, int> places[] = {{1, 4}, {5, 8}, {9, 12}, {10, 12}, {20, 12}, {50, 12}};
    for (auto [lv, count] : places) EXPECT_EQ(KsConfig::CalOpenPlaneCount(lv), count) << lv;
    // Experience is 2 to the power of the level. Level 50 gives 2^50, far past 32 bits, so the
    // result needs a 64-bit type.
    EXPECT_EQ(KsConfig::CalExpByLv(0), 1u);
    EXPECT_EQ(KsConfig::CalExpByLv(10), 1024u);
    EXPECT_EQ(KsConfig::CalExpByLv(50), 1125899906842624u);
}

TEST(KsConfig_Formulas, BallPricesFollowBuysInSinglePrecision) {
    KsBall b;
    b.oid = b.level = 3;
    b.buyGold = 100;
    b.addGold = 1.15f;
    b.buyDiamond = 20;
    b.goldInterval = 2.5f;
    b.pic = "ball_3";
    // Derive fills the fields that follow from those set above: exp = 2^3 = 8 from the level,
    // skinPic from pic, the current interval and the first weight. With no buys yet the price is
    // the base price.
    b.Derive();
    EXPECT_EQ(b.CurGoldCost(), 100);
    EXPECT_EQ(b.goldWeight, 100);
    EXPECT_EQ(b.CurDiamondCost(), 20);
    EXPECT_EQ(b.exp, 8u);
    EXPECT_EQ(b.skinPic, "ball_3");
    EXPECT_EQ(b.CurGoldInterval, 2.5f);

    // 1.15^2 = 1.3225 and 1.15^10 = 4.0455577 by hand; the float power lands a little off the
    // double one, and that float result is the price.
    b.IncGoldBuyTime();
    b.IncGoldBuyTime();
    EXPECT_NEAR(b.CurGoldCost(), 132.25, 1e-4);
    // An exact comparison works because the formula is repeated step by step: the power is taken
    // in float, the product with buyGold in double.
    EXPECT_EQ(b.CurGoldCost(), 100 * static_cast<double>(std::pow(1.15f, 2.0f)));
    // The weight is the price times goldWeightExp, checked after the next buy: 100 * 1.15^3 =
    // 152.0875, and four times that is 608.35.
    b.goldWeightExp = 4;
    b.IncGoldBuyTime();
    EXPECT_NEAR(b.CurGoldCost(), 152.0875, 1e-4);
    EXPECT_EQ(b.goldWeight, b.CurGoldCost() * 4);

    // Sets both buy counts at once, 10 for gold and 3 for diamonds. The diamond price grows by one
    // per buy and not by a factor: 20 + 3 = 23, then 24.
    b.InitData(10, 3);
    EXPECT_NEAR(b.CurGoldCost(), 404.55577, 1e-3);
    // Fails if the power is ever computed in double, which would shift the prices slightly.
    EXPECT_NE(b.CurGoldCost(), 100 * std::pow(1.15, 10.0));
    EXPECT_EQ(b.CurDiamondCost(), 23);
    b.IncDiamondBuyTime();
    EXPECT_EQ(b.CurDiamondCost(), 24);
    EXPECT_EQ(b.diamondBuyTime, 4);
}

TEST(KsConfig_Formulas, BoxLevelDraw) {
    KsBox box;
    box.level1 = 4;
    box.level2 = 5;
    // Replaces the random draw: GetBoxLevel passes the chance in percent and is told whether
    // level2 wins.
    auto always = [](double) { return true; };
    // A chance of 0 gives level1 even though the draw says yes, so the chance is checked apart
    // from the draw.
    box.rate2 = 0;
    EXPECT_EQ(box.GetBoxLevel(always), 4);
    box.rate2 = 30;
    EXPECT_EQ(box.GetBoxLevel(always), 5);
    // The draw receives 30 here, and 30 > 50 is false, so level1 comes out.
    EXPECT_EQ(box.GetBoxLevel([](double p) { return p > 50; }), 4);
    // A level2 of 0 means that there is no second level to win, whatever the draw says.
    box.level2 = 0;
    EXPECT_EQ(box.GetBoxLevel(always), 4);

    // A uniform integer in [0, 100] below 100: level2 100 times in 101.
    box.level2 = 5;
    box.rate2 = 100;
    int second = 0;
    // About 100000 of these draws should give level2. The share varies by some 0.0003 from run to
    // run, so 0.002 leaves ample room for chance, yet a box that gave level2 each time would be
    // off by 0.0099 and fail.
    const int draws = 101000;
    for (int i = 0; i < draws; ++i) second += box.GetBoxLevel() == 5;
    EXPECT_NEAR(second / static_cast<double>(draws), 100.0 / 101.0, 0.002);
}

TEST(KsConfig_Formulas, BoosterOrderAndDiamondShopOutput) {
    std::vector<KsBooster> list = {{0, "m0", 1, 5, 200, ""},
                                   {0, "d0", 2, 5, 150, ""},
                                   {1, "m1", 1, 10, 500, ""},
                                   {1, "d1", 2, 15, 300, ""}};
    list[0].weight = 0;  // the current one sorts first
    list[2].weight = 300;
    std::sort(list.begin(), list.end());
    std::vector<std::string> names;
    for (auto& b : list) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"m0", "d0", "m1", "d1"}));
    // An item compared with itself gives -1 and not 0, so CompareTo cannot be used to test for
    // equality.
    EXPECT_EQ(list[0].CompareTo(list[0]), -1);

    std::vector<KsDiamondItem> items = KsDiamondItem::DefaultItems();
    ASSERT_EQ(items.size(), 5u);
    // Each output is the argument 10 times a fixed factor: 1800, 3600, 14400, 86400 and 604800.
    // Counted in seconds these are half an hour, an hour, four hours, a day and a week.
    const double expected[] = {18000, 36000, 144000, 864000, 6048000};
    const int prices[] = {200, 300, 600, 1200, 2400};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].ResetOutput(10);
        EXPECT_EQ(items[i].output, expected[i]) << items[i].oid;
        EXPECT_EQ(items[i].price, prices[i]);
    }
}

TEST_F(KsConfig_Tables, ShippedTablesLoad) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    cfg.InitData(text, "English");
    // ASSERT and not EXPECT, because the checks below index these lists up to row 49 and must not
    // run on a short one.
    ASSERT_EQ(cfg.ballLst.size(), 50u);
    ASSERT_EQ(cfg.boxLst.size(), 50u);
    ASSERT_EQ(cfg.levelLst.size(), 50u);
    EXPECT_FALSE(cfg.isCh);
    EXPECT_EQ(cfg.ballLst[0].Name(), "Origin Ball");
    // Descriptions are the built-in Chinese sentences in every language.
    EXPECT_EQ(cfg.ballLst[0].Desc(), "诞生一切神奇物种的基础哦");
    EXPECT_EQ(cfg.ballLst[1].Desc(), "时刻保持好奇惊讶的小表情");
    EXPECT_EQ(cfg.ballLst[49].Desc(), "一只会唱跳rap的足球");
    EXPECT_EQ(cfg.moneyBoosterLst[2].name, "Gain card level 3");
    EXPECT_EQ(cfg.discountBoosterLst[7].desc, "Balls price reduction 65%");
    EXPECT_EQ(cfg.dailyLst.size(), 7u);
    EXPECT_EQ(cfg.dailyLst[6].num, 500);
    EXPECT_EQ(cfg.dailyTasks.size(), 2u);
    EXPECT_GE(cfg.missions.size(), 24u);
    EXPECT_EQ(cfg.dailyTasks[0]->Desc(), "Merge balls 30 times");
    EXPECT_EQ(cfg.missions[0]->Desc(), "Own 1 ball of level 3");

    // The economy the pacing was tuned on: ordered, positive, far from the money format's end.
    for (size_t i = 0; i < cfg.ballLst.size(); ++i) {
        const KsBall& b = cfg.ballLst[i];
        SCOPED_TRACE(b.level);
        EXPECT_GT(b.goldInterval, 0);
        // The table gives the output per second in a column of its own, so it has to agree with
        // output divided by interval. One percent of the value leaves room for rounding.
        EXPECT_NEAR(b.outPutGoldSecond, b.outputGold / b.goldInterval, b.outPutGoldSecond * 0.01);
        // This is the price after 200 buys, computed in double. The largest double is about
        // 1.8e308, so the bound keeps a factor of more than 100 in reserve.
        EXPECT_LT(b.buyGold * std::pow(static_cast<double>(b.addGold), 200.0), 1e306);
        EXPECT_LT(b.sellGold, b.buyGold);
        EXPECT_LE(b.unlockBuyGoldLevel, b.level);
        EXPECT_LE(b.unlockBuyDiamondLevel, b.level);
        // A bonus level of 0 or less is accepted as it is; a positive one must lie above
        // unlockBuyGoldLevel.
        EXPECT_TRUE(b.bonusBallLevel <= 0 || b.bonusBallLevel > b.unlockBuyGoldLevel);
        EXPECT_FALSE(b.Name().empty());
        // Row 0 has no row before it to compare with.
        if (i > 0) {
            EXPECT_GT(b.buyGold, cfg.ballLst[i - 1].buyGold);
            EXPECT_GT(b.outPutGoldSecond, cfg.ballLst[i - 1].outPutGoldSecond);
            EXPECT_GE(cfg.levelLst[i].exp, cfg.levelLst[i - 1].exp);
        }
        EXPECT_GE(cfg.boxLst[i].level1, 1);
        // The second level of a box stays at least two below the ball of the same row: level 10
        // allows up to 8. max keeps the bound at 1 for the first three rows, where level - 2 is 1
        // or less.
        EXPECT_LE(cfg.boxLst[i].level2, std::max(1, b.level - 2));
    }

    // Loading again into the same object replaces the names and the language flag of the English
    // load.
    cfg.InitData(text, "ChineseSimplified");
    EXPECT_TRUE(cfg.isCh);
    EXPECT_EQ(cfg.ballLst[0].Name(), "起源球");
    EXPECT_EQ(cfg.moneyBoosterLst[0].name, "增益卡等级1");
    EXPECT_EQ(cfg.dailyTasks[0]->Desc(), "合成小球30次");
}

TEST_F(KsConfig_Tables, TaskTextsFollowTheTranslationOutsideChinese) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    // The destructor runs on each way out of the test, also when ASSERT_NE returns early, so the
    // manager is reloaded even after a failure.
    struct Restore {
        ~Restore() { I18NManager::Instance().Reload(); }
    } restore;
    I18NManager::Instance().Load(I18NManager::german);
    // The translation and the tables have to be loaded for the same language. The last step of
    // this test shows what happens when they differ.
    cfg.InitData(text, I18NManager::german);
    // Searching by the start of the name keeps the test independent of the mission's place in the
    // list. The result is null when no name fits.
    auto named = [&cfg](std::string_view prefix) -> const KsDailyTask* {
        for (const KsDailyTask* m : cfg.missions)
            if (m->Name().starts_with(prefix)) return m;
        return nullptr;
    };
    EXPECT_EQ(cfg.dailyTasks[0]->Name(), "Fusions-Profi");
    EXPECT_EQ(cfg.dailyTasks[0]->Desc(), "Verschmilz 30-mal Kugeln");
    EXPECT_EQ(cfg.missions[0]->Name(), "Triff Kaugummi");  // the ball's name translated too
    EXPECT_EQ(cfg.missions[0]->Desc(), "Besitze 1 Kugel der Stufe 3");
    const KsDailyTask* family = named("Familie ");
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->Name(), "Familie Tigerkätzchen");
    EXPECT_TRUE(family->Desc().starts_with("Besitze ")) << family->Desc();
    // Tables loaded for another language than the translation's keep their English.
    cfg.InitData(text, I18NManager::english);
    EXPECT_EQ(cfg.missions[0]->Name(), "Meet the Bubble Gum");
}

// The task's count picks the wording where the language has forms for it.
TEST_F(KsConfig_Tables, TaskTextsAgreeWithTheirCount) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    struct Restore {
        ~Restore() { I18NManager::Instance().Reload(); }
    } restore;
    struct Case {
        const char* language;
        const char* merge30;  // the first daily task
        const char* own1;     // the first achievement: one ball
        const char* ownFamily;  // the start of a three-ball achievement
    };
    // Romanian shows the forms well: 1 minge, 3 mingi, and "30 de ori", where a count such as 20
    // or 30 takes "de". Russian changes the noun as well, from Шар for one to Шары for three.
    const Case cases[] = {
        {I18NManager::romanian, "Unește mingi de 30 de ori", "Deține 1 minge de nivelul 3", "Deține 3 mingi "},
        {I18NManager::arab, "ادمج الكرات 30 مرة", "امتلك 1 كرة من المستوى 3", "امتلك 3 كرات "},
        {I18NManager::russian, "Объедините шары 30 раз", "Шар уровня 3: 1 шт.", "Шары уровня "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        I18NManager::Instance().Load(c.language);
        cfg.InitData(text, c.language);
        EXPECT_EQ(cfg.dailyTasks[0]->Desc(), c.merge30);
        EXPECT_EQ(cfg.missions[0]->Desc(), c.own1);
        const KsDailyTask* family = nullptr;
        // There is no break, so the last mission with a count of 3 is the one compared.
        for (const KsDailyTask* m : cfg.missions)
            if (m->needNum == 3) family = m;
        ASSERT_NE(family, nullptr);
        EXPECT_TRUE(family->Desc().starts_with(c.ownFamily)) << family->Desc();
    }
}

// The pace itself is measured by bench/pacing_sim and the hub bot; these are the rules it rests on.
TEST_F(KsConfig_Tables, ShippedEconomyKeepsItsShape) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    cfg.InitData(text, "English");
    ASSERT_EQ(cfg.ballLst.size(), 50u);
    ASSERT_EQ(cfg.levelLst.size(), 50u);
    // Mean level of a row's box: level1 alone when the second level cannot come up, otherwise both
    // weighted by the chance. Levels 4 and 5 with a chance of 30 give 4 + 1 * 30 / 100 = 4.3.
    auto boxMean = [&](size_t row) {
        const KsBox& b = cfg.boxLst[row];
        return b.rate2 < 1 || b.level2 <= 0 ? b.level1 : b.level1 + (b.level2 - b.level1) * b.rate2 / 100.0;
    };
    // Starts at 1 because each row is compared with the one before it.
    for (size_t i = 1; i < 50; ++i) {
        const KsBall &b = cfg.ballLst[i], &below = cfg.ballLst[i - 1];
        SCOPED_TRACE(b.level);
        // Output doubles, prices grow faster, so every level takes a little longer.
        EXPECT_NEAR(b.outPutGoldSecond / below.outPutGoldSecond, 2.0, 0.02);
        EXPECT_GT(b.buyGold / below.buyGold, 2.0);
        EXPECT_GE(b.unlockBuyGoldLevel, below.unlockBuyGoldLevel);
        // A gift box is worth more at every new top level (from ball 4: below it a box can only
        // hold level 1), and never beyond what a box may hold.
        if (i >= 3) {
            EXPECT_GT(boxMean(i), boxMean(i - 1));
        }
        EXPECT_GE(cfg.boxLst[i].level1, cfg.boxLst[i - 1].level1);
        EXPECT_LE(std::max(cfg.boxLst[i].level1, cfg.boxLst[i].level2), 45);
    }
    for (size_t n = 0; n < 50; ++n) {
        const KsLevelData& l = cfg.levelLst[n];
        SCOPED_TRACE(l.level);
        EXPECT_EQ(l.level, static_cast<int>(n) + 1);
        if (n > 0) {
            EXPECT_GT(l.exp, cfg.levelLst[n - 1].exp);
        }
        EXPECT_GT(l.diamond, 0);
        // The player stays about two levels above the top ball, which sells for gold four levels
        // below it and needs some sixteen of those balls: a level-up pays at most a quarter of that.
        const double ballSixBelow =
            cfg.ballLst[static_cast<size_t>(std::max(0, static_cast<int>(n) - 6))].buyGold;
        // The index is clamped at 0, so levels 1 to 7 are measured against the first ball; level
        // 10 has n = 9 and uses index 3, the fourth ball. A quarter of 16 is 4, so the gold may
        // reach four times that ball's base price.
        EXPECT_GT(l.gold, 0);
        EXPECT_LE(l.gold, 0.25 * 16 * ballSixBelow);
    }
}

// A ball's name is the name of what is drawn: the table's meshes and names follow the content
// library's look of the same level, and no two balls share a name or a description.
TEST_F(KsConfig_Tables, BallNamesAndMeshesAreThoseOfTheirLooks) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    std::set<std::string> names, chinese, descs;
    cfg.InitData(text, "ChineseSimplified");
    // The Chinese names are collected first, because the next InitData fills the same list with
    // the English ones.
    for (const KsBall& b : cfg.ballLst) chinese.insert(b.Name());
    cfg.InitData(text, "English");
    ASSERT_EQ(cfg.ballLst.size(), 50u);
    for (const KsBall& b : cfg.ballLst) {
        // The look is found by the ball's level and not by the row index, which would be one
        // lower.
        const content::BallLook& look = content::BallCatalog::look(b.level);
        SCOPED_TRACE(b.level);
        EXPECT_EQ(b.Name(), look.title);
        EXPECT_EQ(b.ballModel, look.ballModel);
        EXPECT_EQ(b.model, look.model);
        EXPECT_EQ(b.eff, look.eff);
        names.insert(b.Name());
        descs.insert(b.Desc());
    }
    // A set drops duplicates, so 50 entries from 50 balls mean that no two are alike.
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(chinese.size(), 50u);
    EXPECT_EQ(descs.size(), 50u);
}

TEST_F(KsConfig_Tables, ClaimedMissionsAreLeftOutAndProgressIsRestored) {
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    cfg.InitData(text, "English");
    const size_t missions = cfg.missions.size();
    // The ids are noted before the reload, since a mission's position can shift once another is
    // left out of the list.
    const int claimed = cfg.missions[1]->taskId;
    const int daily = cfg.dailyTasks[0]->taskId;
    const int started = cfg.missions[0]->taskId;

    // State 2 works differently on the two kinds: a mission that has it is left out of the list,
    // while a daily task stays and shows the state.
    prefs_["task." + std::to_string(claimed) + ".state"] = 2;
    prefs_["task." + std::to_string(daily) + ".state"] = 2;
    prefs_["task." + std::to_string(started) + ".complete"] = 7;
    cfg.InitData(text, "English");
    EXPECT_EQ(cfg.missions.size(), missions - 1);
    EXPECT_TRUE(std::none_of(cfg.missions.begin(), cfg.missions.end(),
                             [&](const KsDailyTask* t) { return t->taskId == claimed; }));
    EXPECT_EQ(cfg.dailyTasks.size(), 2u);
    EXPECT_EQ(cfg.dailyTasks[0]->state, 2);
    // Index 0 still holds the started mission, because the one left out stood behind it.
    EXPECT_EQ(cfg.missions[0]->completeNum, 7);

    cfg.missions[0]->completeNum = 9;
    // The argument decides about the flush: with false the count stays at 0, with true it goes up
    // by one.
    cfg.missions[0]->Save(false);
    EXPECT_EQ(flushes_, 0);
    cfg.missions[0]->Save(true);
    EXPECT_EQ(flushes_, 1);
    EXPECT_EQ(prefs_["task." + std::to_string(started) + ".complete"], 9);
}

TEST(KsConfig_Meshes, LookupAndCharacterFallback) {
    platform::Resources resources;
    resources.addMesh("BallParameters/ballMeshes/Character", [] { return platform::MeshData{}; });
    resources.addMesh("BallParameters/meshs/dec_1", [] { return platform::MeshData{}; });
    platform::Resources* old = platform::services().resources;
    // These resources are in place just for InitData and are taken out before the lookups, so the
    // lookups answer from what was loaded and not from the current services.
    platform::services().resources = &resources;
    KsConfig& cfg = KsConfig::Instance();
    const platform::TextResources text = shippedData();
    cfg.InitData(text, "English");
    platform::services().resources = old;

    EXPECT_NE(cfg.GetMesh("dec_1"), nullptr);
    EXPECT_EQ(cfg.GetMesh("dec_2"), nullptr);
    // No mesh was registered for ball_9, so the ball lookup falls back to Character. GetMesh has
    // no such fallback and gives null for dec_2.
    EXPECT_EQ(cfg.GetBallMesh("ball_9"), resources.mesh("BallParameters/ballMeshes/Character"));
    platform::MeshData own;
    // A mesh added by hand wins over the fallback. The very address passed in comes back, so the
    // config holds a pointer and not a copy.
    cfg.AddBallMesh("ball_9", &own);
    EXPECT_EQ(cfg.GetBallMesh("ball_9"), &own);
}

TEST(KsConfig_Language, ChineseNames) {
    // The bare code zh counts as Chinese, and so does zh followed by _ or - and a region. The zhx
    // below shows that the two letters alone are not enough as a prefix.
    for (const char* lang : {"Chinese", "ChineseSimplified", "ChineseTraditional", "zh", "zh_CN", "zh-TW"}) {
        EXPECT_TRUE(KsConfig::IsChinese(lang)) << lang;
    }
    for (const char* lang : {"English", "Japanese", "", "zhx"})
        EXPECT_FALSE(KsConfig::IsChinese(lang)) << lang;
}
