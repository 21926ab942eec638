#include "application/PersistData.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <system_error>

#include "application/save/GameDataCheck.h"
#include "application/save/GameDataCodec.h"
#include "application/save/SaveFile.h"
#include "application/save/SaveWriter.h"
#include "framework/Math.h"
#include "framework/Times.h"
#include "platform/Log.h"

namespace Kestrow::Application {

namespace {

constexpr int kMaxBallLevel = 50;
constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

// Seconds since 1970 on the local wall clock, until the root controller hands in Times::Now.
int64_t localWallClock() {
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
    return days * kDay + local.tm_hour * kHour + local.tm_min * kMinute + local.tm_sec;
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

PersistData::~PersistData() = default;

Save::SaveWriter& PersistData::Writer() {
    if (!writer_) writer_ = std::make_unique<Save::SaveWriter>(FilePath(), hooks_.writeFile);
    return *writer_;
}

long long PersistData::Writes() const {
    return writer_ ? writer_->writes() : 0;
}

void PersistData::WaitForWrites() {
    if (writer_) writer_->Flush();
}

void PersistData::SetReadOnly(bool readOnly, std::string why) {
    writable_ = !readOnly;
    notWritableWhy_ = std::move(why);
    warnedNotWritable_ = false;
}

void PersistData::Load() {
    GameFilePath = dataFolder_ + "/userData";
    GameFileName = "/default.dat";
    GameData = GameDataModel{};

    const auto path = FilePath();
    const auto temporary = Save::SaveFile::TemporaryOf(path);
    const auto backup = Save::SaveFile::BackupOf(path);
    Candidate main = TryLoad(path, true);
    // A kill between the two renames of a save leaves the newest record only in the temporary;
    // a partial temporary is normal after a kill and is simply replaced by the next save.
    Candidate temp = TryLoad(temporary, false);
    std::vector<std::filesystem::path> unreadable;
    if (main.result == Attempt::Unreadable) unreadable.push_back(path);
    if (temp.result == Attempt::Unreadable) unreadable.push_back(temporary);

    bool loaded = true;
    const bool tempIsNewer =
        temp.result == Attempt::Loaded &&
        (main.result != Attempt::Loaded ||
         static_cast<uint32_t>(temp.record.savaTime) >= static_cast<uint32_t>(main.record.savaTime));
    if (tempIsNewer) {
        LOG_WARN("Save: %s holds a complete record newer than %s (an interrupted save); using it",
                 temporary.c_str(), path.c_str());
        GameData = std::move(temp.record);
    } else if (main.result == Attempt::Loaded) {
        GameData = std::move(main.record);
    } else {
        Candidate back = TryLoad(backup, true);
        if (back.result == Attempt::Unreadable) unreadable.push_back(backup);
        if (back.result == Attempt::Loaded) {
            LOG_WARN("Save: loaded the backup %s", backup.c_str());
            GameData = std::move(back.record);
        } else {
            loaded = false;
            if (unreadable.empty() && (main.result == Attempt::Unusable || back.result == Attempt::Unusable))
                LOG_WARN("Save: no readable save left, starting as a new player");
            GameData = CreateDefaultRecord();
        }
    }
    if (!unreadable.empty()) {
        std::string names;
        for (const auto& p : unreadable) names += (names.empty() ? "" : ", ") + p.string();
        LOG_ERROR("Save: %s could not be read; left in place untouched. This session plays on %s and "
                  "saves nothing until the game is started again with the file readable.",
                  names.c_str(), loaded ? "the readable copy" : "a new player's record");
        SetReadOnly(true, "the save file could not be read at start-up");
    }
    if (tempIsNewer && writable_) {
        std::string error;
        if (!Save::SaveFile::FinishInterrupted(path, error))
            LOG_WARN("Save: could not complete the interrupted save: %s", error.c_str());
    }
    if (loaded) {
        for (const auto& line : Save::GameDataCheck::Mend(GameData, hooks_.now()))
            LOG_WARN("Save: %s", line.c_str());
    }
    ResolveSelectedBall();
    // The loaded (or new) record counts as written: only a change makes the next save.
    lastSaved_ = GameData;
    dirty_ = false;
    hasLoad = true;
    OnloadDataComplete.raise();
}

PersistData::Candidate PersistData::TryLoad(const std::filesystem::path& path, bool setAsideWhenDamaged) {
    Candidate c;
    std::vector<uint8_t> bytes;
    std::string error;
    auto read = Save::SaveFile::Read(path, bytes, error);
    if (read == Save::SaveFile::ReadResult::Missing) return c;
    if (read == Save::SaveFile::ReadResult::Failed) {
        LOG_ERROR("Save: %s", error.c_str());
        c.result = Attempt::Unreadable;
        return c;
    }
    if (read == Save::SaveFile::ReadResult::Ok) {
        if (Save::GameDataCodec::Decode(bytes, c.record, error)) {
            if (!c.record.WorldName.empty()) {
                c.result = Attempt::Loaded;
                return c;
            }
            error = "the record has no WorldName marker";
        }
    }
    c.result = Attempt::Unusable;
    if (!setAsideWhenDamaged || !writable_) {
        LOG_INFO("Save: %s is not a complete record (%s); the next save replaces it", path.c_str(), error.c_str());
        return c;
    }
    std::string moveError;
    auto aside = Save::SaveFile::SetAside(path, hooks_.now(), moveError);
    if (aside.empty()) {
        LOG_ERROR("Save: %s cannot be read (%s) and could not be set aside (%s)", path.c_str(), error.c_str(),
                  moveError.c_str());
    } else {
        LOG_WARN("Save: %s cannot be read (%s); kept as %s", path.c_str(), error.c_str(), aside.c_str());
    }
    return c;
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
    const int64_t now = hooks_.now();
    const int64_t dayFirstSecond = Times::DayFirstSecond(now);
    GameDataModel d;
    d.WorldName = "Default";
    d.gold = 20000;
    d.level = 1;
    d.playerLevel = 1;
    d.nextCheckInTime = Times::ToStored(now - 10);
    d.nextFlyBuffShowTime = static_cast<float>(hooks_.random(60, 120));
    d.nextUpgradeAllShowTime = static_cast<float>(now + 2 * kMinute);
    d.nextMergedUiNotify = static_cast<float>(now);
    d.nextBigBallTipNotify = static_cast<float>(now);
    d.freeWheelCount = 1;
    d.nextWheelCountRecove = Times::ToStored(dayFirstSecond + 8 * kHour);
    d.ticketCount = 3;
    d.nextTickCheckTime = Times::ToStored(dayFirstSecond + 24 * kHour);
    d.nextDayTime = Times::ToStored(dayFirstSecond + 24 * kHour);
    d.hp = 1;
    d.plantLvs[0] = 1;
    d.savaTime = Times::ToStored(now);
    d.version = 1;
    return d;
}

bool PersistData::Save() {
    const long long frame = hooks_.frame ? hooks_.frame() : -1;
    // Save points often come in pairs (a reward and the popup closing it): a frame that already
    // wrote this very record does not write it again.
    if (writable_ && frame >= 0 && frame == writtenFrame_ && !dirty_ &&
        Save::GameDataCodec::SameStored(GameData, lastSaved_, true))
        return Writer().Flush();
    return Write(true, frame);
}

void PersistData::SaveIfDue(double now, long long frame) {
    lastTick_ = now;
    if (!writable_ || !hasLoad || frame == writtenFrame_) return;
    if (now - lastWriteAt_ < kSaveInterval) return;
    // A write the disk refused is tried again each interval, changed or not.
    if (writer_ && !writer_->lastOk()) dirty_ = true;
    if (!dirty_ && Save::GameDataCodec::SameStored(GameData, lastSaved_, true)) return;
    Write(false, frame);
}

bool PersistData::Flush() {
    return Save();
}

bool PersistData::Write(bool wait, long long frame) {
    if (!writable_) {
        if (!warnedNotWritable_) {
            warnedNotWritable_ = true;
            LOG_WARN("Save: not writing %s: %s", FilePath().c_str(), notWritableWhy_.c_str());
        }
        return false;
    }
    GameData.savaTime = Times::ToStored(hooks_.now());
    Save::GameDataCodec::Encode(GameData, encodeBuffer_);
    lastSaved_ = GameData;
    dirty_ = false;
    writtenFrame_ = frame;
    lastWriteAt_ = lastTick_;
    Save::SaveWriter& writer = Writer();
    if (wait) return writer.WriteNow(encodeBuffer_, lastTick_);
    // The writer keeps only the newest record and writes it next, so the frame does not wait
    // for the write before; at real speed a write ends long before the next is due. Only a
    // disk that falls kMaxWriteLag behind the play (a stall, or a bot playing hundreds of
    // times faster than real time) is waited for, so a kill never loses more than that.
    if (writer.Behind(lastTick_, kMaxWriteLag)) writer.Flush();
    writer.Submit(encodeBuffer_, lastTick_);
    return true;
}

void PersistData::AddGold(double n) {
    GameData.gold += n;
    // Gold is a double and cannot wrap, but a huge reward must not make it infinite.
    if (!std::isfinite(GameData.gold) && std::isfinite(n))
        GameData.gold = GameData.gold > 0 ? Save::GameDataCheck::kMaxGold : 0.0;
    dirty_ = true;
    OnGoldChange.raise();
}

void PersistData::SubGold(double n) {
    AddGold(-n);
}

void PersistData::AddDiamond(int n) {
    GameData.diamond = Math::SaturatingAdd(GameData.diamond, n);
    dirty_ = true;
    OnDiamondChange.raise();
}

void PersistData::SubDiamond(int n) {
    GameData.diamond = Math::SaturatingAdd(GameData.diamond, -static_cast<long long>(n));
    dirty_ = true;
    OnDiamondChange.raise();
}

void PersistData::UpgradeBallLv(int level) {
    GameData.level = std::min(level, kMaxBallLevel);
    GameData.selBall = GameData.level - 1;
    dirty_ = true;
}

// Raised after a direct change of the record, which therefore wants saving.
void PersistData::OnUiGold() {
    dirty_ = true;
    OnGoldChange.raise();
}
void PersistData::OnUiDiamond() {
    dirty_ = true;
    OnDiamondChange.raise();
}
void PersistData::OnUiExp() {
    dirty_ = true;
    OnExpChange.raise();
}

void PersistData::ResetUi() {
    OnExpChange.raise();
    OnGoldChange.raise();
    OnDiamondChange.raise();
}

}  // namespace Kestrow::Application
