/*
 * Holds the root of the game: one object that outlives scene changes, owns the player's record and
 * counters, and keeps the current state. The first Instance() call builds it, loads the data and
 * hooks it to the engine's pause and focus events; later calls return the same root. State changes
 * come in through ChangeState and go out to the hub or the run controller, whichever is loaded.
 * The rest of the code works on the loaded record and counters: gift balls for the hub, the
 * one-time payment to old players, and saving on pause.
 */
#include "application/Controller.h"

#include <memory>

#include "application/HubSceneController.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "application/NotificationManager.h"
#include "application/PersistData.h"
#include "application/RunSceneController.h"
#include "application/SaveScheduler.h"
#include "application/misc/KsDailyTask.h"
#include "framework/BackPress.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

using Misc::KsConfig;

namespace {
// The root owns these for the life of the application.
struct Owned {
    std::unique_ptr<PersistData> dao;
    std::unique_ptr<KsData> counter;
};
// Built on first use and destroyed after main returns, so the raw dao and counter pointers of the
// root stay valid while main's engine takes the root down.
Owned& owned() {
    static Owned o;
    return o;
}
// Set once the old-player question is settled, whether diamonds were paid or there was nothing to
// pay for.
constexpr const char* kOldPlayerKey = "ksOldPlayerDealed";
}  // namespace

Controller* Controller::instance = nullptr;

// Fill in the data folder, the read-only flag and the make and init callbacks before the first
// Instance() call: initData reads them during that call.
Controller::Settings& Controller::settings() {
    static Settings s;
    return s;
}

Controller& Controller::Instance() {
    if (instance) return *instance;
    platform::Engine* engine = platform::Engine::current();
    if (!engine) {
        LOG_ERROR("the root controller needs a running engine");
        std::abort();
    }
    platform::Object* root = engine->createObject("MainController");
    root->setPersistent();
    {
        // Instantiation (and with it OnStart) waits until the data is in place.
        platform::Engine::Batch batch(*engine);
        // Set before initData, so that an Instance() call made while the data loads gets this root
        // instead of creating a second one.
        instance = &root->addComponent<Controller>();
        root->addComponent<NotificationManager>();
        root->addComponent<SaveScheduler>();
        // Must come before initData, which hands adsManager to initAds.
        if (settings().attachAds) instance->adsManager = settings().attachAds(*root);
        instance->initData();
    }
    Controller* self = instance;
    // The comparison comes first so that self is not touched once another root, or none, has taken
    // its place.
    self->pauseListener_ = engine->addPauseListener([self](bool paused) {
        if (instance == self) self->OnApplicationPause(paused);
    });
    self->focusListener_ = engine->addFocusListener([self](bool focused) {
        if (instance == self) self->OnApplicationFocus(focused);
    });
    instance->Create(true);
    return *instance;
}

// Clearing instance first turns the old root's listeners into no-ops. The old component is not
// destroyed here, and its dao and counter must not be used afterwards.
void Controller::ResetForTests() {
    instance = nullptr;
    owned().dao.reset();
    owned().counter.reset();
}

Controller::~Controller() {
    // A root that dies after a newer one was made must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void Controller::initData() {
    // Task progress lives in the preference store; table names follow the chosen translation.
    Misc::KsDailyTask::Store& store = Misc::KsDailyTask::store();
    store.getInt = [](const std::string& key, int fallback) { return Storage::GetInt(key, fallback); };
    store.setInt = [](const std::string& key, int value) { Storage::SetInt(key, value); };
    store.save = [] { Storage::Save(); };
    // A prefix test: any language name starting with "Chinese" becomes plain "Chinese", the others
    // pass unchanged.
    KsConfig::DeviceLanguage() = [] {
        const std::string& language = I18NManager::Instance().Language();
        return language.rfind("Chinese", 0) == 0 ? std::string("Chinese") : language;
    };
    // Needs the language hook above, since the table names depend on it.
    KsConfig::Instance().InitData();
    owned().counter = std::make_unique<KsData>();
    counter = owned().counter.get();
    counter->SetUpReset();
    counter->values.colorIndex = 0;
    PersistData::Hooks hooks;
    hooks.now = [] { return Times::Now(); };
    hooks.random = [](int min, int max) { return Math::Random(min, max); };
    hooks.ballCount = [] { return static_cast<int>(KsConfig::Instance().ballLst.size()); };
    // Gives null for an index outside the list. The pointer leads into ballLst itself, so it holds
    // only as long as that list is not rebuilt.
    hooks.ballAt = [](int i) -> Misc::KsBall* {
        auto& balls = KsConfig::Instance().ballLst;
        return i >= 0 && i < static_cast<int>(balls.size()) ? &balls[static_cast<size_t>(i)] : nullptr;
    };
    // Without a current engine the frame number is -1.
    hooks.frame = []() -> long long {
        platform::Engine* e = platform::Engine::current();
        return e ? e->time().frameCount : -1;
    };
    owned().dao = std::make_unique<PersistData>(settings().dataFolder, std::move(hooks));
    dao = owned().dao.get();
    // Set before Load, so that loading already runs under the read-only rule.
    if (settings().readOnly) dao->SetReadOnly(true, "the data folder is in use by another copy of the game");
    dao->Load();
    // The ads, task and gacha parts start after Load and so find the record in place. Each
    // callback is optional; a part that was not made is not initialised.
    if (adsManager && settings().initAds) settings().initAds(*adsManager);
    if (settings().makeTaskBiz) taskBiz = settings().makeTaskBiz(*this);
    if (taskBiz && settings().initTaskBiz) settings().initTaskBiz(*taskBiz);
    if (settings().makeGachaBiz) gachaBiz = settings().makeGachaBiz(*this);
    if (gachaBiz && settings().initGachaBiz) settings().initGachaBiz(*gachaBiz);
}

void Controller::OnStart() {}

// Offers the key to the ad overlay, then the BackPress listeners, the hub and the run, and stops
// at the first that takes it. False means nobody did, and main's back handler then closes the
// window.
bool Controller::Back() {
    if (platform::AdNetwork* network = platform::adServices().network; network && network->back())
        return true;
    if (BackPress::Offer(engine())) return true;
    if (mergedController && mergedController->OnBack()) return true;
    return slopeController && slopeController->OnBack();
}

// Asking for NONE means going back to the state before. From MENU, STORE sets p to MENU; NONE then
// returns to MENU and leaves p at STORE, so a second NONE opens STORE again. Asking for the
// current state does nothing: no handler runs and stateChanges stays.
void Controller::ChangeState(State newState, int parameter) {
    if (newState == State::NONE) newState = p;
    if (newState == state) return;
    // Both are written before the handler runs, so a handler sees the new state and may itself
    // change it.
    p = state;
    state = newState;
    ++stateChanges;
    switch (newState) {
        case State::LOSE:
            OnLose(parameter);
            break;
        case State::MENU:
            OnMenu(parameter);
            break;
        case State::READY:
            OnReady(parameter);
            break;
        case State::GAME:
            OnGame(parameter);
            break;
        case State::FINISH:
            OnFinish(parameter);
            break;
        case State::REVIVE:
            OnRevive(parameter);
            break;
        case State::STORE:
            OnStore(parameter);
            break;
        case State::SKIN:
            OnSkin(parameter);
            break;
        case State::GAMEWIN:
            OnWin(parameter);
            break;
        case State::MERGED:
            OnMergedLayer(parameter);
            break;
        // Reached when NONE is asked for while p is NONE too.
        case State::NONE:
            break;
    }
}

// A state whose scene is not loaded has no one to enter it; the state is kept and nothing runs.
void Controller::OnLose(int) {
    if (slopeController) slopeController->OnLose();
}
void Controller::OnMenu(int) {
    if (slopeController) slopeController->OnMenu();
}
void Controller::OnReady(int) {
    if (slopeController) slopeController->OnReady();
}
void Controller::OnGame(int) {
    if (slopeController) slopeController->OnGame();
}
void Controller::OnFinish(int) {
    if (slopeController) slopeController->OnFinish();
}
void Controller::OnRevive(int) {
    if (slopeController) slopeController->OnRevive();
}
void Controller::OnWin(int) {
    if (slopeController) slopeController->OnWin();
}
void Controller::OnStore(int) {
    if (mergedController) mergedController->OnStore();
}
void Controller::OnSkin(int) {
    if (mergedController) mergedController->OnSkin();
}
void Controller::OnMergedLayer(int) {
    if (mergedController) mergedController->OnMergedLayer();
}
void Controller::OnWheel(int) {
    if (mergedController) mergedController->OnWheel();
}
void Controller::OnMore(int) {}

void Controller::LoadScene(std::string_view name) {
    engine().scenes().load(name);
}

// Unlike LoadScene, this hides the ads and resets the colour index before the load, which runs in
// the background.
void Controller::PerloadScene(std::string_view name) {
    if (adsManager && settings().hideAds) settings().hideAds(*adsManager);
    counter->values.colorIndex = 0;
    engine().scenes().loadAsync(name);
}

void Controller::OnMissionComplete() {
    if (slopeController) slopeController->OnMissionComplete();
}

void Controller::OnBest() {
    if (slopeController) slopeController->OnBest();
}

// Tells whether the hub can be offered a gift ball: counter level 5 or more, and the notify time
// reached. With no merges yet the answer is yes without a look at the slots; otherwise one of the
// first n open slots must hold 0. With slots 3, 0, 5, n = 2 gives true and n = 1 false.
bool Controller::HasNewGameAddBall() {
    if (counter->values.level < 5) return false;
    GameDataModel& data = dao->GameData;
    if (data.nextMergedUiNotify > static_cast<float>(Times::Now())) return false;
    if (data.mergedCount == 0) return true;
    int n = KsConfig::CalOpenPlaneCount(data.playerLevel);
    if (n < 1) return false;
    for (int i = 0; i < n && i < static_cast<int>(data.plantLvs.size()); ++i) {
        if (data.plantLvs[static_cast<size_t>(i)] == 0) return true;
    }
    return false;
}

// Two levels below the record's level, but at least 1: 10 gives 8, 3 gives 1. Level 1 gives 2, and
// from 30 up the result is 1.
int Controller::GetNewGameAddBallLv() {
    int top = dao->GameData.level;
    if (top == 1) return 2;
    if (top >= 30) return 1;
    return top - 2 < 1 ? 1 : top - 2;
}

// Fills the first empty open slot. A level outside 0 to 49, or a full board, changes nothing and
// is not reported. The record is not saved here.
void Controller::AddNewGameAddBall(int lv) {
    if (lv < 0 || lv > 49) return;
    GameDataModel& data = dao->GameData;
    int n = KsConfig::CalOpenPlaneCount(data.playerLevel);
    if (n < 1) return;
    for (int i = 0; i < n && i < static_cast<int>(data.plantLvs.size()); ++i) {
        if (data.plantLvs[static_cast<size_t>(i)] == 0) {
            data.plantLvs[static_cast<size_t>(i)] = lv;
            return;
        }
    }
}

// Not a pure question: a player without progress gets the flag stored at once, so that progress
// made later does not count as old.
bool Controller::IsOldPlayer() {
    if (Storage::GetBool(kOldPlayerKey)) return false;
    if (counter->values.level > 1 || counter->values.currency > 0) return true;
    Storage::SetBool(kOldPlayerKey, true);
    Storage::Save();
    return false;
}

// Currency 250 at level 4 gives 250 + 400 + 1000 = 1650.
int Controller::GetOldPlayerMoney() {
    return counter->values.currency + counter->values.level * 100 + 1000;
}

void Controller::DealOldPlayer() {
    if (Storage::GetBool(kOldPlayerKey)) return;
    // Stored before the payment, so a repeated call returns above and cannot pay twice.
    Storage::SetBool(kOldPlayerKey, true);
    Storage::Save();
    if (counter->values.currency > 0 || counter->values.level > 1) {
        dao->AddDiamond(GetOldPlayerMoney());
        dao->Save();
    }
}

void Controller::AddRankReward(int type) {
    if (type == 1) AddRankFirstPrize();
}

void Controller::AddRankFirstPrize() {
    counter->AddRankFirstPrize();
}

void Controller::StartAutoPop() {
    if (counter->CanAutoShowRankNotify()) counter->ShowRankNotify();
}

void Controller::OnApplicationPause() {
    if (state == State::GAME) Pause();
}

// A resume changes nothing here; gamePaused is cleared when focus returns.
void Controller::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus && !gamePaused) gamePaused = true;
    // Whatever the scene: the gems of a run and the hub's last seconds are kept when the game
    // goes to the background or ends.
    if (pauseStatus) {
        // Skipped until hasLoad is set, so an early pause does not flush a record that has not
        // been loaded.
        if (dao && dao->hasLoad) dao->Flush();
        Storage::Flush();
    }
}

void Controller::OnApplicationFocus(bool focusStatus) {
    if (focusStatus && gamePaused) gamePaused = false;
}

// With no default case, a compiler can warn when a new state lacks a name; a value outside the
// enum gives "?".
const char* StateName(Controller::State s) {
    switch (s) {
        case Controller::State::NONE:
            return "NONE";
        case Controller::State::LOSE:
            return "LOSE";
        case Controller::State::MENU:
            return "MENU";
        case Controller::State::READY:
            return "READY";
        case Controller::State::GAME:
            return "GAME";
        case Controller::State::FINISH:
            return "FINISH";
        case Controller::State::REVIVE:
            return "REVIVE";
        case Controller::State::STORE:
            return "STORE";
        case Controller::State::SKIN:
            return "SKIN";
        case Controller::State::GAMEWIN:
            return "GAMEWIN";
        case Controller::State::MERGED:
            return "MERGED";
    }
    return "?";
}

}  // namespace Kestrow::Application
