#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "application/PersistData.h"
#include "application/save/GameDataCheck.h"
#include "application/save/GameDataCodec.h"
#include "application/save/SaveFile.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using Kestrow::GameDataModel;
using Kestrow::Application::PersistData;
using namespace Kestrow::Application::Save;

namespace {

constexpr int kNow = 1734000000 + 5 * 3600 + 17;  // a fixed local time of day

class Save_PersistData : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("persist-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        platform::setLogLevel(platform::LogLevel::Info);
    }

    PersistData::Hooks hooks(int balls = 50) {
        PersistData::Hooks h;
        h.now = [this] { return now_; };
        h.random = [](int min, int) { return min + 17; };
        h.ballCount = [balls] { return balls; };
        return h;
    }
    fs::path file() const { return dir_ / "userData" / "default.dat"; }
    fs::path backup() const { return dir_ / "userData" / "default.dat.bak"; }
    std::vector<fs::path> damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_ / "userData"))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    static void writeBytes(const fs::path& p, const std::vector<uint8_t>& b) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static std::vector<uint8_t> readBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Saves two records so that default.dat holds gold 2 and the backup gold 1.
    void saveTwoGenerations() {
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        pd.GameData.gold = 1;
        ASSERT_TRUE(pd.Save());
        pd.GameData.gold = 2;
        ASSERT_TRUE(pd.Save());
    }

    fs::path dir_;
    int now_ = kNow;
};

}  // namespace

TEST_F(Save_PersistData, FirstStartIsANewPlayerAndNothingIsWritten) {
    PersistData pd(dir_.string(), hooks());
    int loaded = 0;
    int token = PersistData::OnloadDataComplete.add([&] { ++loaded; });
    pd.Load();
    PersistData::OnloadDataComplete.remove(token);

    const GameDataModel& d = pd.GameData;
    const int dayFirst = kNow - kNow % 86400 + 60;
    EXPECT_TRUE(pd.hasLoad);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(d.WorldName, "Default");
    EXPECT_EQ(d.gold, 20000);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.playerLevel, 1);
    EXPECT_EQ(d.plantLvs[0], 1);
    EXPECT_EQ(d.plantLvs[1], 0);
    EXPECT_EQ(d.freeWheelCount, 1);
    EXPECT_EQ(d.ticketCount, 3);
    EXPECT_EQ(d.hp, 1);
    EXPECT_EQ(d.version, 1);
    EXPECT_EQ(d.nextCheckInTime, kNow - 10);
    EXPECT_EQ(d.nextFlyBuffShowTime, 77.0f);
    EXPECT_EQ(d.nextUpgradeAllShowTime, static_cast<float>(kNow + 120));
    EXPECT_EQ(d.nextMergedUiNotify, static_cast<float>(kNow));
    EXPECT_EQ(d.nextWheelCountRecove, dayFirst + 8 * 3600);
    EXPECT_EQ(d.nextTickCheckTime, dayFirst + 86400);
    EXPECT_EQ(d.nextDayTime, dayFirst + 86400);
    EXPECT_EQ(d.savaTime, kNow);
    EXPECT_EQ(d.maxExp, 10);
    EXPECT_EQ(d.boosterMoney, 1.0f);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(Save_PersistData, SaveThenLoadKeepsTheRecordAndTheBackup) {
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    pd.GameData.gold = 1;
    ASSERT_TRUE(pd.Save());
    EXPECT_FALSE(fs::exists(backup()));
    pd.GameData.gold = 123.5;
    pd.GameData.plantLvs = {3, 3, 0, 101, 100, 50, 0, 0, 0, 0, 0, 7};
    now_ += 99;
    ASSERT_TRUE(pd.Save());
    EXPECT_EQ(pd.GameData.savaTime, kNow + 99);

    PersistData again(dir_.string(), hooks());
    again.Load();
    EXPECT_EQ(again.GameData, pd.GameData);
    GameDataModel previous;
    std::string error;
    ASSERT_TRUE(GameDataCodec::Decode(readBytes(backup()), previous, error)) << error;
    EXPECT_EQ(previous.gold, 1);
    EXPECT_FALSE(fs::exists(SaveFile::TemporaryOf(file())));
}

TEST_F(Save_PersistData, CurrencyChangesRaiseTheirEvents) {
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    std::string seen;
    int g = PersistData::OnGoldChange.add([&] { seen += 'g'; });
    int d = PersistData::OnDiamondChange.add([&] { seen += 'd'; });
    int e = PersistData::OnExpChange.add([&] { seen += 'e'; });
    pd.AddGold(500);
    pd.SubGold(30000);  // callers check affordability; the record takes it as it comes
    pd.AddDiamond(7);
    pd.SubDiamond(2);
    pd.OnUiExp();
    pd.ResetUi();
    PersistData::OnGoldChange.remove(g);
    PersistData::OnDiamondChange.remove(d);
    PersistData::OnExpChange.remove(e);
    EXPECT_EQ(seen, "ggddeegd");
    EXPECT_EQ(pd.GameData.gold, -9500);
    EXPECT_EQ(pd.GameData.diamond, 5);

    pd.UpgradeBallLv(60);
    EXPECT_EQ(pd.GameData.level, 50);
    EXPECT_EQ(pd.GameData.selBall, 49);
}

TEST_F(Save_PersistData, SelectedBallOutsideTheListIsClamped) {
    int asked = -1;
    auto h = hooks(20);
    h.ballAt = [&](int i) -> Kestrow::Application::Misc::KsBall* {
        asked = i;
        return nullptr;
    };
    for (int sel : {-5, 20, 1000}) {
        GameDataModel d;
        d.WorldName = "Default";
        d.selBall = sel;
        fs::create_directories(file().parent_path());
        writeBytes(file(), GameDataCodec::Encode(d));
        PersistData pd(dir_.string(), h);
        pd.Load();
        EXPECT_EQ(pd.GameData.selBall, sel < 0 ? 0 : 19) << sel;
        EXPECT_EQ(asked, pd.GameData.selBall);
    }
    EXPECT_TRUE(damaged().empty());
}

TEST_F(Save_PersistData, UnreadableFileIsSetAsideAndTheBackupUsed) {
    saveTwoGenerations();
    GameDataModel noMarker;
    noMarker.gold = 5;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", {1, 2, 3}},
        {"empty file", {}},
        {"no marker", GameDataCodec::Encode(noMarker)},
    };
    int n = 0;
    for (const auto& c : cases) {
        writeBytes(file(), c.bytes);
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        EXPECT_EQ(pd.GameData.gold, 1) << c.name;  // the backup
        ASSERT_EQ(damaged().size(), static_cast<size_t>(++n)) << c.name;
        EXPECT_FALSE(fs::exists(file()));
    }
    // Same clock reading every time: later names get a counter, earlier ones stay untouched.
    EXPECT_TRUE(fs::exists(dir_ / "userData" / ("default.dat.damaged-" + std::to_string(kNow))));
    EXPECT_TRUE(fs::exists(dir_ / "userData" / ("default.dat.damaged-" + std::to_string(kNow) + "-2")));
    EXPECT_EQ(readBytes(dir_ / "userData" / ("default.dat.damaged-" + std::to_string(kNow))),
              (std::vector<uint8_t>{1, 2, 3}));

    // Backup damaged too: both set aside, a new player starts.
    writeBytes(backup(), {9, 9});
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    EXPECT_EQ(pd.GameData.gold, 20000);
    EXPECT_EQ(damaged().size(), 4u);
}

TEST_F(Save_PersistData, MissingFileWithABackupLoadsTheBackup) {
    saveTwoGenerations();
    fs::remove(file());
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    EXPECT_EQ(pd.GameData.gold, 1);
    EXPECT_TRUE(damaged().empty());
}

TEST_F(Save_PersistData, TruncatedOrDamagedFilesFallBackToTheBackup) {
    saveTwoGenerations();
    const auto good = readBytes(file());
    const auto goodBackup = readBytes(backup());
    platform::setLogLevel(platform::LogLevel::Error);
    auto check = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
        writeBytes(file(), bytes);
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        GameDataModel direct;
        std::string error;
        if (GameDataCodec::Decode(bytes, direct, error) && !direct.WorldName.empty()) {
            EXPECT_TRUE(fs::exists(file())) << what;
        } else {
            EXPECT_EQ(pd.GameData.gold, 1) << what;
            EXPECT_FALSE(fs::exists(file())) << what;
        }
        EXPECT_EQ(readBytes(backup()), goodBackup) << what;
        for (const auto& p : damaged()) fs::remove(p);
    };
    for (size_t n = 0; n < good.size(); ++n)
        check({good.begin(), good.begin() + static_cast<long>(n)}, "cut at " + std::to_string(n));
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        auto bad = good;
        bad[rng() % bad.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        check(bad, "change " + std::to_string(i));
    }
}

// A process killed at any moment while it saves again and again leaves a loadable save.
TEST_F(Save_PersistData, KillDuringSavesNeverLeavesAnUnloadableFile) {
    saveTwoGenerations();
    std::mt19937 rng(99);
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::setLogLevel(platform::LogLevel::Error);
            PersistData pd(dir_.string(), hooks());
            pd.Load();
            for (int i = 0;; ++i) {
                pd.GameData.gold = 1000 + i;
                pd.Save();
            }
        }
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        GameDataModel d;
        std::string error;
        bool mainOk = GameDataCodec::Decode(readBytes(file()), d, error);
        if (!mainOk) {
            ASSERT_FALSE(fs::exists(file())) << "round " << round << ": " << error;
            ASSERT_TRUE(GameDataCodec::Decode(readBytes(backup()), d, error))
                << "round " << round << ": " << error;
        }
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        EXPECT_EQ(pd.GameData.WorldName, "Default");
        EXPECT_NE(pd.GameData.gold, 20000) << "round " << round;
        ASSERT_TRUE(damaged().empty()) << "round " << round;
    }
}

// The coalesced save: a change is written at the end of its frame unless the last write is
// less than a second old, then when the second is up; nothing unchanged is written, and a
// frame never writes twice.
TEST_F(Save_PersistData, CoalescedSaveWritesChangesAtMostOnceASecond) {
    long long frame = 0;
    auto h = hooks();
    h.frame = [&frame] { return frame; };
    PersistData pd(dir_.string(), std::move(h));
    pd.Load();
    auto tick = [&](double t) {
        ++frame;
        pd.SaveIfDue(t, frame);
        pd.WaitForWrites();
    };
    tick(0.0);
    EXPECT_EQ(pd.Writes(), 0);  // a new player's record is written only once something changes
    pd.AddDiamond(2);           // a gem: marks the record on its own
    tick(0.1);
    EXPECT_EQ(pd.Writes(), 1);
    pd.GameData.mergedCountAcc += 1;  // a direct change is noticed as well
    tick(0.5);
    tick(1.0);
    EXPECT_EQ(pd.Writes(), 1);
    tick(1.1);
    EXPECT_EQ(pd.Writes(), 2);
    tick(5.0);
    EXPECT_EQ(pd.Writes(), 2);  // nothing changed
    // A save point of the game writes at once; the same frame's scheduled save then does not.
    pd.GameData.plantLvs[3] = 4;
    ++frame;
    ASSERT_TRUE(pd.Save());
    pd.GameData.plantLvs[4] = 4;
    pd.SaveIfDue(9.0, frame);
    pd.WaitForWrites();
    EXPECT_EQ(pd.Writes(), 3);
    ASSERT_TRUE(pd.Flush());  // the end of the game writes the new change at once
    EXPECT_EQ(pd.Writes(), 4);
    ASSERT_TRUE(pd.Save());     // same frame, same record: folded
    EXPECT_EQ(pd.Writes(), 4);

    PersistData reread(dir_.string(), hooks());
    reread.Load();
    EXPECT_EQ(reread.GameData.diamond, 2);
    EXPECT_EQ(reread.GameData.mergedCountAcc, 1);
    EXPECT_EQ(reread.GameData.plantLvs[4], 4);
}

// A disk that stalls never stalls a frame: while one write hangs, later due saves only hand
// over the newest record, which is the one written next. Only a file kMaxWriteLag behind the
// play makes a due save wait, and going to the background waits and writes the newest record.
TEST_F(Save_PersistData, StalledDiskStallsNoFrameUntilTheFileFallsTooFarBehind) {
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        bool timedOut = false;
        int started = 0;
    } gate;
    long long frame = 0;
    auto h = hooks();
    h.frame = [&frame] { return frame; };
    h.writeFile = [&gate](const fs::path& p, std::span<const uint8_t> bytes, std::string& error) {
        {
            std::unique_lock lock(gate.m);
            ++gate.started;
            gate.cv.notify_all();
            // Bounded, so a frame that does wait shows as a failure, not a hung test.
            if (!gate.cv.wait_for(lock, std::chrono::seconds(5), [&gate] { return gate.open; }))
                gate.timedOut = true;
        }
        return SaveFile::WriteAtomic(p, bytes, error);
    };
    auto setGate = [&gate](bool open) {
        std::unique_lock lock(gate.m);
        gate.open = open;
        gate.cv.notify_all();
    };
    auto openSoon = [&] {
        return std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            setGate(true);
        });
    };
    auto diamondOnDisk = [this] {
        PersistData reread(dir_.string(), hooks());
        reread.Load();
        return reread.GameData.diamond;
    };
    PersistData pd(dir_.string(), std::move(h));
    pd.Load();
    pd.AddDiamond(1);
    pd.SaveIfDue(0.0, ++frame);
    {
        std::unique_lock lock(gate.m);
        gate.cv.wait(lock, [&gate] { return gate.started == 1; });
    }
    for (double t : {1.0, 2.0, 3.0}) {
        pd.AddDiamond(1);
        pd.SaveIfDue(t, ++frame);
    }
    {
        std::unique_lock lock(gate.m);
        EXPECT_FALSE(gate.timedOut) << "a due save waited for the stalled write";
        EXPECT_EQ(gate.started, 1);
    }
    // Four seconds behind: this due save waits until the newest record waiting is written.
    pd.AddDiamond(1);
    std::thread opener = openSoon();
    pd.SaveIfDue(4.0, ++frame);
    EXPECT_GE(pd.Writes(), 2);  // the stalled record, then only the newest of the three after it
    opener.join();
    pd.WaitForWrites();
    EXPECT_EQ(pd.Writes(), 3);
    EXPECT_EQ(diamondOnDisk(), 5);

    // Going to the background in the middle of a stalled write: the newest record still lands.
    setGate(false);
    pd.AddDiamond(1);
    pd.SaveIfDue(5.0, ++frame);
    pd.AddDiamond(1);
    opener = openSoon();
    EXPECT_TRUE(pd.Flush());
    opener.join();
    EXPECT_EQ(diamondOnDisk(), 7);
    EXPECT_FALSE(gate.timedOut);
}

// Counters cannot wrap: the diamond count of a record at the edge stays at the edge.
TEST_F(Save_PersistData, CurrencyArithmeticCannotOverflow) {
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    pd.GameData.diamond = INT_MAX - 1;
    pd.AddDiamond(100);
    EXPECT_EQ(pd.GameData.diamond, INT_MAX);
    pd.GameData.diamond = INT_MIN + 1;
    pd.SubDiamond(100);
    EXPECT_EQ(pd.GameData.diamond, INT_MIN);
    pd.GameData.gold = 1e308;
    pd.AddGold(1e308);
    EXPECT_TRUE(std::isfinite(pd.GameData.gold));
}

// Open or read errors are not damage: the files stay as they are, the session runs on a new
// player's record in memory and never writes over them. (Root ignores file permissions, so
// the error here is running out of file descriptors.)
TEST_F(Save_PersistData, ReadErrorsLeaveTheFilesInPlaceAndNeverWriteOverThem) {
    saveTwoGenerations();
    const auto main = readBytes(file());
    const auto back = readBytes(backup());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::setLogLevel(platform::LogLevel::Error);
        PersistData pd(dir_.string(), hooks());
        // No descriptor left: every open fails with EMFILE.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        pd.Load();
        int code = 0;
        if (pd.GameData.gold != 20000) code |= 1;  // defaults in memory
        if (pd.Writable()) code |= 2;
        pd.GameData.gold = 77;
        if (pd.Save() || pd.Flush()) code |= 4;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file()), main);
    EXPECT_EQ(readBytes(backup()), back);
    EXPECT_TRUE(damaged().empty());
    EXPECT_FALSE(fs::exists(dir_ / "userData" / "default.dat.tmp"));
}

// A kill between the two renames of a save leaves the newest record in the temporary only.
TEST_F(Save_PersistData, ACompleteNewerTemporaryIsUsedAPartialOneIgnored) {
    saveTwoGenerations();  // default.dat gold 2 (savaTime kNow), backup gold 1
    const auto tmp = dir_ / "userData" / "default.dat.tmp";
    PersistData maker(dir_.string(), hooks());
    maker.Load();
    maker.GameData.gold = 3;
    maker.GameData.savaTime = kNow + 1;
    const auto newer = GameDataCodec::Encode(maker.GameData);
    const struct {
        const char* name;
        bool keepMain;
        std::vector<uint8_t> temporary;
        double gold;
    } cases[] = {
        {"main renamed to the backup, temporary not yet in place", false, newer, 3},
        {"temporary complete, renames not begun", true, newer, 3},
        {"temporary cut short", true, {newer.begin(), newer.begin() + 100}, 2},
        {"temporary cut short, no main", false, {newer.begin(), newer.begin() + 100}, 1},
    };
    const auto main = readBytes(file());
    const auto backup = readBytes(SaveFile::BackupOf(file()));
    for (const auto& c : cases) {
        writeBytes(file(), main);
        writeBytes(SaveFile::BackupOf(file()), backup);
        if (!c.keepMain) fs::remove(file());
        writeBytes(tmp, c.temporary);
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        EXPECT_EQ(pd.GameData.gold, c.gold) << c.name;
        EXPECT_TRUE(damaged().empty()) << c.name;
        const bool complete = c.temporary.size() == newer.size();
        // A complete temporary is moved into place at once: the next save's temporary must not
        // overwrite the only copy of the newest record. A partial one waits to be replaced.
        EXPECT_EQ(fs::exists(tmp), !complete) << c.name;
        if (complete) {
            EXPECT_EQ(readBytes(file()), newer) << c.name;
            writeBytes(tmp, {newer.begin(), newer.begin() + 50});  // the next save killed mid-write
            PersistData again(dir_.string(), hooks());
            again.Load();
            EXPECT_EQ(again.GameData.gold, 3) << c.name;
        }
    }
    // The next save goes through normally over the old temporary.
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    ASSERT_TRUE(pd.Save());
    EXPECT_FALSE(fs::exists(tmp));
}

// Something that is not a plain file where the save, its backup or its temporary belongs:
// reported and moved aside (never deleted), never opened blocking, and the save goes on.
TEST_F(Save_PersistData, NonRegularFilesInTheWayAreMovedAsideNotOpened) {
    saveTwoGenerations();
    const auto dir = dir_ / "userData";
    platform::setLogLevel(platform::LogLevel::Error);
    for (const char* name : {"default.dat.bak", "default.dat.tmp"}) {
        fs::remove(dir / name);
        fs::create_directories(dir / name / "inner");
        writeBytes(dir / name / "inner" / "keep", {1});
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        pd.GameData.gold = 9;
        EXPECT_TRUE(pd.Save()) << name;
        EXPECT_TRUE(fs::is_regular_file(file())) << name;
        // The directory went aside whole.
        bool kept = false;
        for (const auto& p : damaged()) kept |= fs::exists(p / "inner" / "keep");
        EXPECT_TRUE(kept) << name;
        for (const auto& p : damaged()) fs::remove_all(p);
    }
    // A FIFO as the save itself: refused at once (a blocking open would hang here), set aside,
    // and the backup loads.
    const double backupGold = [&] {
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        return pd.GameData.gold;
    }();
    fs::rename(file(), dir / "default.dat.bak");
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    PersistData pd(dir_.string(), hooks());
    pd.Load();
    EXPECT_EQ(pd.GameData.gold, backupGold);
    ASSERT_EQ(damaged().size(), 1u);
    EXPECT_TRUE(fs::is_fifo(damaged()[0]));
    EXPECT_TRUE(pd.Save());
}

// Values that no game writes are mended on load with a warning, and what is saved back reads
// the same again.
TEST_F(Save_PersistData, OutOfRangeValuesAreMendedOnLoad) {
    using Check = Kestrow::Application::Save::GameDataCheck;
    const struct {
        const char* name;
        std::function<void(GameDataModel&)> damage;
        std::function<bool(const GameDataModel&)> mended;
    } cases[] = {
        {"NaN gold", [](GameDataModel& d) { d.gold = std::nan(""); }, [](const GameDataModel& d) { return d.gold == 0; }},
        {"negative gold", [](GameDataModel& d) { d.gold = -5; }, [](const GameDataModel& d) { return d.gold == 0; }},
        {"infinite gold", [](GameDataModel& d) { d.gold = INFINITY; },
         [](const GameDataModel& d) { return d.gold == Check::kMaxGold; }},
        {"INT_MAX diamonds", [](GameDataModel& d) { d.diamond = INT_MAX; },
         [](const GameDataModel& d) { return d.diamond == Check::kMaxCount; }},
        {"INT_MAX merges", [](GameDataModel& d) { d.mergedCount = INT_MAX; },
         [](const GameDataModel& d) { return d.mergedCount == Check::kMaxCount; }},
        {"INT_MAX diamond buys", [](GameDataModel& d) { d.diamondBuyTimes[7] = INT_MAX; },
         [](const GameDataModel& d) { return d.diamondBuyTimes[7] == Check::kMaxBuys; }},
        {"INT_MIN exp", [](GameDataModel& d) { d.exp = INT_MIN; }, [](const GameDataModel& d) { return d.exp == 0; }},
        {"ball level 51 in a place", [](GameDataModel& d) { d.plantLvs[2] = 51; },
         [](const GameDataModel& d) { return d.plantLvs[2] == 50; }},
        {"level 0", [](GameDataModel& d) { d.level = 0; }, [](const GameDataModel& d) { return d.level == 1; }},
        {"NaN countdown", [](GameDataModel& d) { d.nextFlyBuffShowTime = NAN; },
         [](const GameDataModel& d) { return d.nextFlyBuffShowTime == 90; }},
        {"WorldName not UTF-8", [](GameDataModel& d) { d.WorldName = "De\xff\xfe"; },
         [](const GameDataModel& d) { return d.WorldName == "Default"; }},
        {"overlong UTF-8", [](GameDataModel& d) { d.WorldName = "\xc0\xaf"; },
         [](const GameDataModel& d) { return d.WorldName == "Default"; }},
        {"INT_MIN savaTime", [](GameDataModel& d) { d.savaTime = INT_MIN; },
         [](const GameDataModel& d) { return d.savaTime == kNow; }},
    };
    platform::setLogLevel(platform::LogLevel::Error);
    for (const auto& c : cases) {
        PersistData maker(dir_.string(), hooks());
        maker.Load();
        GameDataModel bad = maker.GameData;
        c.damage(bad);
        fs::create_directories(dir_ / "userData");
        writeBytes(file(), GameDataCodec::Encode(bad));
        PersistData pd(dir_.string(), hooks());
        pd.Load();
        EXPECT_TRUE(c.mended(pd.GameData)) << c.name;
        EXPECT_TRUE(damaged().empty()) << c.name;  // mended, not thrown away
        GameDataModel again = pd.GameData;
        EXPECT_TRUE(Check::Mend(again, kNow).empty()) << c.name;
        ASSERT_TRUE(pd.Save());
        PersistData reread(dir_.string(), hooks());
        reread.Load();
        EXPECT_TRUE(GameDataCodec::SameStored(reread.GameData, pd.GameData, false)) << c.name;
    }
    EXPECT_TRUE(Check::ValidUtf8("Défaut 默认 🎱"));
    EXPECT_FALSE(Check::ValidUtf8("\xed\xa0\x80"));  // a surrogate
    EXPECT_FALSE(Check::ValidUtf8("abc\xe4\xb8"));    // cut short
}
