/*
 * Relays run events to the current daily-task mission and stores the player's progress through the
 * missions. The mission is looked up through the Controller on each event and not cached, so a
 * move to the next one takes effect at once. Finishing or skipping a mission goes through
 * NextMission, which advances the task logic before saving.
 */
#include "run/popups/ConMissions.h"

#include "application/Controller.h"
#include "framework/Storage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"

namespace Kestrow::Application {

ConMissions* ConMissions::build(platform::Object* parent) {
    platform::Object* o = parent->engine().createObject("ConMissions", parent);
    auto& node = o->addComponent<ConMissions>();
    node.autocreate = true;
    return &node;
}

// Null while the Controller or its taskBiz is absent, so callers must check the result.
Mission* ConMissions::mission() const {
    Controller* root = Controller::instance;
    return root && root->taskBiz ? root->taskBiz->GetCurrentMission() : nullptr;
}

bool ConMissions::inGame() {
    return Controller::instance && Controller::instance->state == Controller::State::GAME;
}

void ConMissions::OnStart() {
    skipped = Storage::GetInt(kKeySkipped);
    if (skipped < 0) {
        LOG_WARN("missions: stored skip count %d is negative, read as 0", skipped);
        skipped = 0;
    }
}

void ConMissions::OnGame() {
    if (Mission* m = mission()) m->OnGame();
}

void ConMissions::OnCurrency(int value) {
    if (Mission* m = mission(); m && inGame()) m->OnCurrency(value);
}

void ConMissions::OnScore(int value) {
    if (Mission* m = mission(); m && inGame()) m->OnScore(value);
}

void ConMissions::OnJump(int value) {
    if (Mission* m = mission(); m && inGame()) m->OnJump(value);
}

void ConMissions::OnBoost(int value) {
    if (Mission* m = mission(); m && inGame()) m->OnBoost(value);
}

void ConMissions::OnFinish() {
    Mission* m = mission();
    if (!m) return;
    m->OnFinish();
    // The state is read after the mission has handled the finish, since that call may complete it.
    if (m->state == Mission::State::COMPLETE) NextMission();
}

void ConMissions::NextMission() {
    Controller* root = Controller::instance;
    if (!root || !root->taskBiz) {
        LOG_ERROR("missions: no daily-task logic to move on with");
        return;
    }
    root->taskBiz->NextMission();
    Save();
}

void ConMissions::SkipMission() {
    // Raised before NextMission, whose Save writes the new count.
    skipped += 1;
    NextMission();
}

void ConMissions::Save() {
    // The stored index is one below GetIndex(): 5 is written as 4.
    if (Mission* m = mission()) Storage::SetInt(Mission::kKeyIndex, m->GetIndex() - 1);
    Storage::SetInt(kKeySkipped, skipped);
    Storage::Save();
}

int ConMissions::GetCompleteMissions() const {
    Mission* m = mission();
    // With GetIndex() at 5 and one skip, 5 - 1 - 1 gives 3 completed.
    return m ? m->GetIndex() - skipped - 1 : 0;
}

}  // namespace Kestrow::Application
