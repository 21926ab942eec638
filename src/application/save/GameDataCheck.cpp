/*
 * Brings a loaded record back into range, field by field, and reports what it changed. Mend passes
 * the fields to a Mender, whose checks leave a good value alone and otherwise write a note and
 * replace the value in one step, so notes and changes stay in line. ValidUtf8 decides whether the
 * world name can be kept.
 */
#include "application/save/GameDataCheck.h"

#include <cmath>
#include <cstdio>

namespace Kestrow::Application::Save {

namespace {

// Holds a reference to the caller's list, so it must not outlive that list.
class Mender {
public:
    explicit Mender(std::vector<std::string>& out) : out_(out) {}

    // Expects lo <= hi. With 1..50, a 0 becomes 1 and a 73 becomes 50.
    void Int(const char* name, int& v, int lo, int hi) {
        if (v >= lo && v <= hi) return;
        int mended = v < lo ? lo : hi;
        Note("%s %d lies outside %d..%d, using %d", name, v, lo, hi, mended);
        v = mended;
    }
    void Money(const char* name, double& v) {
        if (std::isfinite(v) && v >= 0 && v <= GameDataCheck::kMaxGold) return;
        // NaN and negatives, minus infinity included, become 0; plus infinity and amounts above
        // the cap become the cap.
        double mended = std::isnan(v) || v < 0 ? 0.0 : GameDataCheck::kMaxGold;
        Note("%s %g is not a sane amount, using %g", name, v, mended);
        v = mended;
    }
    void Finite(const char* name, float& v, float fallback) {
        if (std::isfinite(v)) return;
        Note("%s %g is not a number, using %g", name, static_cast<double>(v), static_cast<double>(fallback));
        v = fallback;
    }

    // The arguments must match the format as in printf, so a std::string cannot be passed. A line
    // is cut at 255 characters.
    template <class... Args>
    void Note(const char* format, Args... args) {
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        out_.emplace_back(line);
    }

private:
    std::vector<std::string>& out_;
};

}  // namespace

bool GameDataCheck::ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and up ends here.
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a two-byte lead in the final
        // position is refused before the loop reads past the end.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMinOf[] = {0, 0x80, 0x800, 0x10000};
        // C0 80, for example, decodes to 0 with one extra byte, below that length's minimum of
        // 0x80.
        if (cp < kMinOf[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<std::string> GameDataCheck::Mend(GameDataModel& d, int64_t now) {
    std::vector<std::string> out;
    Mender m(out);
    if (!ValidUtf8(d.WorldName)) {
        // Noted before the name is replaced, since the note reports the old size; the broken bytes
        // themselves stay out of the text.
        m.Note("WorldName is not valid UTF-8 (%zu bytes), using \"Default\"", d.WorldName.size());
        d.WorldName = "Default";
    }
    m.Money("gold", d.gold);
    m.Money("offlineAward", d.offlineAward);
    m.Int("diamond", d.diamond, 0, kMaxCount);
    m.Int("level", d.level, 1, kMaxBallLevel);
    m.Int("playerLevel", d.playerLevel, 1, kMaxPlayerLevel);
    m.Int("exp", d.exp, 0, kMaxCount);
    // A zero-based index, so it ends at 49 where `level` ends at 50.
    m.Int("selBall", d.selBall, 0, kMaxBallLevel - 1);
    m.Int("checkInDay", d.checkInDay, 0, kMaxCheckInDay);
    m.Int("accuCheckInDay", d.accuCheckInDay, 0, kMaxCount);
    m.Int("mergedCountAcc", d.mergedCountAcc, 0, kMaxCount);
    m.Int("mergedCount", d.mergedCount, 0, kMaxCount);
    m.Int("goldBuffUseCount", d.goldBuffUseCount, 0, kMaxCount);
    m.Int("boosterBuffUseCount", d.boosterBuffUseCount, 0, kMaxCount);
    m.Int("boosterMoneyLv", d.boosterMoneyLv, 0, kMaxBoosterLevel);
    m.Int("boosterSpeedLv", d.boosterSpeedLv, 0, kMaxBoosterLevel);
    m.Int("discountLv", d.discountLv, 0, kMaxBoosterLevel);
    m.Int("mergedUiEnterCount", d.mergedUiEnterCount, 0, kMaxCount);
    m.Int("bigBallTabCount", d.bigBallTabCount, 0, kMaxCount);
    m.Int("freeWheelCount", d.freeWheelCount, 0, kMaxCount);
    m.Int("ticketCount", d.ticketCount, 0, kMaxCount);
    float fly = d.nextFlyBuffShowTime;
    // Must come before the range test: NaN compares false with both bounds and would slip through
    // it.
    m.Finite("nextFlyBuffShowTime", fly, 90.0f);
    if (fly < 0 || fly > kMaxFlyBuffCountdown) {
        m.Note("nextFlyBuffShowTime %g lies outside 0..%g, using 90", static_cast<double>(fly),
               static_cast<double>(kMaxFlyBuffCountdown));
        fly = 90.0f;
    }
    d.nextFlyBuffShowTime = fly;
    m.Finite("nextUpgradeAllShowTime", d.nextUpgradeAllShowTime, 0.0f);
    m.Finite("nextMergedUiNotify", d.nextMergedUiNotify, 0.0f);
    m.Finite("nextBigBallTipNotify", d.nextBigBallTipNotify, 0.0f);
    for (size_t i = 0; i < d.plantLvs.size(); ++i) {
        int& code = d.plantLvs[i];
        // Accepted as they are: 0, the levels 1 to 50, and the codes 100 and 101. Of the rest, 73
        // becomes 50, while -3 and 150 become 0.
        if (code == 0 || (code >= 1 && code <= kMaxBallLevel) || code == 100 || code == 101) continue;
        // A level past the top is kept as the top ball rather than lost.
        int mended = code > kMaxBallLevel && code < 100 ? kMaxBallLevel : 0;
        m.Note("plantLvs[%zu] %d is not a place code, using %d", i, code, mended);
        code = mended;
    }
    char name[48];  // room for the longest index a size_t can print
    // One index serves both arrays, so they must be equally long.
    for (size_t i = 0; i < d.goldBuyTimes.size(); ++i) {
        // The buffer can be reused at once, because Int copies the name into its note before
        // returning.
        std::snprintf(name, sizeof name, "goldBuyTimes[%zu]", i);
        m.Int(name, d.goldBuyTimes[i], 0, kMaxBuys);
        std::snprintf(name, sizeof name, "diamondBuyTimes[%zu]", i);
        m.Int(name, d.diamondBuyTimes[i], 0, kMaxBuys);
    }
    // Stored times are 32-bit; read as unsigned they run to 2106.
    const int64_t saved = static_cast<uint32_t>(d.savaTime);
    // A time up to one day (86400 seconds) ahead is let through, so a small clock difference
    // changes nothing.
    if (saved > now + 86400) {
        m.Note("savaTime %lld lies in the future (now %lld), using now", static_cast<long long>(saved),
               static_cast<long long>(now));
        d.savaTime = static_cast<int>(static_cast<uint32_t>(now));
    }
    return out;
}

}  // namespace Kestrow::Application::Save
