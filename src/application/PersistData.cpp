#include "application/PersistData.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <system_error>

#include "application/save/GameDataCodec.h"
#include "application/save/SaveFile.h"
#include "platform/Log.h"

namespace Kestrow::Application {

namespace {

constexpr int kMaxBallLevel = 50;
constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

// Seconds since 1970 on the local wall clock, until the root controller hands in Times::Now.
int localWallClock() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    if (const std::tm* p = std::localtime(&t)) local = *p;
    // Days from civil (proleptic Gregorian), so no time zone functions beyond localtime.
    long long y = local.tm_year + 1900LL - (local.tm_mon < 2);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long m = local.tm_mon + 1;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe - 719468;
    return static_cast<int>(days * kDay + local.tm_hour * kHour + local.tm_min * kMinute + local.tm_sec);
}

}  // namespace

PersistData::PersistData(std::string dataFolder, Hooks hooks)
    : dataFolder_(std::move(dataFolder)), hooks_(std::move(hooks)) {
    if (!hooks_.now) hooks_.now = localWallClock;
    if (!hooks_.random) {
        hooks_.random = [engine = std::minstd_rand(static_cast<unsigned>(std::time(nullptr)))](
                            int min, int max) mutable {
            return std::uniform_int_distribution<int>(min, max)(engine);
        };
    }
    if (!hooks_.ballCount) hooks_.ballCount = [] { return kMaxBallLevel; };
    if (!hooks_.ballAt) hooks_.ballAt = [](int) -> Misc::KsBall* { return nullptr; };
    GameFilePath = dataFolder_ + "/userData";
    GameFileName = "/default.dat";
}

std::filesystem::path PersistData::FilePath() const {
    // GameFileName carries its own slash; joining by name avoids a doubled separator.
    auto start = GameFileName.find_first_not_of('/');
    return std::filesystem::path(GameFilePath) /
           (start == std::string::npos ? std::string() : GameFileName.substr(start));
}

void PersistData::Load() {
    GameFilePath = dataFolder_ + "/userData";
    GameFileName = "/default.dat";
    GameData = GameDataModel{};

    const auto path = FilePath();
    Attempt main = TryLoad(path);
    if (main != Attempt::Loaded) {
        const auto backup = Save::SaveFile::BackupOf(path);
        Attempt second = TryLoad(backup);
        if (second == Attempt::Loaded) {
            LOG_WARN("Save: loaded the backup %s", backup.c_str());
        } else {
            if (main == Attempt::Unusable || second == Attempt::Unusable)
                LOG_WARN("Save: no readable save left, starting as a new player");
            GameData = CreateDefaultRecord();
        }
    }
    ResolveSelectedBall();
    hasLoad = true;
    OnloadDataComplete.raise();
}

PersistData::Attempt PersistData::TryLoad(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    auto read = Save::SaveFile::Read(path, bytes, error);
    if (read == Save::SaveFile::ReadResult::Missing) return Attempt::Missing;
    GameDataModel record;
    if (read == Save::SaveFile::ReadResult::Ok) {
        if (Save::GameDataCodec::Decode(bytes, record, error)) {
            if (!record.WorldName.empty()) {
                GameData = std::move(record);
                return Attempt::Loaded;
            }
            error = "the record has no WorldName marker";
        }
    }
    std::string moveError;
    auto aside = Save::SaveFile::SetAside(path, hooks_.now(), moveError);
    if (aside.empty()) {
        LOG_ERROR("Save: %s cannot be read (%s) and could not be set aside (%s)", path.c_str(), error.c_str(),
                  moveError.c_str());
    } else {
        LOG_WARN("Save: %s cannot be read (%s); kept as %s", path.c_str(), error.c_str(), aside.c_str());
    }
    return Attempt::Unusable;
}

void PersistData::ResolveSelectedBall() {
    int count = hooks_.ballCount();
    if (count <= 0) {
        LOG_ERROR("Save: the ball list is empty, no ball for the run");
        curSelBall = nullptr;
        return;
    }
    if (GameData.selBall < 0 || GameData.selBall >= count) {
        int clamped = std::clamp(GameData.selBall, 0, count - 1);
        LOG_WARN("Save: selected ball %d lies outside the %d balls, using %d", GameData.selBall, count,
                 clamped);
        GameData.selBall = clamped;
    }
    curSelBall = hooks_.ballAt(GameData.selBall);
}

GameDataModel PersistData::CreateDefaultRecord() const {
    const int now = hooks_.now();
    const int dayFirstSecond = now - now % kDay + kMinute;
    GameDataModel d;
    d.WorldName = "Default";
    d.gold = 20000;
    d.level = 1;
    d.playerLevel = 1;
    d.nextCheckInTime = now - 10;
    d.nextFlyBuffShowTime = static_cast<float>(hooks_.random(60, 120));
    d.nextUpgradeAllShowTime = static_cast<float>(now + 2 * kMinute);
    d.nextMergedUiNotify = static_cast<float>(now);
    d.nextBigBallTipNotify = static_cast<float>(now);
    d.freeWheelCount = 1;
    d.nextWheelCountRecove = dayFirstSecond + 8 * kHour;
    d.ticketCount = 3;
    d.nextTickCheckTime = dayFirstSecond + 24 * kHour;
    d.nextDayTime = dayFirstSecond + 24 * kHour;
    d.hp = 1;
    d.plantLvs[0] = 1;
    d.savaTime = now;
    d.version = 1;
    return d;
}

bool PersistData::Save() {
    GameData.savaTime = hooks_.now();
    std::error_code ec;
    std::filesystem::create_directories(GameFilePath, ec);
    if (ec) {
        LOG_ERROR("Save: cannot create %s: %s", GameFilePath.c_str(), ec.message().c_str());
        return false;
    }
    const auto bytes = Save::GameDataCodec::Encode(GameData);
    std::string error;
    if (!Save::SaveFile::WriteAtomic(FilePath(), bytes, error)) {
        LOG_ERROR("Save: %s", error.c_str());
        return false;
    }
    return true;
}

void PersistData::AddGold(double n) {
    GameData.gold += n;
    OnGoldChange.raise();
}

void PersistData::SubGold(double n) {
    GameData.gold -= n;
    OnGoldChange.raise();
}

void PersistData::AddDiamond(int n) {
    GameData.diamond += n;
    OnDiamondChange.raise();
}

void PersistData::SubDiamond(int n) {
    GameData.diamond -= n;
    OnDiamondChange.raise();
}

void PersistData::UpgradeBallLv(int level) {
    GameData.level = std::min(level, kMaxBallLevel);
    GameData.selBall = GameData.level - 1;
}

void PersistData::OnUiGold() {
    OnGoldChange.raise();
}
void PersistData::OnUiDiamond() {
    OnDiamondChange.raise();
}
void PersistData::OnUiExp() {
    OnExpChange.raise();
}

void PersistData::ResetUi() {
    OnExpChange.raise();
    OnGoldChange.raise();
    OnDiamondChange.raise();
}

}  // namespace Kestrow::Application
