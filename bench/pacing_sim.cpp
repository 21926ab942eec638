// Pacing simulator: a greedy active player on the hub's rules, driven by the shipped tables.
// Usage: pacing_sim [data-dir] [--bot] [--days D] [--seeds N] [--replay FILE...] | --report FILE...
// Prints the time to reach ball levels in three play styles (--bot: only the style of the hub bot,
// `rollmerge --autoplay hub`); --report checks hub bot reports by the same rules; --replay FILE...
// plays the bot style of seed i once more with the profit prizes the bot won in the i-th report.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "application/KsConfig.h"
#include "platform/Log.h"
#include "platform/TextResources.h"

using Kestrow::Application::ConfigError;
using Kestrow::Application::Misc::CurrencyType;
using Kestrow::Application::Misc::KsBall;
using Kestrow::Application::Misc::KsBooster;
using Kestrow::Application::Misc::KsConfig;
using Kestrow::Application::Misc::KsDailyTask;

namespace {

constexpr int kPlaces = 12;
constexpr int kSmallBox = 100;
constexpr int kBigBox = 101;
constexpr double kFrame = 0.1;  // seconds per simulated frame
constexpr double kDay = 86400;
constexpr double kPopupSeconds = 2;  // a popup's entrance, the tap and its exit
constexpr double kClaimSeconds = 3;  // the task list opened, a claim, closed

struct Milestone {
    int level;
    double playSeconds = -1;
    double wallSeconds = -1;
    int playerLevel = 0;
};

// A profit prize of the wheel: when it came (play seconds) and how many days of profit it paid.
struct Prize {
    double seconds;
    double days;
};

// What the player does besides buying, merging, opening boxes and collecting level-ups.
struct Style {
    bool extras = true;  // the free rains and the bonus buttons at each start
    bool daily = true;   // the day's check-in, the tasks and the wheel's free spin
    // Permanent boosters for diamonds: the cheaper next one (false: the hub bot's way, the next
    // money booster when it is affordable, else the next discount).
    bool cheapestBooster = true;
    // The hub bot's way through the popups: each new ball and player level holds the board for
    // a moment, and finished tasks are claimed when it looks at them (every 20 s).
    bool botPopups = false;
    // The wheel's profit prizes are paid (false: such a stop pays nothing, the pace without luck).
    bool profitPrizes = true;
    // Luck matched with a bot run: the wheel's own profit stops pay nothing and the bot's prizes
    // are paid instead, each at its time (every other draw stays the simulator's own).
    bool replayPrizes = false;
    std::vector<Prize> prizes;
};

// The hub bot's way: no extras, the daily rewards, the bot's booster choice and popups.
Style BotStyle(bool profitPrizes = true) {
    Style s;
    s.extras = false;
    s.cheapestBooster = false;
    s.botPopups = true;
    s.profitPrizes = profitPrizes;
    return s;
}

class Hub {
public:
    explicit Hub(uint32_t seed, Style style = {}) : rng_(seed), wheelRng_(seed), cfg_(KsConfig::Instance()), style_(style) {
        reached_.fill(-1);
        reached_[1] = 0;
        balls_ = cfg_.ballLst;
        for (auto& b : balls_) b.InitData(0, 0);
        places_.fill(0);
        harvest_.fill(0);
        places_[0] = 1;
        resetLevelData();
        resetQa();
        resetSpeed();
        boxTime_ = uniform(10, 15);
        for (int lv : {5, 10, 15, 20, 25, 30, 35, 40, 45, 50}) milestones_.push_back({lv});
        for (KsDailyTask* t : cfg_.missions) missions_.push_back(*t);
        for (KsDailyTask* t : cfg_.dailyTasks) daily_.push_back(*t);
    }

    // One active session of the given length, starting at wall time `wall`.
    void Session(double wall, double length) {
        if (lastSeen_ >= 0) offline(wall - lastSeen_);
        if (style_.extras) {
            // Bonus buttons are back at each hub start.
            diamond_ += 5;
            useSpeed(20);
            useGold(10);
            earn(profitPerSecond() * 60);
        }
        const double end = play_ + length;
        double t = 0;
        double nextAct = 0;
        while (play_ < end) {
            frame(kFrame);
            t += kFrame;
            play_ += kFrame;
            if (play_ >= 600 && buys10_ < 0) buys10_ = buys_, merges10_ = merges_;
            if (t >= nextAct) {
                act(wall + t);
                nextAct = t + 1.0;  // the player acts about once a second
            }
            if (ballLevel_ >= 50) break;
        }
        lastSeen_ = wall + t;
    }

    int ballLevel() const { return ballLevel_; }
    int playerLevel() const { return playerLevel_; }
    double play() const { return play_; }
    const std::vector<Milestone>& milestones() const { return milestones_; }
    double maxGold() const { return maxGold_; }
    double maxPrice() const { return maxPrice_; }
    int buys() const { return buys_; }
    int buysIn10Minutes() const { return buys10_; }
    int mergesIn10Minutes() const { return merges10_; }
    // Play seconds when ball level L was first reached, -1 when not.
    double reached(int level) const { return reached_[static_cast<size_t>(level)]; }
    // Share of level-up gold in all gold earned while the top ball was in band b (levels 5b+1..5b+5).
    double levelUpShare(int band) const {
        const double all = earnedBand_[static_cast<size_t>(band)];
        return all > 0 ? levelUpBand_[static_cast<size_t>(band)] / all : 0;
    }
    int lastPayingBall() const { return lastPayingBall_; }
    int spins() const { return spins_; }
    const std::vector<double>& windfalls() const { return windfalls_; }
    const std::vector<double>& windfallDays() const { return windfallDays_; }
    const std::array<double, 51>& reachedAll() const { return reached_; }
    // Share of the balls' worth (level-1 balls) that came from gift boxes in band b.
    double boxShare(int band) const {
        const double all = valueBought_[static_cast<size_t>(band)] + valueBoxed_[static_cast<size_t>(band)];
        return all > 0 ? valueBoxed_[static_cast<size_t>(band)] / all : 0;
    }
    int playerLevelAt(int level) const { return playerAt_[static_cast<size_t>(level)]; }
    double expAt(int level) const { return expAt_[static_cast<size_t>(level)]; }
    bool goldSane() const { return goldSane_; }
    double firstMerge() const { return firstMerge_; }
    int boostersBought() const { return boosterMoneyLv_ + discountLv_; }
    int mostBuysOfOneBall() const {
        int most = 0;
        for (const auto& b : balls_) most = std::max(most, b.goldBuyTime);
        return most;
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    int randomInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool probably(double p) { return randomInt(0, 100) < p; }

    const KsBall& ball(int level) const { return balls_[static_cast<size_t>(level - 1)]; }
    KsBall& ball(int level) { return balls_[static_cast<size_t>(level - 1)]; }

    double profitPerSecond() const {
        double s = 0;
        for (int p = 0; p < planeCount_; ++p) {
            if (places_[p] >= 1 && places_[p] <= 50) s += ball(places_[p]).outPutGoldSecond;
        }
        return s;
    }

    void resetSpeed() {
        for (auto& b : balls_) {
            b.CurGoldInterval = b.goldInterval / boosterSpeed_;
            if (inRainSpeed_) b.CurGoldInterval /= 2;
        }
    }

    void resetLevelData() {
        maxExp_ = cfg_.levelLst[static_cast<size_t>(playerLevel_ - 1)].exp;
        planeCount_ = std::max(planeCount_, KsConfig::CalOpenPlaneCount(playerLevel_));
    }

    // The quick-buy candidates and the recommended ball of the main buy button.
    void resetQa() {
        qa_.clear();
        const int g = ball(ballLevel_).unlockBuyGoldLevel;
        for (int row = g - 1, p = 0; row >= std::max(0, g - 5); --row, ++p) {
            KsBall& b = balls_[static_cast<size_t>(row)];
            b.goldWeightExp = 1 << p;
            b.goldWeight = b.curGoldCost * b.goldWeightExp;
            qa_.push_back(row);
        }
        if (qa_.empty()) qa_.push_back(0);
    }
    int qaLevel() const {
        int best = qa_.front();
        for (int row : qa_) {
            if (balls_[static_cast<size_t>(row)].goldWeight < balls_[static_cast<size_t>(best)].goldWeight)
                best = row;
        }
        return best + 1;
    }

    int emptyPlace() const {
        for (int p = 0; p < planeCount_; ++p) {
            if (places_[p] <= 0) return p;
        }
        return -1;
    }

    void spawn(int level, int place) {
        places_[place] = level;
        harvest_[place] = 0;
        for (auto& t : missions_) {
            if (t.taskLogic == KsDailyTask::TaskLogic::OwnBall && t.state == 0 && t.condType == level) {
                if (++t.completeNum >= t.needNum) claim(t);
            }
        }
    }

    void claim(KsDailyTask& t) {
        t.state = 2;
        if (!style_.daily) return;
        if (style_.botPopups) {
            owed_.push_back(&t);
            return;
        }
        pay(t);
    }

    void pay(const KsDailyTask& t) {
        if (t.awardType == CurrencyType::DIAMOND) diamond_ += t.awardNum;
        if (t.awardType == CurrencyType::COIN) earn(t.awardNum);
    }

    void earn(double g, bool levelUp = false) {
        gold_ += g;
        const size_t band = static_cast<size_t>((ballLevel_ - 1) / 5);
        earnedBand_[band] += g;
        if (levelUp) levelUpBand_[band] += g;
        // The money format ends near 1e306; gold must stay a finite number well inside it.
        if (!std::isfinite(gold_) || gold_ > 1e300 || gold_ < 0) goldSane_ = false;
    }

    void addExp(int exp) {
        exp_ += exp;
        expTotal_ += exp;
        if (exp_ < maxExp_) return;
        if (playerLevel_ >= 50) {
            exp_ = maxExp_;
            return;
        }
        ++playerLevel_;
        exp_ -= maxExp_;
        if (style_.botPopups) busyUntil_ = std::max(busyUntil_, play_) + kPopupSeconds;
        resetLevelData();
        const auto& row = cfg_.levelLst[static_cast<size_t>(playerLevel_ - 1)];
        if (row.diamond >= 0) diamond_ += row.diamond;
        if (row.gold >= 0) earn(row.gold, true);
        if (row.gold > 0 || row.diamond > 0) lastPayingBall_ = ballLevel_;
    }

    void merge(int from, int to) {
        const int l = places_[from];
        places_[from] = 0;
        if (firstMerge_ < 0) firstMerge_ = play_;
        ++merges_;
        addExp(ball(l + 1).mergeExp);
        spawn(l + 1, to);
        for (auto& t : daily_) {
            if (t.taskLogic == KsDailyTask::TaskLogic::MergedBall && t.state == 0 &&
                ++t.completeNum >= t.needNum) {
                claim(t);
            }
        }
        if (l == ballLevel_ && ballLevel_ < 50) {
            ballLevel_ = l + 1;
            if (style_.botPopups) busyUntil_ = std::max(busyUntil_, play_) + kPopupSeconds;
            reached_[static_cast<size_t>(ballLevel_)] = play_;
            playerAt_[static_cast<size_t>(ballLevel_)] = playerLevel_;
            expAt_[static_cast<size_t>(ballLevel_)] = expTotal_;
            for (auto& m : milestones_) {
                if (m.level == ballLevel_) {
                    m.playSeconds = play_;
                    m.wallSeconds = wallNow_;
                    m.playerLevel = playerLevel_;
                }
            }
            resetQa();
        }
    }

    bool tryMerge() {
        // The highest pair first: it is the one that unlocks levels.
        for (int lv = 49; lv >= 1; --lv) {
            int a = -1;
            for (int p = 0; p < planeCount_; ++p) {
                if (places_[p] != lv) continue;
                if (a < 0) {
                    a = p;
                } else {
                    merge(p, a);
                    return true;
                }
            }
        }
        return false;
    }

    bool tryBuy(double now) {
        const int place = emptyPlace();
        if (place < 0) return false;
        const int lv = qaLevel();
        KsBall& b = ball(lv);
        const double price = discount_ * b.curGoldCost;
        maxPrice_ = std::max(maxPrice_, price);
        if (gold_ < price) return false;
        if (ballLevel_ > 5) {
            // The upgrade offer eats a press now and then; this player never watches videos.
            ++recommendCount_;
            if (now > nextRecommend_ && probably(recommendCount_)) {
                recommendCount_ = 0;
                nextRecommend_ = now + 600;
                return true;
            }
        }
        gold_ -= price;
        valueBought_[static_cast<size_t>((ballLevel_ - 1) / 5)] += std::ldexp(1.0, lv - 1);
        spawn(lv, place);
        b.IncGoldBuyTime();
        ++buys_;
        return true;
    }

    // A full board with nothing to merge: sell the cheapest ball the bin accepts.
    bool tryRecycle() {
        if (emptyPlace() >= 0) return false;
        int worst = -1;
        for (int p = 0; p < planeCount_; ++p) {
            if (places_[p] >= 1 && places_[p] <= 50 && (worst < 0 || places_[p] < places_[worst])) worst = p;
        }
        if (worst < 0 || places_[worst] >= ballLevel_ - 1 || places_[worst] >= qaLevel()) return false;
        earn(ball(places_[worst]).sellGold);
        places_[worst] = 0;
        return true;
    }

    void openBoxes() {
        for (int p = 0; p < planeCount_; ++p) {
            if (places_[p] == kSmallBox || places_[p] == kBigBox) {
                int lv = boxLevel_[p];
                if (places_[p] == kBigBox && lv <= 0)
                    lv = cfg_.boxLst[static_cast<size_t>(ballLevel_ - 1)].level1;
                places_[p] = 0;
                valueBoxed_[static_cast<size_t>((ballLevel_ - 1) / 5)] +=
                    std::ldexp(1.0, std::clamp(lv, 1, 45) - 1);
                spawn(std::clamp(lv, 1, 45), p);
            }
        }
    }

    void buyBoosters() {
        for (;;) {
            const KsBooster* next = nullptr;
            if (boosterMoneyLv_ < 8) next = &cfg_.moneyBoosterLst[static_cast<size_t>(boosterMoneyLv_)];
            if (discountLv_ < 8) {
                const KsBooster* d = &cfg_.discountBoosterLst[static_cast<size_t>(discountLv_)];
                const bool money = next != nullptr && (style_.cheapestBooster ? next->price <= d->price
                                                                              : next->price <= diamond_);
                if (!money) next = d;
            }
            if (next == nullptr || diamond_ < next->price) return;
            diamond_ -= next->price;
            if (next->type == 1) {
                boosterMoneyLv_ = next->oid + 1;
                boosterMoney_ = 1 + next->num / 100.0f;
            } else {
                discountLv_ = next->oid + 1;
                discount_ = 1 - next->num / 100.0f;
            }
        }
    }

    void act(double now) {
        wallNow_ = now;
        while (nextPrize_ < style_.prizes.size() && style_.prizes[nextPrize_].seconds <= play_) {
            const double days = style_.prizes[nextPrize_++].days;
            earn(days * kDay * profitPerSecond());
            windfalls_.push_back(play_);
            windfallDays_.push_back(days);
        }
        if (play_ < busyUntil_) return;
        if (style_.botPopups && play_ >= nextLook_) {
            nextLook_ = play_ + 20;
            if (!owed_.empty()) {
                for (const KsDailyTask* t : owed_) pay(*t);
                owed_.clear();
                busyUntil_ = play_ + kClaimSeconds;
                return;
            }
        }
        if (style_.daily) {
            newDay(now);
            wheel(now);
        }
        openBoxes();
        while (tryMerge()) {
        }
        while (tryBuy(now)) {
            while (tryMerge()) {
            }
        }
        if (tryRecycle()) {
            while (tryBuy(now)) {
                while (tryMerge()) {
                }
            }
        }
        if (style_.extras) {
            if (goldRainUses_ == 0) useGold(60), ++goldRainUses_;
            if (speedRainUses_ == 0) useSpeed(150), ++speedRainUses_;
        }
        buyBoosters();
        maxGold_ = std::max(maxGold_, gold_);
    }

    void useGold(float t) { rainMoney_ = std::max(rainMoney_, 0.0f) + t; }
    void useSpeed(float t) {
        rainSpeed_ = std::max(rainSpeed_, 0.0f) + t;
        inRainSpeed_ = true;
        resetSpeed();
    }

    void frame(double dt) {
        const float fdt = static_cast<float>(dt);
        if (rainSpeed_ > 0) rainSpeed_ -= fdt;
        if (rainSpeed_ <= 0 && inRainSpeed_) {
            inRainSpeed_ = false;
            resetSpeed();
        }
        if (rainMoney_ > 0) rainMoney_ -= fdt;
        boxTime_ -= fdt;
        if (boxTime_ <= 0) {
            boxTime_ = uniform(25, 30);
            const int place = emptyPlace();
            if (playerLevel_ > 1 && place >= 0) {
                places_[place] = probably(30) ? kBigBox : kSmallBox;
                boxLevel_[place] = cfg_.boxLst[static_cast<size_t>(ballLevel_ - 1)].GetBoxLevel(
                    [this](double p) { return probably(p); });
            }
        }
        for (int p = 0; p < planeCount_; ++p) {
            const int lv = places_[p];
            if (lv < 1 || lv > 50) continue;
            const KsBall& b = ball(lv);
            harvest_[p] += fdt;
            if (harvest_[p] < b.CurGoldInterval) continue;
            harvest_[p] -= b.CurGoldInterval;
            double g = b.outputGold * boosterMoney_;
            if (rainMoney_ > 0) g *= 2;
            earn(g);
        }
    }

    void offline(double away) {
        const double t = std::min(86400.0, away);
        if (t < 300) return;
        auto g = [&](double x) { return profitPerSecond() * x * boosterMoney_; };
        static const double edges[] = {3600, 7200, 10800, 14400, 18000, 21600, 25200, 28800, 86400};
        static const double base[] = {0, 0.5, 0.8, 1.0, 1.15, 1.25, 1.3, 1.33, 1.35};
        static const double rate[] = {0.5, 0.3, 0.2, 0.15, 0.1, 0.05, 0.03, 0.02, 0.01};
        double e = 0;
        for (int i = 0; i < 9; ++i) {
            if (t <= edges[i] || i == 8) {
                const double start = i == 0 ? 0 : edges[i - 1];
                e = base[i] * g(3600) + rate[i] * g(t - start);
                break;
            }
        }
        if (e > 300) {
            earn(e * 5);  // the offline popup's collect pays five times
            recommendCount_ = 40;
        }
    }

    // The wheel's free spin (from player level 5): one at the start, then whenever the recovery
    // instant has passed, which is then set eight hours ahead. Chances and prizes as the hub's.
    void wheel(double now) {
        if (playerLevel_ < 5) return;
        if (freeSpins_ == 0 && now > nextSpin_) freeSpins_ = 1, nextSpin_ = now + 8 * 3600;
        if (freeSpins_ == 0) return;
        freeSpins_ = 0;
        ++spins_;
        int empty = 0;
        for (int p = 0; p < planeCount_; ++p) empty += places_[p] <= 0;
        // The wheel draws from its own generator, so that a change of the tables does not move
        // its prizes: spins come at fixed times of day.
        const int r = std::uniform_int_distribution<int>(0, 100)(wheelRng_);
        int segment = r <= 1 ? 0 : r <= 31 ? 1 : r == 32 ? 2 : r <= 62 ? 3 : r <= 64 ? 4 : 5;
        if (segment == 5 && empty <= 3) segment = std::uniform_int_distribution<int>(0, 1)(wheelRng_) ? 1 : 3;
        switch (segment) {
            case 0:
            case 2: {
                // The profit segments pay 14400 or 86400 minutes of the nominal profit.
                if (!style_.profitPrizes || style_.replayPrizes) break;
                const double minutes = segment == 0 ? 14400.0 : 86400.0;
                earn(minutes * profitPerSecond() * 60);
                windfalls_.push_back(play_);
                windfallDays_.push_back(minutes / 1440);
                break;
            }
            case 1: useSpeed(150); break;
            case 3: useGold(60); break;
            case 4: diamond_ += 200; break;
            default:
                for (int i = 0; i < 4; ++i) {
                    const int place = emptyPlace();
                    if (place < 0) break;
                    spawn(cfg_.boxLst[static_cast<size_t>(ballLevel_ - 1)].level1, place);
                }
                break;
        }
    }

    void newDay(double wall) {
        const int day = static_cast<int>(wall / kDay);
        if (day == lastDay_) return;
        lastDay_ = day;
        for (auto& t : daily_) t.state = t.completeNum = 0;
        diamond_ += cfg_.dailyLst[static_cast<size_t>(checkInDay_ % 7)].num;
        ++checkInDay_;
    }

    std::mt19937 rng_;
    std::mt19937 wheelRng_;
    KsConfig& cfg_;
    Style style_;
    std::array<double, 51> reached_{};
    std::array<int, 51> playerAt_{};
    std::array<double, 51> expAt_{};
    double expTotal_ = 0;
    std::array<double, 10> earnedBand_{}, levelUpBand_{};
    std::array<double, 10> valueBought_{}, valueBoxed_{};
    int lastPayingBall_ = 0;
    bool goldSane_ = true;
    int merges_ = 0, buys10_ = -1, merges10_ = -1;
    std::vector<KsBall> balls_;
    std::vector<KsDailyTask> missions_, daily_;
    std::array<int, kPlaces> places_{};
    std::array<int, kPlaces> boxLevel_{};
    std::array<float, kPlaces> harvest_{};
    std::vector<int> qa_;
    std::vector<Milestone> milestones_;
    double gold_ = 20000;
    int diamond_ = 0;
    int ballLevel_ = 1;
    int playerLevel_ = 1;
    int exp_ = 0;
    int maxExp_ = 0;
    int planeCount_ = 0;
    float boosterSpeed_ = 1.5f;
    float boosterMoney_ = 1;
    float discount_ = 1;
    int boosterMoneyLv_ = 0, discountLv_ = 0;
    float rainMoney_ = 0, rainSpeed_ = 0;
    bool inRainSpeed_ = false;
    int goldRainUses_ = 0, speedRainUses_ = 0;
    float boxTime_ = 0;
    int recommendCount_ = 40;
    double nextRecommend_ = 0;
    double play_ = 0;
    double wallNow_ = 0;
    double lastSeen_ = -1;
    int lastDay_ = -1;
    int checkInDay_ = 0;
    std::vector<const KsDailyTask*> owed_;  // finished, not claimed yet
    double busyUntil_ = 0, nextLook_ = 0;
    int freeSpins_ = 1;
    double nextSpin_ = 8 * 3600;
    int spins_ = 0;
    std::vector<double> windfalls_;     // play seconds of each profit prize of the wheel
    std::vector<double> windfallDays_;  // and its size in days of profit
    size_t nextPrize_ = 0;              // the next prize to replay
    double maxGold_ = 0, maxPrice_ = 0;
    int buys_ = 0;
    double firstMerge_ = -1;
};

// The longest step between top balls against the step before it, from ball 5 on. A windfall (a
// profit prize of the wheel: days of profit at once) makes a jump: the steps it cuts short (the
// one it falls in and those ending within 15 minutes of it) and the first step after them, which
// began with the windfall's leftover gold, are neither compared nor compared with.
struct StepCheck {
    double ratio = 0;
    int at = 0;
};
StepCheck CheckSteps(const std::array<double, 51>& t, const std::vector<double>& windfalls) {
    constexpr double kJump = 900;
    std::array<bool, 51> jump{}, exempt{};
    for (int lv = 2; lv <= 50; ++lv) {
        if (t[lv] < 0 || t[lv - 1] < 0) continue;
        for (double w : windfalls) {
            if (w <= t[lv] && (w >= t[lv - 1] || t[lv] <= w + kJump)) jump[lv] = true;
        }
        exempt[lv] = jump[lv] || jump[lv - 1];
    }
    StepCheck c;
    for (int lv = 6; lv <= 50; ++lv) {
        const double a = t[lv - 2], b = t[lv - 1], x = t[lv];
        if (a < 0 || b < 0 || x < 0 || exempt[lv] || exempt[lv - 1]) continue;
        const double r = (x - b) / std::max(1.0, b - a);
        if (r > c.ratio) c.ratio = r, c.at = lv;
    }
    return c;
}

std::string clock(double s) {
    char buf[64];
    if (s < 0) return "-";
    if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%dm%02ds", static_cast<int>(s) / 60, static_cast<int>(s) % 60);
    } else if (s < 2 * kDay) {
        std::snprintf(buf, sizeof buf, "%.1fh", s / 3600);
    } else {
        std::snprintf(buf, sizeof buf, "%.1fd", s / kDay);
    }
    return buf;
}

// The numbers of a JSON array `"key": [ ... ]` in a report (the report writes plain numbers).
std::vector<double> ReportArray(const std::string& json, const std::string& key) {
    std::vector<double> v;
    size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return v;
    at = json.find('[', at);
    const size_t end = json.find(']', at);
    if (at == std::string::npos || end == std::string::npos) return v;
    const char* p = json.c_str() + at + 1;
    const char* stop = json.c_str() + end;
    while (p < stop) {
        char* next = nullptr;
        const double x = std::strtod(p, &next);
        if (next == p) {
            ++p;
            continue;
        }
        v.push_back(x);
        p = next;
    }
    return v;
}

double ReportNumber(const std::string& json, const std::string& key) {
    size_t at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return -1;
    at = json.find(':', at);
    return at == std::string::npos ? -1 : std::strtod(json.c_str() + at + 1, nullptr);
}

bool ReadFile(const std::string& file, std::string& out) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "pacing_sim: cannot read %s\n", file.c_str());
        return false;
    }
    out.clear();
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return true;
}

// What a luck-matched replay needs of a bot report: its prizes and its time to each ball.
struct BotRun {
    std::vector<Prize> prizes;
    std::array<double, 51> reached{};
};
bool ReadBotRun(const std::string& file, BotRun& run) {
    std::string json;
    if (!ReadFile(file, json)) return false;
    const std::vector<double> at = ReportArray(json, "windfallSeconds");
    const std::vector<double> days = ReportArray(json, "windfallDays");
    if (json.find("\"windfallDays\"") == std::string::npos || at.size() != days.size()) {
        std::fprintf(stderr, "pacing_sim: %s does not list the size of each profit prize\n", file.c_str());
        return false;
    }
    run.prizes.clear();
    for (size_t i = 0; i < at.size(); ++i) run.prizes.push_back({at[i], days[i]});
    run.reached.fill(-1);
    const std::vector<double> secs = ReportArray(json, "secondsToBall");
    for (size_t l = 0; l < secs.size() && l < run.reached.size(); ++l) run.reached[l] = secs[l];
    return true;
}

// `rollmerge --autoplay hub --report FILE` reports, one line each, by the rules used above.
int AnalyseReports(const std::vector<std::string>& files) {
    std::printf("  %-28s %-6s %-7s %-9s %-9s %-9s %-9s %-9s %-10s %s\n", "report", "buys", "merges", "ball 10",
                "ball 20", "ball 30", "ball 40", "ball 50", "max step", "profit prizes");
    for (const std::string& file : files) {
        std::string json;
        if (!ReadFile(file, json)) return 1;
        const std::vector<double> secs = ReportArray(json, "secondsToBall");
        std::array<double, 51> t;
        t.fill(-1);
        for (size_t l = 0; l < secs.size() && l < t.size(); ++l) t[l] = secs[l];
        const std::vector<double> windfalls = ReportArray(json, "windfallSeconds");
        const StepCheck steps = CheckSteps(t, windfalls);
        char r[32];
        std::snprintf(r, sizeof r, "%.2f@%d", steps.ratio, steps.at);
        const size_t slash = file.find_last_of('/');
        std::printf("  %-28s %-6.0f %-7.0f %-9s %-9s %-9s %-9s %-9s %-10s", file.substr(slash + 1).c_str(),
                    ReportNumber(json, "buysFirst10Minutes"), ReportNumber(json, "mergesFirst10Minutes"),
                    clock(t[10]).c_str(), clock(t[20]).c_str(), clock(t[30]).c_str(), clock(t[40]).c_str(),
                    clock(t[50]).c_str(), r);
        const std::vector<double> days = ReportArray(json, "windfallDays");
        for (size_t i = 0; i < windfalls.size(); ++i) {
            std::printf(" %s", clock(windfalls[i]).c_str());
            if (i < days.size()) std::printf(" (%.0f d)", days[i]);
        }
        std::printf("%s\n", windfalls.empty() ? " none" : "");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::setLogLevel(platform::LogLevel::Warning);
    std::string root = platform::TextResources::defaultRoot();
    bool botOnly = false;
    double botDays = 30;  // --days D: the bot style's play, shorter for tuning
    int botSeeds = 3;     // --seeds N: the bot style over seeds 1-N
    std::vector<std::string> reports;  // --report FILE...: the hub bot's reports, checked alike
    std::vector<BotRun> replays;       // --replay FILE...: seed i replays the prizes of the i-th
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--seeds" && i + 1 < argc) {
            botSeeds = std::max(1, std::atoi(argv[++i]));
        } else if (std::string(argv[i]) == "--days" && i + 1 < argc) {
            botDays = std::atof(argv[++i]);
        } else if (std::string(argv[i]) == "--report") {
            while (i + 1 < argc) reports.push_back(argv[++i]);
        } else if (std::string(argv[i]) == "--replay") {
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                replays.emplace_back();
                if (!ReadBotRun(argv[++i], replays.back())) return 1;
            }
            botOnly = true;
            botSeeds = std::max(1, static_cast<int>(replays.size()));
        } else if (std::string(argv[i]) == "--bot") {
            botOnly = true;
        } else {
            root = argv[i];
        }
    }
    if (!reports.empty()) return AnalyseReports(reports);
    platform::TextResources text(root);
    try {
        KsConfig::Instance().InitData(text, "English");
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "pacing_sim: %s\n", e.what());
        return 1;
    }

    // Gift boxes and offers are random: each style is played with several seeds and the median
    // time of each milestone is shown.
    constexpr int kSeeds = 5;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto report = [&](const char* title, std::vector<Hub>& runs) {
        std::printf("%s\n", title);
        std::vector<double> firstMerge, buys, boosters, maxGold, maxPrice, mostBuys;
        for (auto& h : runs) {
            firstMerge.push_back(h.firstMerge());
            buys.push_back(h.buys());
            boosters.push_back(h.boostersBought());
            maxGold.push_back(h.maxGold());
            maxPrice.push_back(h.maxPrice());
            mostBuys.push_back(h.mostBuysOfOneBall());
        }
        std::printf(
            "  median of %d seeds: first merge after %.0f s, %.0f balls bought, %.0f boosters bought,\n"
            "  highest gold held %.3g, highest ball price seen %.3g, most gold buys of one ball %.0f\n",
            kSeeds, median(firstMerge), median(buys), median(boosters),
            *std::max_element(maxGold.begin(), maxGold.end()),
            *std::max_element(maxPrice.begin(), maxPrice.end()),
            *std::max_element(mostBuys.begin(), mostBuys.end()));
        std::printf("  %-8s %-11s %-11s %-11s %s\n", "ball lv", "play", "(fastest)", "calendar", "player lv");
        for (size_t i = 0; i < runs[0].milestones().size(); ++i) {
            std::vector<double> play, wall, player;
            for (auto& h : runs) {
                const Milestone& m = h.milestones()[i];
                // Not reached counts as never.
                play.push_back(m.playSeconds < 0 ? 1e18 : m.playSeconds);
                wall.push_back(m.wallSeconds < 0 ? 1e18 : m.wallSeconds);
                player.push_back(m.playerLevel);
            }
            auto show = [](double s) { return s >= 1e18 ? std::string("-") : clock(s); };
            std::printf("  %-8d %-11s %-11s %-11s %.0f\n", runs[0].milestones()[i].level,
                        show(median(play)).c_str(), show(*std::min_element(play.begin(), play.end())).c_str(),
                        show(median(wall)).c_str(), median(player));
        }
        std::printf("\n");
    };

    // The hub bot's style: continuous play for 30 days, nothing but buying, merging, selling, boxes,
    // level-up rewards and boosters for their diamonds (no videos, tasks, rains or bonus buttons).
    {
        std::printf("Hub bot style (continuous, %.0f days, seeds 1-%d)\n", botDays, botSeeds);
        std::printf("  %-5s %-6s %-7s %-9s %-9s %-9s %-9s %-9s %-10s %-10s %-8s %s\n", "seed", "buys",
                    "merges", "ball 10", "ball 20", "ball 30", "ball 40", "ball 50", "max step", "lvl-up",
                    "paying", "gold");
        std::printf("  %-5s %-6s %-7s %-9s %-9s %-9s %-9s %-9s %-10s %-10s %-8s %s\n", "", "10 min", "10 min",
                    "", "", "", "", "", "ratio", "share", "to ball", "ok");
        std::vector<Hub> bots;
        for (int seed = 1; seed <= botSeeds; ++seed) {
            bots.emplace_back(static_cast<uint32_t>(seed), BotStyle());
            Hub& h = bots.back();
            h.Session(0, botDays * kDay);
            const StepCheck steps = CheckSteps(h.reachedAll(), h.windfalls());
            double share = 0;
            for (int band = 0; band < 10; ++band) share = std::max(share, h.levelUpShare(band));
            char r[32];
            std::snprintf(r, sizeof r, "%.2f@%d", steps.ratio, steps.at);
            std::printf("  %-5d %-6d %-7d %-9s %-9s %-9s %-9s %-9s %-10s %-10.3f %-8d %s\n", seed,
                        h.buysIn10Minutes(), h.mergesIn10Minutes(), clock(h.reached(10)).c_str(),
                        clock(h.reached(20)).c_str(), clock(h.reached(30)).c_str(),
                        clock(h.reached(40)).c_str(), clock(h.reached(50)).c_str(), r, share,
                        h.lastPayingBall(), h.goldSane() ? "yes" : "NO");
            std::printf("        wheel: %d free spins, profit prizes:", h.spins());
            for (size_t i = 0; i < h.windfalls().size(); ++i)
                std::printf(" %s (%.0f d)", clock(h.windfalls()[i]).c_str(), h.windfallDays()[i]);
            std::printf("%s\n", h.windfalls().empty() ? " none" : "");
            if (!h.windfalls().empty() && seed <= 3) {
                // The same seed without the prizes' gold: the pace a seed without that luck gets.
                Hub plain(static_cast<uint32_t>(seed), BotStyle(false));
                plain.Session(0, botDays * kDay);
                const StepCheck p = CheckSteps(plain.reachedAll(), {});
                std::printf("        without profit prizes: %s %s %s %s %s, max step %.2f@%d\n",
                            clock(plain.reached(10)).c_str(), clock(plain.reached(20)).c_str(),
                            clock(plain.reached(30)).c_str(), clock(plain.reached(40)).c_str(),
                            clock(plain.reached(50)).c_str(), p.ratio, p.at);
            }
            if (static_cast<size_t>(seed) <= replays.size()) {
                // Luck matched: the bot's own prizes at the bot's times, so that what is left
                // between the two is the model's error.
                const BotRun& bot = replays[static_cast<size_t>(seed - 1)];
                Style luck = BotStyle();
                luck.replayPrizes = true;
                luck.prizes = bot.prizes;
                Hub matched(static_cast<uint32_t>(seed), luck);
                matched.Session(0, botDays * kDay);
                const StepCheck m = CheckSteps(matched.reachedAll(), matched.windfalls());
                std::printf("        with the bot's prizes:  %s %s %s %s %s, max step %.2f@%d, first 10 min %d/%d\n",
                            clock(matched.reached(10)).c_str(), clock(matched.reached(20)).c_str(),
                            clock(matched.reached(30)).c_str(), clock(matched.reached(40)).c_str(),
                            clock(matched.reached(50)).c_str(), m.ratio, m.at, matched.buysIn10Minutes(),
                            matched.mergesIn10Minutes());
                std::printf("        the bot:                %s %s %s %s %s, apart:",
                            clock(bot.reached[10]).c_str(), clock(bot.reached[20]).c_str(),
                            clock(bot.reached[30]).c_str(), clock(bot.reached[40]).c_str(),
                            clock(bot.reached[50]).c_str());
                for (int lv : {10, 20, 30, 40, 50}) {
                    const double b = bot.reached[static_cast<size_t>(lv)], x = matched.reached(lv);
                    if (b > 0 && x >= 0) {
                        std::printf(" %.0f %%", 100 * std::abs(x - b) / b);
                    } else {
                        std::printf(" -");
                    }
                }
                std::printf(" (of the bot's time)\n");
            }
        }
        double mostGold = 0;
        int mostBuys = 0;
        for (auto& h : bots)
            mostGold = std::max(mostGold, h.maxGold()), mostBuys = std::max(mostBuys, h.mostBuysOfOneBall());
        std::printf("  highest gold held %.3g, most gold buys of one ball %d\n", mostGold, mostBuys);
        if (botSeeds > 3) {
            // The wheel's luck: how the milestones spread over the seeds, and how many of them lie
            // inside the target windows.
            struct Window {
                int ball;
                double lo, hi;
            };
            const Window windows[] = {{10, 900, 1500}, {20, 3 * 3600.0, 5 * 3600.0}, {30, 16 * 3600.0, 30 * 3600.0},
                                      {40, 3 * kDay, 6 * kDay}, {50, 10 * kDay, 25 * kDay}};
            int lucky = 0;
            for (auto& h : bots) lucky += !h.windfalls().empty() && h.windfalls().front() < h.reached(50);
            std::printf("  over %d seeds (%d drew a profit prize before ball 50): min / median / max, inside the window\n",
                        botSeeds, lucky);
            for (const Window& w : windows) {
                std::vector<double> t;
                int inside = 0;
                for (auto& h : bots) {
                    const double x = h.reached(w.ball) < 0 ? 1e18 : h.reached(w.ball);
                    t.push_back(x);
                    inside += x >= w.lo && x <= w.hi;
                }
                std::sort(t.begin(), t.end());
                std::printf("    ball %d: %s / %s / %s, %d of %d\n", w.ball, clock(t.front()).c_str(),
                            clock(t[t.size() / 2]).c_str(), clock(t.back()).c_str(), inside, botSeeds);
            }
        }
        std::printf("  by bands of five top levels: level-up share of gold, box share of ball worth\n");
        for (size_t i = 0; i < bots.size() && i < 3; ++i) {
            std::printf("  seed %zu:", i + 1);
            for (int band = 0; band < 10; ++band)
                std::printf(" %d-%d: %.2f/%.2f", band * 5 + 1, band * 5 + 5, bots[i].levelUpShare(band),
                            bots[i].boxShare(band));
            std::printf("\n");
        }
        std::printf("  time to each ball level (play seconds), seeds 1-3:\n");
        for (int lv = 2; lv <= 50; ++lv) {
            std::printf("  L%-3d", lv);
            for (auto& h : bots)
                std::printf(" %10.0f p%-2d x%-8.0f", h.reached(lv), h.playerLevelAt(lv), h.expAt(lv));
            std::printf("\n");
        }
        std::printf("\n");
    }
    if (botOnly) return 0;

    // Continuous play: one long session from a new save, for up to 30 days.
    std::vector<Hub> binge;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        binge.emplace_back(static_cast<uint32_t>(seed));
        binge.back().Session(0, 30 * kDay);
    }
    report("Continuous active play (one session from a new save, the player acts once a second)", binge);

    // Daily routine: four half-hour sessions a day (08:00, 12:30, 18:00, 21:30) for up to a year.
    const double starts[] = {8 * 3600, 12.5 * 3600, 18 * 3600, 21.5 * 3600};
    std::vector<Hub> daily;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        daily.emplace_back(static_cast<uint32_t>(100 + seed));
        Hub& h = daily.back();
        for (int day = 0; day < 365 && h.ballLevel() < 50; ++day) {
            for (double s : starts) h.Session(day * kDay + s, 1800);
        }
    }
    report("Daily routine (4 x 30 min a day for up to a year, offline earnings collected at each return)",
           daily);
    return 0;
}
