/*
 * Fills the game's design lists at start-up, mostly from tab-separated tables, and stops with a
 * ConfigError at the first cell that breaks a rule. InitData() empties the old lists, fixes the
 * language and the parser, then runs the loaders, which read both, so that order matters. A loader
 * wraps its file in a Table, which checks the shape once and then hands out cells checked for type
 * and range. Check-in days and boosters come from constants in the code, and meshes are looked up
 * on demand through the remembered registry.
 */
#include "application/KsConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "application/I18NManager.h"
#include "application/misc/KsFormat.h"
#include "application/misc/KsPow.h"
#include "platform/FloatChars.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextResources.h"
#include "platform/assets/Resources.h"

namespace Kestrow::Application {

ConfigError::ConfigError(std::string file, int line, int column, const std::string& problem)
    : std::runtime_error(file + (line > 0 ? ", line " + std::to_string(line) : std::string()) +
                         (column > 0 ? ", column " + std::to_string(column) : std::string()) + ": " +
                         problem),
      file_(std::move(file)),
      line_(line),
      column_(column) {}

}  // namespace Kestrow::Application

namespace Kestrow::Application::Misc {

namespace {

// Sane bounds of the table values: wide enough for any redesign of the economy, narrow enough
// that no value can break it (a free ball, an infinite income, a wrapped counter).
constexpr double kMaxAmount = 1e200;     // gold prices, outputs and rewards
constexpr int kMaxIntervalMs = 3'600'000;  // one output tick an hour at the slowest
constexpr float kMaxPriceGrowth = 10.0f;   // price factor per buy
constexpr int kMaxDiamonds = 1'000'000;    // a diamond price or reward
constexpr int kMaxExp = 1'000'000'000;
constexpr int kMaxEffect = 7;  // the run's ball effect kinds
constexpr int kMaxControl = 1000;
constexpr int kMaxPlaces = 12;
constexpr int kMaxTaskCount = 1'000'000'000;  // task ids, counts and rewards

// One parsed table with the checks every loader needs; each failure names file, line, column.
class Table {
public:
    // Once this returns, the header has at least the wanted number of columns and no row is
    // narrower than the header, so loaders can read their fixed column indexes without checking
    // again.
    Table(const platform::TextResources& text, const TsvParser& parser, const std::string& path, int columns)
        : file_(text.resolve(path)) {
        // Errors need a file name even when the path resolves to nothing.
        if (file_.empty()) file_ = path + ".tsv";
        std::optional<std::string> content = text.read(path);
        if (!content) throw ConfigError(file_, 0, 0, "table is missing or unreadable");
        try {
            list_ = parser.Parse(*content);
        } catch (const TsvError& e) {
            // The parser knows the line but no column; 0 keeps the column out of the message.
            throw ConfigError(file_, e.line(), 0, e.what());
        }
        // Extra columns are accepted. For missing ones the error points at the first absent
        // column: 22 wanted and 20 present reports column 21.
        if (list_.ColumnCount() < columns) {
            throw ConfigError(file_, 1, list_.ColumnCount() + 1,
                              "expected " + std::to_string(columns) + " columns, the header has " +
                                  std::to_string(list_.ColumnCount()));
        }
        // A row cut short would read its last cells as empty; every row is as wide as the header.
        for (int r = 0; r < list_.RowCount(); ++r) {
            const int width = list_.WidthOf(r);
            // Only narrower rows are refused; a wider one passes, and its surplus cells are simply
            // not read by the loaders.
            if (width < list_.HeaderWidth()) {
                throw ConfigError(file_, list_.LineOf(r), width + 1,
                                  "the row has " + std::to_string(width) + " cells, the header has " +
                                      std::to_string(list_.HeaderWidth()));
            }
        }
    }

    int rows() const { return list_.RowCount(); }
    // The count must match exactly, neither fewer nor more, for tables whose rows pair up with a
    // fixed number of balls or levels.
    void requireRows(int count) const {
        if (rows() != count) {
            throw ConfigError(
                file_, 0, 0,
                "expected " + std::to_string(count) + " data rows, found " + std::to_string(rows()));
        }
    }

    const std::string& str(int r, int c) const { return list_(r, c); }

    // Trims spaces at both ends, then requires the parser to consume everything that is left. " 12
    // " gives 12, while "12a", an empty cell, a number too big for T or "1.5" read as an int all
    // end in fail().
    template <class T>
    T number(int r, int c, const char* field) const {
        std::string_view s = list_(r, c);
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        T value{};
        std::from_chars_result res;
        // Decided at compile time, so each T compiles only its own parser call.
        if constexpr (std::is_floating_point_v<T>)
            res = platform::FloatChars::parse(s.data(), s.data() + s.size(), value);
        else
            res = std::from_chars(s.data(), s.data() + s.size(), value);
        auto [end, ec] = res;
        bool ok = !s.empty() && ec == std::errc() && end == s.data() + s.size();
        // Infinity and NaN can be spelled as text; neither may enter the economy's arithmetic.
        if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
        if (!ok) {
            // fail() does not return, so the value below is handed out only after a full parse.
            // The message quotes the cell untrimmed, as it stands in the table.
            fail(r, c,
                 std::string(field) + ": '" + list_(r, c) + "' is not " +
                     (std::is_floating_point_v<T> ? "a number" : "an integer"));
        }
        return value;
    }

    // A number that must lie in [lo, hi].
    template <class T>
    T number(int r, int c, const char* field, T lo, T hi) const {
        const T value = number<T>(r, c, field);
        // Both bounds are allowed values. The test is written as a negated "inside", so a value
        // that compares false with everything would be refused too.
        if (!(value >= lo && value <= hi)) {
            // Floating bounds go through %g because std::to_string would print 10 as "10.000000".
            std::string range = (std::is_floating_point_v<T> ? format(lo) : std::to_string(lo)) + " .. " +
                                (std::is_floating_point_v<T> ? format(hi) : std::to_string(hi));
            fail(r, c, std::string(field) + ": " + list_(r, c) + " lies outside " + range);
        }
        return value;
    }
    template <class T>
    static std::string format(T v) {
        // %g writes at most six significant digits plus sign, point and exponent, such as
        // "-1.79769e+308", so 32 bytes are ample.
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }

    // A gold amount: finite, not negative (above 0 unless zeroAllowed), and far enough below the
    // largest double that the economy's sums stay finite.
    double amount(int r, int c, const char* field, bool zeroAllowed) const {
        const double value = number<double>(r, c, field);
        // With zeroAllowed false a cell of "0" fails; with it true "0" passes. Exactly kMaxAmount
        // is still accepted in both cases.
        if (value < 0 || (!zeroAllowed && value == 0) || value > kMaxAmount) {
            fail(r, c, std::string(field) + ": " + list_(r, c) + " must be " + (zeroAllowed ? "0" : "above 0") +
                           " and at most " + format(kMaxAmount));
        }
        return value;
    }

    // "a|b" as two integers.
    std::pair<int, int> pair(int r, int c, const char* field) const {
        // "3|10" splits at index 1 into {3, 10}. Only the form is checked here; the ranges are
        // left to the caller, because the two numbers mean different things in each column.
        const std::string& s = list_(r, c);
        size_t bar = s.find('|');
        // Exactly one bar is allowed. The npos test has to come first, since npos + 1 wraps to 0
        // and the second search would start over from the beginning.
        if (bar == std::string::npos || s.find('|', bar + 1) != std::string::npos) {
            fail(r, c, std::string(field) + ": '" + s + "' is not two integers separated by '|'");
        }
        // Unlike number(), this does not trim, so "3| 10" is refused.
        auto part = [&](std::string_view v) {
            int value = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
                fail(r, c, std::string(field) + ": '" + s + "' is not two integers separated by '|'");
            }
            return value;
        };
        std::string_view view = s;
        return {part(view.substr(0, bar)), part(view.substr(bar + 1))};
    }

    // Rows and columns are 0-based in the loaders but 1-based in the message; LineOf() turns the
    // data row into its line in the file.
    [[noreturn]] void fail(int r, int c, const std::string& problem) const {
        throw ConfigError(file_, list_.LineOf(r), c + 1, problem);
    }

private:
    std::string file_;
    TsvList list_;
};

}  // namespace

KsConfig& KsConfig::Instance() {
    // Built on the first call and initialised once even if threads race for it. Its lists stay
    // empty until InitData() has run.
    static KsConfig instance;
    return instance;
}

// Returns a reference so that the app can replace the function; until it does, the language is
// "English". InitData() calls it at load time, so a replacement has to be set before that.
std::function<std::string()>& KsConfig::DeviceLanguage() {
    static std::function<std::string()> language = [] { return std::string("English"); };
    return language;
}

bool KsConfig::IsChinese(std::string_view language) {
    std::string lower(language);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes; hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Case is already folded, so "ChineseSimplified" matches here and "zh-TW" matches below as
    // "zh-tw". Simplified and traditional both select the same Chinese texts. The separator after
    // "zh" is required, so a longer word that merely begins with those letters does not count.
    if (lower == "chinese" || lower == "chinesesimplified" || lower == "chinesetraditional") return true;
    // Locale codes: zh, zh_CN, zh-TW ...
    return lower == "zh" || lower.rfind("zh_", 0) == 0 || lower.rfind("zh-", 0) == 0;
}

// Level 10 gives 1024. The cast drops any fraction, and lv has to stay below 64, because 2^64 no
// longer fits the result type.
uint64_t KsConfig::CalExpByLv(int lv) {
    return static_cast<uint64_t>(KsPow(2.0, lv));
}

int KsConfig::CalOpenPlaneCount(int lv) {
    // Level 1 opens 4 places and level 9 opens 12, so the cap joins on without a jump. It equals
    // kMaxPlaces, the limit for the plane column of the level table.
    return lv < 10 ? lv + 3 : 12;
}

namespace {
constexpr std::string_view kMeshPrefix = "BallParameters/meshs/";
constexpr std::string_view kBallMeshPrefix = "BallParameters/ballMeshes/";

const platform::MeshData* findMesh(const std::map<std::string, const platform::MeshData*>& added,
                                   platform::Resources* resources, std::string_view prefix,
                                   const std::string& name) {
    auto it = added.find(name);
    // An entry in the map wins even if its pointer is null; the registry is then not asked.
    if (it != added.end()) return it->second;
    // Without a registry only the meshes added by hand can be found.
    if (resources == nullptr) return nullptr;
    return resources->mesh(std::string(prefix) + name);
}
}  // namespace

const platform::MeshData* KsConfig::GetMesh(const std::string& name) const {
    return findMesh(meshDic, resources_, kMeshPrefix, name);
}

const platform::MeshData* KsConfig::GetBallMesh(const std::string& name) const {
    const platform::MeshData* mesh = findMesh(ballMeshDic, resources_, kBallMeshPrefix, name);
    // The fallback takes the same two steps, so "Character" may also come from ballMeshDic. The
    // result is still null if neither place has it.
    return mesh != nullptr ? mesh : findMesh(ballMeshDic, resources_, kBallMeshPrefix, "Character");
}

// Also drops meshes registered with AddMesh() and AddBallMesh(), so those calls belong after
// InitData(). Every KsDailyTask pointer taken from an earlier load dangles once taskRows_ is
// emptied.
void KsConfig::clear() {
    ballLst.clear();
    boxLst.clear();
    levelLst.clear();
    dailyLst.clear();
    moneyBoosterLst.clear();
    discountBoosterLst.clear();
    dailyTasks.clear();
    missions.clear();
    taskRows_.clear();
    meshDic.clear();
    ballMeshDic.clear();
    resources_ = nullptr;
}

void KsConfig::InitData() {
    const platform::TextResources* text = platform::services().text;
    if (text == nullptr) throw ConfigError("Config", 0, 0, "no text resources to load the tables from");
    // The first pair of brackets fetches the stored function, the second one runs it.
    InitData(*text, DeviceLanguage()());
}

void KsConfig::InitData(const platform::TextResources& text, std::string_view language) {
    // Lists are appended to by the loaders, so a second load without this would double them. A
    // ConfigError further down leaves the lists partly filled.
    clear();
    // isCh and language_ have to be set before the loaders run: they pick the text columns, and
    // loadTasks() compares language_ with the loaded translations.
    isCh = IsChinese(language);
    language_ = std::string(language);
    // Each Table receives this parser, so it must be in place before the first loader.
    parser = TsvParser("\t", true, "\\N", "");
    loadBalls(text);
    loadBoxes(text);
    loadLevels(text);
    loadDaily();
    loadBoosters();
    loadTasks(text);
    // The mesh registry comes from the global services even when the caller supplied its own text
    // source.
    loadMeshes(platform::services().resources);
    LOG_INFO("config: %zu balls, %zu boxes, %zu levels, %zu daily tasks, %zu missions", ballLst.size(),
             boxLst.size(), levelLst.size(), dailyTasks.size(), missions.size());
}

void KsConfig::loadBalls(const platform::TextResources& text) {
    // 22 columns because the English name sits in the last one, index 21. Column 2 is not read.
    Table t(text, parser, "Config/Balls", 22);
    t.requireRows(kBallCount);
    ballLst.reserve(kBallCount);
    for (int r = 0; r < t.rows(); ++r) {
        KsBall b;
        b.oid = t.number<int>(r, 0, "oid");
        b.name = isCh ? t.str(r, 1) : t.str(r, 21);
        b.level = t.number<int>(r, 3, "level");
        // Rows are indexed by level - 1 and descriptions by oid - 1.
        if (b.oid != r + 1) t.fail(r, 0, "oid must be " + std::to_string(r + 1));
        if (b.level != r + 1) t.fail(r, 3, "level must be " + std::to_string(r + 1));
        b.outputGold = t.amount(r, 4, "outputGold", false);
        // The table holds whole milliseconds and the game uses seconds: 1500 becomes 1.5. The
        // lower bound of 1 keeps the interval from being zero.
        const int intervalMs = t.number<int>(r, 5, "goldInterval", 1, kMaxIntervalMs);
        b.goldInterval = static_cast<float>(intervalMs) / 1000.0f;
        b.outPutGoldSecond = t.amount(r, 6, "outPutGoldSecond", false);
        b.bonusBallLevel = t.number<int>(r, 7, "bonusBallLevel", 0, kBallCount);
        b.unlockBuyGoldLevel = t.number<int>(r, 8, "unlockBuyGoldLevel", 0, kBallCount);
        b.buyGold = t.amount(r, 9, "buyGold", false);
        // Below 1 every buy would make the next one cheaper.
        b.addGold = t.number<float>(r, 10, "addGold", 1.0f, kMaxPriceGrowth);
        b.unlockBuyDiamondLevel = t.number<int>(r, 11, "unlockBuyDiamondLevel", 0, kBallCount);
        b.buyDiamond = t.number<int>(r, 12, "buyDiamond", 1, kMaxDiamonds);
        b.sellGold = t.amount(r, 13, "sellGold", true);
        b.mergeExp = t.number<int>(r, 14, "mergeExp", 0, kMaxExp);
        b.model = t.str(r, 15);
        b.descPic = t.str(r, 16);
        b.pic = t.str(r, 17);
        b.ballModel = t.str(r, 18);
        b.eff = t.number<int>(r, 19, "eff", 0, kMaxEffect);
        b.control = t.number<int>(r, 20, "control", 0, kMaxControl);
        // Runs after all columns are in and before the ball is moved into the list.
        b.Derive();
        ballLst.push_back(std::move(b));
    }
}

void KsConfig::loadBoxes(const platform::TextResources& text) {
    Table t(text, parser, "Config/Boxs", 5);
    t.requireRows(kBallCount);
    for (int r = 0; r < t.rows(); ++r) {
        KsBox b;
        // Only the range is checked here, not that oid equals the row number as it must for balls.
        b.oid = t.number<int>(r, 0, "oid", 1, kBallCount);
        b.level1 = t.number<int>(r, 1, "level1", 1, kBallCount);
        b.rate1 = t.number<int>(r, 2, "rate1", 0, 100);
        // 0 is allowed for the second level, whereas the first must be a real ball level of 1 or
        // more.
        b.level2 = t.number<int>(r, 3, "level2", 0, kBallCount);
        b.rate2 = t.number<int>(r, 4, "rate2", 0, 100);
        boxLst.push_back(b);
    }
}

void KsConfig::loadLevels(const platform::TextResources& text) {
    Table t(text, parser, "Config/UserLevelData", 5);
    t.requireRows(kLevelCount);
    for (int r = 0; r < t.rows(); ++r) {
        KsLevelData l;
        l.level = t.number<int>(r, 0, "level");
        // Ties each level to its position, so the entry for level n is levelLst[n - 1].
        if (l.level != r + 1) t.fail(r, 0, "level must be " + std::to_string(r + 1));
        l.exp = t.number<int>(r, 1, "exp", 1, kMaxExp);
        l.plane = t.number<int>(r, 2, "plane", 1, kMaxPlaces);
        l.gold = t.amount(r, 3, "gold", true);
        l.diamond = t.number<int>(r, 4, "diamond", 0, kMaxDiamonds);
        levelLst.push_back(l);
    }
}

void KsConfig::loadDaily() {
    // Index i is the day counted from 0, so the seventh entry, i = 6, gets 500.
    const int nums[7] = {50, 100, 200, 200, 300, 300, 500};
    for (int i = 0; i < 7; ++i) dailyLst.emplace_back(i, 0, nums[i]);
}

void KsConfig::loadBoosters() {
    const int moneyNum[8] = {5, 10, 20, 40, 70, 110, 160, 200};
    const int moneyPrice[8] = {200, 500, 1000, 1500, 3000, 5000, 8000, 9999};
    const int discountNum[8] = {5, 15, 25, 35, 50, 55, 60, 65};
    const int discountPrice[8] = {150, 300, 800, 1500, 2500, 4000, 6000, 8000};
    // Only Chinese and English exist for these texts; any other language gets the English ones.
    const char* gainName = isCh ? "增益卡等级{0}" : "Gain card level {0}";
    const char* discountName = isCh ? "打折卡等级{0}" : "Discount Card Level {0}";
    const char* gainDesc = isCh ? "小球赚钱倍率增加{0}%" : "Balls gain rate increased {0}%";
    const char* discountDesc = isCh ? "小球价格降价{0}%" : "Balls price reduction {0}%";
    for (int i = 0; i < 8; ++i) {
        // The name shows i + 1 while the id stays i. For i = 0 the English card is "Gain card
        // level 1", costs 200 and reads "Balls gain rate increased 5%". The third argument, 1 here
        // and 2 below, tells the two kinds apart.
        moneyBoosterLst.emplace_back(i, KsFormat(gainName, {std::to_string(i + 1)}), 1, moneyNum[i],
                                     moneyPrice[i], KsFormat(gainDesc, {std::to_string(moneyNum[i])}));
        discountBoosterLst.emplace_back(i, KsFormat(discountName, {std::to_string(i + 1)}), 2, discountNum[i],
                                        discountPrice[i],
                                        KsFormat(discountDesc, {std::to_string(discountNum[i])}));
    }
}

namespace {

// The task table holds Chinese and English texts only; other languages translate the English
// through the task patterns of their translation file, the ball's English name through its own entry.
struct TaskTexts {
    const I18NManager* i18n = nullptr;  // null: keep the table's English

    // "Meet the X" is translated in two steps: the pattern "Meet the {0}" is looked up, then "X"
    // by itself, and the second result fills the first. One pattern thus serves every ball, and
    // each language can place the name where its grammar wants it.
    std::string name(const std::string& english) const {
        if (!i18n) return english;
        constexpr std::string_view meet = "Meet the ", family = " Family";
        const std::string_view e = english;
        if (e.starts_with(meet))
            return KsFormat(i18n->GetValue(I18NManager::Key("Meet the {0}")),
                            {i18n->GetValue(e.substr(meet.size()))});
        if (e.ends_with(family))
            return KsFormat(i18n->GetValue(I18NManager::Key("{0} Family")),
                            {i18n->GetValue(e.substr(0, e.size() - family.size()))});
        // A name that fits neither pattern is looked up whole.
        return i18n->GetValue(english);
    }
    // The count decides the wording ("1 ball", "3 balls", and the forms of other languages).
    std::string desc(const std::string& english, int count) const {
        return i18n ? i18n->GetPlural(english, count) : english;
    }
};

}  // namespace

void KsConfig::loadTasks(const platform::TextResources& text) {
    Table t(text, parser, "Config/DailyTask", 13);
    TaskTexts texts;
    // Translations are used only if the manager holds the very language being loaded. Otherwise
    // i18n stays null and the table's English is shown, rather than texts in another language.
    if (!isCh && I18NManager::Instance().Language() == language_) texts.i18n = &I18NManager::Instance();
    for (int r = 0; r < t.rows(); ++r) {
        auto task = std::make_unique<KsDailyTask>();
        task->oid = t.number<int>(r, 0, "oid", 0, kMaxTaskCount);
        task->taskId = t.number<int>(r, 1, "taskId", 1, kMaxTaskCount);
        task->taskType = t.number<int>(r, 2, "taskType", 0, 100);
        // The value is thrown away, but the cell must still be an integer or the load fails.
        t.number<int>(r, 3, "taskSubType");
        task->taskLogic = static_cast<KsDailyTask::TaskLogic>(
            t.number<int>(r, 4, "taskLogic", 0, static_cast<int>(KsDailyTask::TaskLogic::Count)));
        task->taskName = isCh ? t.str(r, 5) : texts.name(t.str(r, 11));
        task->acceptLevel = t.number<int>(r, 7, "acceptLevel", 0, kMaxTaskCount);
        std::tie(task->condType, task->needNum) = t.pair(r, 8, "condition");
        // 0 means that the task names no ball level; the description below is then filled with the
        // count alone.
        if (task->condType < 0 || task->condType > kBallCount)
            t.fail(r, 8, "condition: the first number " + std::to_string(task->condType) + " lies outside 0 .. 50");
        if (task->needNum < 1 || task->needNum > kMaxTaskCount)
            t.fail(r, 8, "condition: the count " + std::to_string(task->needNum) + " lies outside 1 .. " +
                             std::to_string(kMaxTaskCount));
        auto [awardType, awardNum] = t.pair(r, 9, "award");
        // Checked before the cast further down, so awardType never holds a value outside the
        // currencies.
        if (awardType < 0 || awardType > static_cast<int>(CurrencyType::POINT))
            t.fail(r, 9, "award: the currency " + std::to_string(awardType) + " lies outside 0 .. 2");
        if (awardNum < 1 || awardNum > kMaxTaskCount)
            t.fail(r, 9, "award: the amount " + std::to_string(awardNum) + " lies outside 1 .. " +
                             std::to_string(kMaxTaskCount));
        task->awardType = static_cast<CurrencyType>(awardType);
        task->awardNum = awardNum;
        task->missionIcon = t.str(r, 10);
        // needNum must already be read at this point, because it selects the plural form.
        const std::string desc = isCh ? t.str(r, 6) : texts.desc(t.str(r, 12), task->needNum);
        // The order is the reverse of the cell: a condition of "3|10" puts 10 into {0} and 3 into
        // {1}.
        task->taskDesc = task->condType != 0
                             ? KsFormat(desc, {std::to_string(task->needNum), std::to_string(task->condType)})
                             : KsFormat(desc, {std::to_string(task->needNum)});
        // Progress keys are per taskId: two rows sharing one would overwrite each other.
        for (const auto& other : taskRows_) {
            if (other->taskId == task->taskId)
                t.fail(r, 1, "taskId " + std::to_string(task->taskId) + " is used twice");
        }
        // Progress starts from zero here, and Load() has to follow, because the sorting below
        // depends on the state it leaves. The duplicate check comes earlier, so no two rows load
        // under the same taskId.
        task->state = task->completeNum = task->cond2 = task->completeCount2 = 0;
        task->Load();
        // Type 1 rows are listed whatever their state. Other rows become missions only while their
        // state is at most 1; past that they appear in neither list but stay in taskRows_.
        if (task->taskType == 1) {
            dailyTasks.push_back(task.get());
        } else if (task->state <= 1) {
            missions.push_back(task.get());
        }
        // Moves only the owning pointer, not the task, so the raw pointers stored just above stay
        // valid even when the vector grows.
        taskRows_.push_back(std::move(task));
    }
}

void KsConfig::loadMeshes(platform::Resources* resources) {
    // Meshes are made on first use; only the registry is remembered here.
    resources_ = resources;
    // Starting from fresh materials keeps a repeated load from inheriting an earlier texture.
    open = platform::Material{};
    unopen = platform::Material{};
    unopen.color = platform::Color::hex(0x3A3F55);
    // Without a registry or that image, a locked ball is drawn with the dark colour alone.
    if (resources != nullptr && resources->hasImage("BallParameters/unopen"))
        unopen.texture = "BallParameters/unopen";
}

}  // namespace Kestrow::Application::Misc

namespace Kestrow::Application::Misc {

// Entry oid - 1 describes ball oid, so the order must follow the ball table. One string too many
// does not compile, but one too few compiles and leaves a null pointer at the end.
const char* const KsConfig::ballDescs[kBallCount] = {
    "诞生一切神奇物种的基础哦",
    "时刻保持好奇惊讶的小表情",
    "粉嘟嘟的泡泡糖，浑身都是甜甜的圆点",
    "穿着蓝白条纹衫，像晴朗的天空",
    "系着白腰带的薄荷糖，还会眨眼睛",
    "一身橘色条纹的小猫咪，喵",
    "竖着长耳朵的小白兔",
    "毛茸茸的棕色小熊，最爱抱抱",
    "缝着红色线迹的白色棒球",
    "红蓝相间，海边最受欢迎的沙滩球",
    "橙色的篮球，一投就进",
    "毛茸茸的黄绿色网球",
    "头顶两根触角的绿色外星来客",
    "头上长着一片嫩叶，总是睡不醒",
    "戴着墨镜的紫色酷猫",
    "红白格子花纹，笑眯眯的",
    "夏天最清凉的一口西瓜，还吐着舌头",
    "长着小犄角的红色小恶魔",
    "头顶光环、睡得正香的小天使",
    "竖着天线的机器球，会自己找路回家",
    "戴上派对帽，一起狂欢吧",
    "转啊转，转出一圈粉色漩涡",
    "身上绕着一圈紫色锯齿花纹",
    "戴着金色王冠的紫色小王子",
    "戴着光环的小小行星",
    "只有一只大眼睛的绿色小怪兽",
    "头顶螺旋桨，想飞就飞",
    "系着白丝带和蝴蝶结的红色礼物球",
    "头上长着金色独角的梦幻独角兽",
    "戴着黑礼帽的小雪人",
    "顶着莫西干头、戴墨镜的朋克少年",
    "扇着小翅膀的薄荷色小精灵",
    "闪闪发光的冰蓝水晶，还会卖萌",
    "戴着王冠、酷酷的红宝石国王",
    "头顶光环、安静打盹的翡翠天使",
    "噼里啪啦带着黄色闪电",
    "浑身冒火、长着犄角的火焰魔",
    "卷起白色浪花的深蓝巨浪",
    "戴着尖帽子的冰霜小巫师",
    "披着星星、长着翅膀和光环的天使",
    "戴着耳机打碟的DJ",
    "紫色漩涡里睁着一只宇宙之眼",
    "长着翅膀、脾气不小的小飞龙",
    "戴着王冠的金色法老",
    "带着粉色光环的银河星球",
    "长着独角的紫水晶",
    "钢铁之躯配上飞翼的机甲",
    "吐着舌头的摇滚巨星",
    "戴着王冠、展开金翅的黄金大帝",
    "一只会唱跳rap的足球",
};

}  // namespace Kestrow::Application::Misc
