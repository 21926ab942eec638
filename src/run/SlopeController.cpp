/*
 * Hands the root's state changes and frame updates on to the environment, back presses to the
 * screens, and clearing and recycling to the elements; a missing receiver is skipped. On start it
 * registers itself with the root, and after menuDelay it moves the root to MENU.
 */
#include "run/SlopeController.h"

#include "application/Controller.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/RunScreens.h"
#include "run/RunTasks.h"

namespace Kestrow::Application {

using Root = ::Kestrow::Application::Controller;
using State = Root::State;

// The root's pointer is cleared only if it still names this object, so a controller that has
// registered since then stays registered.
SlopeController::~SlopeController() {
    if (Root::instance && Root::instance->slopeController == this) Root::instance->slopeController = nullptr;
}

void SlopeController::onStart() {
    autocreate = true;
    Kestrow::Controllers::Controller::onStart();
}

void SlopeController::OnStart() {
    Root& root = Root::Instance();
    root.slopeController = this;
    root.mergedController = nullptr;
    adsManager = root.adsManager;
    counter = root.counter;
    // A width to height ratio of 0.5625 gives 0, which matches the width; 0.75 gives 1, which
    // matches the height.
    if (canvasScaler) canvasScaler->matchWidthOrHeight = GetWidth() / GetHeight() > 0.6f ? 1.0f : 0.0f;
    Tweener_Delay::Delay(this, menuDelay);
    // The root is looked up again when the delay ends, as it may be gone by then.
    Tweener_Misc::Finish(this, [] {
        if (Root::instance) Root::instance->ChangeState(State::MENU);
    });
    Sequence({});
}

void SlopeController::OnApplicationPause() {
    // Only a running game is paused; in other states the app's pause changes nothing here.
    if (Root::instance && Root::instance->state == State::GAME) Pause();
}

void SlopeController::OnPause() {
    if (environment) environment->OnPause();
}

bool SlopeController::OnBack() {
    return screens && screens->Back();
}

void SlopeController::OnResume() {
    if (environment) environment->OnResume();
}

void SlopeController::OnLose() {
    if (environment) environment->OnLose();
}

void SlopeController::OnMenu() {
    if (environment) environment->OnMenu();
}

void SlopeController::OnReady() {
    if (environment) environment->OnReady();
}

void SlopeController::OnGame() {
    // Nothing is added while paused, so entering GAME to end a pause doesn't count as another
    // game.
    stats.games += IsPause() ? 0 : 1;
    if (environment) environment->OnGame();
}

void SlopeController::OnFinish() {
    if (environment) environment->OnFinish();
}

void SlopeController::OnRevive() {
    if (environment) environment->OnRevive();
}

void SlopeController::OnWin() {
    if (environment) environment->OnWin();
}

void SlopeController::OnMissionComplete() {
    if (environment) environment->OnMissionComplete();
}

void SlopeController::OnBest() {
    if (environment) environment->OnBest();
}

void SlopeController::Reset() {
    if (elements) elements->Clear();
}

void SlopeController::RecycleAll() {
    if (elements) elements->RecycleAll();
}

void SlopeController::UpdateMenu() {
    if (environment) environment->UpdateMenu();
}

void SlopeController::UpdateGame() {
    if (environment) environment->UpdateGame();
}

// At most one state's update runs per call, and states other than GAME and MENU get none.
void SlopeController::Update() {
    if (pause || !Root::instance) return;
    State s = Root::instance->state;
    if (s == State::GAME) {
        UpdateGame();
    } else if (s == State::MENU) {
        UpdateMenu();
    }
}

}  // namespace Kestrow::Application
