#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "application/PersistData.h"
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
