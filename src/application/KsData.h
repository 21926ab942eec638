#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Kestrow::Application {

// The rolling run's counters: scores, the level being played with its attempts and revives,
// the level's track length, endless tickets, the colour theme and the rank and rate prompts.
// Stored counters live in the preference store under "values.*" and "ks.rank.*".
class KsData {
public:
    enum class GameType : int32_t { NORMAL = 0, ENDLESS = 1 };

    struct Score {
        int current = 0;
        int best = 0;
        int endlessBest = 0;
        bool update = false;
    };

    struct Values {
        Score score;
        int currency = 0;
        int ticket = 0;
        int nextTickTime = 0;
        int level = 1;
        int levelTryCount = 0;
        int levelReviveCount = 0;
        float charactorRevivePostionZ = 0.0f;
        float levelDistance = 0.0f;
        int colorIndex = 0;
        bool hasRate = false;
        int rateTipCount = 0;
        int rankNotifyTime = 0;
        int nextRankManualTime = 0;
        int rankWiner = 0;
        int rankEndTime = 0;
    };

    // Analytics events of the counters ("level complete", "level fail", ...); set by the ads side.
    using AnalyticsHook = std::function<void(const std::string& event, int value, int extra)>;
    static AnalyticsHook& analytics();

    static constexpr int ENDLESS_UNLOCK_LV = 5;
    static constexpr int kRankEndTime = 1574640000;  // 2019-11-25 00:00:00

    GameType gameType = GameType::NORMAL;
    Values values;
    int resetTime = 0;
    bool isGameWin = false;

    virtual ~KsData() = default;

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
    void OnGameCurrency(int v);
    void OnCurrency(int v);
    virtual void UpdateData() {}
    void addCharactorReviveDistance(float dis);
    bool CanAutoShowRankNotify();
    void ShowRankNotify();
    void ShowRankNotifyManual();
    void AddRankFirstPrize();
    bool AutoShowRate();
    void OnHome();
    void BuyTicket();
    void UseTicket();

private:
    void send(const char* event, int value, int extra);
};

}  // namespace Kestrow::Application
