/*
 * Checks how missions are generated, stored, advanced and described. Constructing Mission(i) loads
 * what is stored under "missions.<i>", or generates and stores a new mission when nothing usable
 * is there, so tests either let the seeded generator run or plant a mission with storeMission
 * first. Progress has two parts: values.start holds what earlier games banked and values.current
 * what this game added, and the mission completes when their sum reaches values.complete. The
 * description tests change a mission's fields in memory and compare its text in a loaded language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "application/I18NManager.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "rewards/Mission.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Kestrow::Storage;
using testing_support::TestGame;
using Type = Mission::Type;
using Behaviour = Mission::Behaviour;

namespace {
// Stores mission `index` as if it had been generated earlier.
void storeMission(int index, Type type, Behaviour behaviour, int complete, int games = 0, int start = 0,
                  int currency = 40) {
    // The bare key marks the mission as present; the keys below hold its fields. All of this must
    // be written before the Mission is constructed.
    Storage::SetInt(Mission::Key(index), 1);
    Storage::SetInt(Mission::Key(index, "type"), static_cast<int>(type));
    Storage::SetInt(Mission::Key(index, "behaviour"), static_cast<int>(behaviour));
    Storage::SetInt(Mission::Key(index, "state"), static_cast<int>(Mission::State::NORMAL));
    Storage::SetInt(Mission::Key(index, "values.complete"), complete);
    Storage::SetInt(Mission::Key(index, "values.games"), games);
    Storage::SetInt(Mission::Key(index, "values.start"), start);
    Storage::SetInt(Mission::Key(index, "values.currency"), currency);
}
}  // namespace

// A long chain over several seeds: the type rule, the reward and the goal forms of each stage.
TEST(Rewards_Mission, GeneratedChainFollowsTheGoalRules) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        TestGame game(false, seed);
        std::set<std::pair<int, int>> forms;  // (type, behaviour) seen from mission 7 on
        int before2 = 0, before1 = 0;
        for (int i = 1; i <= 300; ++i) {
            // Missions are made in rising order because the type of each depends on the two before
            // it.
            Mission m(i);
            SCOPED_TRACE("seed " + std::to_string(seed) + " mission " + std::to_string(i));
            int t = static_cast<int>(m.type);
            ASSERT_GE(t, 1);
            ASSERT_LE(t, 5);
            // No type may return within three missions in a row. Both values start at 0, which is
            // no valid type, so the first missions pass.
            EXPECT_NE(t, before1);
            EXPECT_NE(t, before2);
            before2 = before1;
            before1 = t;
            EXPECT_EQ(m.state, Mission::State::NORMAL);
            EXPECT_EQ(m.values.currency % 10, 0);
            EXPECT_GE(m.values.currency, 20);
            EXPECT_LE(m.values.currency, 50);
            // A new mission has nothing banked and nothing in progress.
            EXPECT_EQ(m.values.start + m.values.current, 0);
            int c = m.values.complete, g = m.values.games;
            // A progressive goal has no game limit and stores 0 games. The limited form appears
            // from kEarlyMissions on and allows 1 to 5 games.
            if (m.behaviour == Behaviour::PROGRESSIVE) {
                EXPECT_EQ(g, 0);
            } else {
                ASSERT_EQ(m.behaviour, Behaviour::GAMES);
                ASSERT_GE(i, Mission::kEarlyMissions);
                ASSERT_GE(g, 1);
                ASSERT_LE(g, 5);
            }
            bool early = i < Mission::kEarlyMissions;
            bool inGames = m.behaviour == Behaviour::GAMES;
            switch (m.type) {
                case Type::GAMES:
                    EXPECT_EQ(m.behaviour, Behaviour::PROGRESSIVE);
                    if (early)
                        EXPECT_EQ(c, 2);
                    else
                        EXPECT_TRUE(c >= 2 && c <= 6) << c;
                    break;
                // With a game limit the goal is an amount per game times the number of games: for
                // 3 games that is 15 or 30.
                case Type::CURRENCY:
                    if (early)
                        EXPECT_TRUE(c == 10 || c == 20) << c;
                    else if (inGames)
                        EXPECT_TRUE(c == 5 * g || c == 10 * g) << c;
                    else
                        EXPECT_TRUE(c % 10 == 0 && c >= 10 && c <= 100) << c;
                    break;
                // The limited goal is 2000 to 4000 per game in whole thousands, so 3 games give
                // 6000, 9000 or 12000.
                case Type::SCORE:
                    if (early)
                        EXPECT_TRUE(c == 1000 || c == 2000) << c;
                    else if (inGames)
                        EXPECT_TRUE(c % (1000 * g) == 0 && c >= 2000 * g && c <= 4000 * g) << c;
                    else
                        EXPECT_TRUE(c % 1000 == 0 && c >= 2000 && c <= 40000) << c;
                    break;
                // The goal must divide evenly by the games: 2 games allow even numbers from 40 to
                // 100.
                case Type::JUMP:
                    if (early)
                        EXPECT_TRUE(c >= 10 && c <= 20) << c;
                    else if (inGames)
                        EXPECT_TRUE(c % g == 0 && c >= 20 * g && c <= 50 * g) << c;
                    else
                        EXPECT_TRUE(c >= 20 && c <= 200) << c;
                    break;
                case Type::BOOST:
                    if (early)
                        EXPECT_TRUE(c >= 5 && c <= 20) << c;
                    else if (inGames)
                        EXPECT_TRUE(c % g == 0 && c >= 5 * g && c <= 10 * g) << c;
                    else
                        EXPECT_TRUE(c >= 10 && c <= 100) << c;
                    break;
                default:
                    break;
            }
            if (!early) forms.insert({t, static_cast<int>(m.behaviour)});
        }
        // Both forms of the four countable goals turn up in a long chain.
        EXPECT_EQ(forms.size(), 9u);
    }
}

TEST(Rewards_Mission, StoredUnderItsNumberAndLoadedBackUnchanged) {
    TestGame game(false, 5);
    // Storage holds no mission 1 yet, so the constructor generates one and writes it out at once.
    Mission first(1);
    EXPECT_EQ(Storage::GetInt("missions.1"), 1);
    EXPECT_EQ(Storage::GetInt("missions.1.type"), static_cast<int>(first.type));
    EXPECT_EQ(Storage::GetInt("missions.1.behaviour"), static_cast<int>(first.behaviour));
    EXPECT_EQ(Storage::GetInt("missions.1.state"), 1);
    EXPECT_EQ(Storage::GetInt("missions.1.values.complete"), first.values.complete);
    EXPECT_EQ(Storage::GetInt("missions.1.values.currency"), first.values.currency);
    EXPECT_EQ(Storage::GetInt("missions.1.values.games"), first.values.games);
    // Presence is checked here, because a stored 0 could not be told from a missing key by its
    // value.
    EXPECT_TRUE(Storage::HasKey("missions.1.values.start"));
    EXPECT_TRUE(Storage::HasKey("missions.1.values.plays"));
    EXPECT_TRUE(Storage::HasKey("missions.1.values.attempts"));

    // Must load the stored mission; generating again would draw new values.
    Mission again(1);
    EXPECT_EQ(again.type, first.type);
    EXPECT_EQ(again.behaviour, first.behaviour);
    EXPECT_EQ(again.values.complete, first.values.complete);
    EXPECT_EQ(again.values.currency, first.values.currency);
    EXPECT_EQ(again.GetIndex(), 1);
}

// Progress banks across games and survives a restart between them.
TEST(Rewards_Mission, ProgressCountsAcrossGamesAndRestarts) {
    TestGame game(false);
    storeMission(4, Type::JUMP, Behaviour::PROGRESSIVE, 5);
    {
        // The inner scope ends this object, so the next Mission(4) knows only what was stored, as
        // after a restart.
        Mission m(4);
        m.OnGame();
        m.OnJump(2);
        m.OnBoost(7);  // not a jump mission's event
        m.OnCurrency(7);
        m.OnScore(7);
        // Jumps of the running game stay in current; the bank does not move yet.
        EXPECT_EQ(m.values.start, 0);
        EXPECT_EQ(m.values.current, 2);
        m.OnFinish();
    }
    Mission m(4);
    // The two jumps of the finished game come back as banked progress, and current starts again
    // from 0.
    EXPECT_EQ(m.values.start, 2);
    EXPECT_EQ(m.values.current, 0);
    m.OnGame();
    m.OnJump(1);
    m.OnFinish();
    m.OnGame();
    // 2 from before the restart plus 1 from the last game.
    EXPECT_EQ(m.values.start, 3);
    m.OnJump(1);
    EXPECT_EQ(m.state, Mission::State::NORMAL);
    // 3 banked plus 2 in this game reach the target of 5 in the middle of the game, without
    // waiting for OnFinish.
    m.OnJump(1);
    EXPECT_EQ(m.state, Mission::State::COMPLETE);
    EXPECT_EQ(m.values.start, 5);  // fixed on completion
    EXPECT_EQ(m.values.current, 0);
    m.OnJump(10);  // a complete mission counts no further
    EXPECT_EQ(m.values.start + m.values.current, 5);

    // Completion was stored at once, as OnFinish has not been called for this game.
    Mission stored(4);
    EXPECT_EQ(stored.state, Mission::State::COMPLETE);
    EXPECT_EQ(stored.values.start, 5);
}

TEST(Rewards_Mission, GamesMissionCountsEachGameAtItsStart) {
    TestGame game(false);
    storeMission(2, Type::GAMES, Behaviour::PROGRESSIVE, 2);
    Mission m(2);
    // The game counts when it starts, so a target of 2 is met as the second one begins, before it
    // is finished.
    m.OnGame();
    EXPECT_EQ(m.values.start + m.values.current, 1);
    m.OnFinish();
    m.OnGame();
    EXPECT_EQ(m.state, Mission::State::COMPLETE);
}

TEST(Rewards_Mission, DescriptionByTypeAndBehaviour) {
    TestGame game(false);
    I18NManager::Instance().Load(I18NManager::english);
    struct Case {
        Type type;
        Behaviour behaviour;
        int complete, games;
        const char* text;
    };
    // The word for the games follows their number, as in 1 GAME and 2 GAMES. The last two rows
    // have no wording and give an empty text, while GAMES reads the same with ONCE as with
    // PROGRESSIVE.
    const Case cases[] = {
        {Type::GAMES, Behaviour::PROGRESSIVE, 3, 0, "PLAY 3 GAMES"},
        {Type::GAMES, Behaviour::ONCE, 4, 0, "PLAY 4 GAMES"},
        {Type::CURRENCY, Behaviour::PROGRESSIVE, 20, 0, "COLLECT 20 GEMS"},
        {Type::CURRENCY, Behaviour::GAMES, 10, 1, "COLLECT 10 GEMS IN 1 GAME"},
        {Type::SCORE, Behaviour::PROGRESSIVE, 2000, 0, "GET 2000 POINTS"},
        {Type::SCORE, Behaviour::GAMES, 6000, 2, "GET 6000 POINTS IN 2 GAMES"},
        {Type::JUMP, Behaviour::PROGRESSIVE, 15, 0, "JUMP 15 TIMES"},
        {Type::JUMP, Behaviour::GAMES, 90, 3, "JUMP 90 TIMES IN 3 GAMES"},
        {Type::BOOST, Behaviour::PROGRESSIVE, 8, 0, "TAKE BOOST 8 TIMES"},
        {Type::BOOST, Behaviour::GAMES, 5, 1, "TAKE BOOST 5 TIMES IN 1 GAME"},
        {Type::SCORE, Behaviour::ONCE, 5, 0, ""},
        {Type::NONE, Behaviour::PROGRESSIVE, 5, 0, ""},
    };
    // One mission serves all rows: its fields are overwritten in memory, and the text is built
    // anew from them on each call.
    Mission m(1);
    for (const Case& c : cases) {
        m.type = c.type;
        m.behaviour = c.behaviour;
        m.values.complete = c.complete;
        m.values.games = c.games;
        EXPECT_EQ(m.GetDescription(), c.text);
    }
}

// The target, and with "in N games" the game count, decide the wording where grammar needs it.
TEST(Rewards_Mission, DescriptionAgreesWithTheCounts) {
    TestGame game(false);
    struct Case {
        const char* language;
        Type type;
        Behaviour behaviour;
        int complete, games;
        const char* text;
    };
    // The rows sit on the edges of the plural rules. Russian goes by the last digits: 21 takes the
    // singular, 22 and 24 the form for few, and 11 and 100 the form for many. Arabic has a dual
    // for 2, a plural for 3 to 10 and the singular noun for 20 and 40. Romanian puts DE before the
    // noun from 20 on, so 19 goes without it.
    const Case cases[] = {
        {I18NManager::russian, Type::CURRENCY, Behaviour::PROGRESSIVE, 21, 0, "СОБЕРИТЕ 21 САМОЦВЕТ"},
        {I18NManager::russian, Type::CURRENCY, Behaviour::PROGRESSIVE, 24, 0, "СОБЕРИТЕ 24 САМОЦВЕТА"},
        {I18NManager::russian, Type::CURRENCY, Behaviour::PROGRESSIVE, 11, 0, "СОБЕРИТЕ 11 САМОЦВЕТОВ"},
        {I18NManager::russian, Type::JUMP, Behaviour::GAMES, 22, 1, "СДЕЛАЙТЕ 22 ПРЫЖКА ЗА 1 ИГРУ"},
        {I18NManager::russian, Type::JUMP, Behaviour::GAMES, 100, 5, "СДЕЛАЙТЕ 100 ПРЫЖКОВ ЗА 5 ИГР"},
        {I18NManager::arab, Type::GAMES, Behaviour::PROGRESSIVE, 2, 0, "العب 2 جولتين"},
        {I18NManager::arab, Type::GAMES, Behaviour::PROGRESSIVE, 5, 0, "العب 5 جولات"},
        {I18NManager::arab, Type::CURRENCY, Behaviour::PROGRESSIVE, 10, 0, "اجمع 10 جواهر"},
        {I18NManager::arab, Type::CURRENCY, Behaviour::PROGRESSIVE, 20, 0, "اجمع 20 جوهرة"},
        {I18NManager::arab, Type::JUMP, Behaviour::GAMES, 40, 2, "اقفز 40 مرة في 2 جولتين"},
        {I18NManager::arab, Type::BOOST, Behaviour::GAMES, 6, 3, "استخدم التسريع 6 مرات في 3 جولات"},
        {I18NManager::romanian, Type::JUMP, Behaviour::PROGRESSIVE, 19, 0, "SARI DE 19 ORI"},
        {I18NManager::romanian, Type::JUMP, Behaviour::PROGRESSIVE, 20, 0, "SARI DE 20 DE ORI"},
        {I18NManager::romanian, Type::CURRENCY, Behaviour::GAMES, 50, 1, "ADUNĂ 50 DE GEME ÎN 1 JOC"},
        {I18NManager::romanian, Type::SCORE, Behaviour::GAMES, 8000, 4, "FĂ 8000 DE PUNCTE ÎN 4 JOCURI"},
        {I18NManager::french, Type::CURRENCY, Behaviour::GAMES, 10, 1, "RAMASSE 10 GEMMES EN 1 PARTIE"},
    };
    Mission m(1);
    for (const Case& c : cases) {
        // Loaded before the text is asked for, since GetDescription uses the language in force at
        // the call.
        I18NManager::Instance().Load(c.language);
        m.type = c.type;
        m.behaviour = c.behaviour;
        m.values.complete = c.complete;
        m.values.games = c.games;
        EXPECT_EQ(m.GetDescription(), c.text) << c.language;
    }
    // The manager is a singleton, so the last language would otherwise carry over into later
    // tests.
    I18NManager::Instance().Load(I18NManager::english);
}

TEST(Rewards_Mission, UnusableStoredMissionIsMadeAgain) {
    TestGame game(false);
    storeMission(3, Type::JUMP, Behaviour::PROGRESSIVE, 10);
    // 42 lies outside the valid types 1 to 5, which makes the whole stored mission unusable
    // although its other fields are fine.
    Storage::SetInt(Mission::Key(3, "type"), 42);
    Mission m(3);
    EXPECT_GE(static_cast<int>(m.type), 1);
    EXPECT_LE(static_cast<int>(m.type), 5);
    EXPECT_EQ(m.state, Mission::State::NORMAL);
    EXPECT_GT(m.values.complete, 0);
    // The new mission replaces the bad record in Storage, so the next load finds a valid type.
    EXPECT_EQ(Storage::GetInt("missions.3.type"), static_cast<int>(m.type));
}
