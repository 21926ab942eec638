#pragma once

#include "framework/Node.h"

namespace Kestrow::Application {

class Mission;

// The run's hold on the mission chain. The mission itself is the daily-task logic's current one
// (Controller::taskBiz), which the run's task reports already feed: the On* forwards here are for
// a scene that reports to this node instead; feeding both would count every event twice.
class ConMissions : public Node {
public:
    static constexpr const char* kKeySkipped = "missions.skipped";

    int skipped = 0;

    static ConMissions* build(platform::Object* parent);

    // The current mission; null without the daily-task logic.
    Mission* mission() const;

    void OnStart() override;
    void OnGame();
    void OnCurrency(int value);
    void OnScore(int value);
    void OnJump(int value);
    void OnBoost(int value);
    void OnFinish();
    // Moves on to the next mission and stores where the chain stands.
    void NextMission();
    void SkipMission();
    void Save();
    // Missions done by playing (skipped ones not counted); the store's unlock rule reads it.
    int GetCompleteMissions() const;

private:
    static bool inGame();
};

}  // namespace Kestrow::Application
