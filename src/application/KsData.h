#pragma once

#include <functional>

namespace Kestrow::Application {

// The counters of the rolling run, one preference key per value: scores, level, attempts and
// revives, track length, endless tickets, colour theme and the rank notice timers. Owned by the
// root controller (Controller::instance->counter). Main thread only.
class KsData {
public:
    // Stored as ints; values only ever appended.
    enum class GameType : int { NORMAL = 0, ENDLESS = 1 };

    struct Score {
        int current = 0;      // score of the attempt
        int best = 0;         // best score of normal games
        int endlessBest = 0;  // best score of endless games
        bool update = false;  // a new best was reached in this attempt
        int startBest = 0;    // the best of the game type when the attempt started
    };

    struct Values {
        Score score;
        int currency = 0;  // gems of an earlier version: read, never written
        int ticket = 0;
        int nextTickTime = 0;  // Times seconds of the next ticket refill
        int level = 1;
        int levelTryCount = 0;
        int levelReviveCount = 0;
        float charactorRevivePostionZ = 0.0f;  // track distance covered before the last revive
        // The attempt so far, revives included: gems picked up and track distance covered.
        int gems = 0;
        float distance = 0.0f;
        int endlessBestDistance = 0;  // whole metres: how far the longest endless game went
        float levelDistance = 0.0f;
        int colorIndex = 0;  // 0 ... 4
        bool hasRate = false;
        int rateTipCount = 0;
        int rankNotifyTime = 0;
        int nextRankManualTime = 0;
        int rankWiner = 0;
        int rankEndTime = 0;
    };

    // Until the daily tasks exist the root sets this to taskBiz->OnScore.
    struct Hooks {
        std::function<void(int)> taskScore;
    };

    static constexpr const char* kKeyScoreBest = "values.score.best";
    static constexpr const char* kKeyScoreEndlessBest = "values.score.endlessBest";
    static constexpr const char* kKeyEndlessBestDistance = "values.distance.endlessBest";
    static constexpr const char* kKeyCurrency = "values.currency";
    static constexpr const char* kKeyTicket = "values.ticket";
    static constexpr const char* kKeyNextTickTime = "values.nextTickTime";
    static constexpr const char* kKeyLevel = "values.level";
    static constexpr const char* kKeyLevelTryCount = "values.levelTryCount";
    static constexpr const char* kKeyLevelReviveCount = "values.levelReviveCount";
    static constexpr const char* kKeyRankNotifyTime = "ks.rank.notifyTime";
    static constexpr const char* kKeyNextRankManualTime = "ks.rank.nextRankManualTime";
    static constexpr const char* kKeyRankWiner = "ks.rank.winer";
    static constexpr const char* kKeyRateShowDay = "rateShow.day";

    static constexpr int ENDLESS_UNLOCK_LV = 5;
    // 2019-11-25 00:00:00: the rank contest is over after it.
    static constexpr int kRankEndTime = 1574640000;
    static constexpr float kEndlessDistance = 90000000.0f;
    static constexpr int kDiamondsPerGem = 2;

    virtual ~KsData() = default;

    Hooks hooks;
    GameType gameType = GameType::NORMAL;
    Values values;
    int resetTime = 0;  // revives in the current attempt
    bool isGameWin = false;

    // State entries, called by the run's environment.
    virtual void OnMenu();
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnRevive();
    virtual void OnLose();
    virtual void OnWin();
    virtual void UpdateGame();

    void SetUpReset();
    void Load();
    void Reset();
    void Save();
    void OnScore(int v);
    void OnBest();
    // Gems picked up in a run: counted for the attempt and credited as diamonds.
    void OnGameCurrency(int v);
    // The run's ball reached `distance` along the track, revives included; in ENDLESS it may be
    // a new longest way.
    void OnDistance(float distance);
    void OnCurrency(int v);
    virtual void UpdateData() {}
    void addCharactorReviveDistance(float dis);
    bool CanAutoShowRankNotify() const;
    void ShowRankNotify();
    void ShowRankNotifyManual();
    void AddRankFirstPrize();
    bool AutoShowRate();
    void OnHome();
    void BuyTicket();
    void UseTicket();

    // Track length of a normal level: (sqrt(level) - 1) * 400 + 1200, in single precision.
    static float LevelDistance(int level);
};

}  // namespace Kestrow::Application
