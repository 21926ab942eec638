/*
 * Carries out the work of each run state by passing it on to the ball, generator, control, screens
 * and counters, each skipped when absent. A state handler prepares the scene, the update methods
 * then advance it frame by frame, and the end of a run is routed from OnLose or OnWin through a
 * short delayed callback. That callback moves the root controller to its next state or opens a
 * popup first. Reset is the shared path back to a fresh track, and it also picks the sky, fog and
 * interface colours again. The root controller and its counter are looked up anew at each use,
 * because either may be missing.
 */
#include "run/Environment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Math.h"
#include "framework/Node_Color.h"
#include "framework/Node_Pause.h"
#include "framework/Pool.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/audio/Music.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "run/Character.h"
#include "run/Control.h"
#include "run/Elements.h"
#include "run/Generator.h"
#include "run/RunScreens.h"
#include "run/RunTasks.h"
#include "run/SlopeController.h"
#include "run/UICorlorController.h"
#include "run/entities/FinishPlate.h"

namespace Kestrow::Application {

using State = Controller::State;

namespace {

Controller* root() {
    return Controller::instance;
}

// Null when there is no root controller or it has no counter, so callers test the result before
// use.
KsData* counter() {
    return root() ? root()->counter : nullptr;
}

State prev() {
    return root() ? root()->p : State::NONE;
}

// Does nothing without a root controller.
void change(State s) {
    if (root()) root()->ChangeState(s);
}

}  // namespace

// Both limits are inclusive: resetTime 2 with score 200 gets the offer, while resetTime 3 or score
// 199 does not.
bool Environment::OffersRevive(int resetTime, int score) {
    return resetTime <= 2 && score >= 200;
}

// Puts the track parent back at the origin and the camera at its run position, which is local to
// the camera's own parent.
void Environment::ResetCamera() {
    if (parent) parent->transform().setPosition({});
    if (controller && controller->cameras.main) {
        controller->cameras.main->transform().setLocalPosition({0, 9, -2});
        controller->cameras.main->transform().setLocalEulerAngles({cameraPitch, 0, 0});
    }
}

// Moving and turning are queued as two sequences on the same camera. Each begins with its own
// winCameraDelay, so that the turn waits as long as the move does instead of following it.
void Environment::Celebrate(Entities::FinishPlate* finish) {
    if (Kestrow::Node* cam = controller ? controller->cameras.main : nullptr) {
        Tweener_Delay::Delay(cam, winCameraDelay);
        Tweener_Move::Move(cam, winCameraTime, winCameraLocal.x, winCameraLocal.y, winCameraLocal.z)
            .setEase(platform::Ease::InOutSine);
        cam->Sequence({});
        Tweener_Delay::Delay(cam, winCameraDelay);
        Tweener_Rotate::Rotate(cam, winCameraTime, winCameraPitch, 0, 0).setEase(platform::Ease::InOutSine);
        cam->Sequence({});
    }
    // The plate celebrates even when there is no camera to move.
    if (finish) finish->Celebrate();
}

void Environment::SetFieldOfView(float fov) {
    if (controller && controller->cameraMain) controller->cameraMain->fieldOfView = fov;
}

void Environment::OnMenu() {
    ChangeBgm();
    if (parent) parent->transform().setPosition({});
    if (controller && controller->cameras.parent) controller->cameras.parent->transform().setPosition({});
    // Stopped before ResetCamera, or a win move still under way could go on pulling the camera
    // from the position set there.
    if (controller && controller->cameras.main) controller->cameras.main->StopTweens(false);
    ResetCamera();
    State p = prev();
    // Only these values rebuild the track; coming from any other state keeps what is already laid.
    if (p == State::NONE || p == State::GAME || p == State::FINISH || p == State::MERGED) Reset();
    if (controller && controller->screens) controller->screens->ShowMenu();
    if (controller) {
        if (controller->character) controller->character->OnMenu();
        if (controller->generator) controller->generator->OnMenu();
        if (controller->control) controller->control->OnMenu();
    }
    if (KsData* c = counter()) c->OnMenu();
    SetFieldOfView(70);
    OnReady();
}

void Environment::OnReady() {
    SetFieldOfView(70);
    ResetCamera();
}

void Environment::OnGame() {
    // A paused controller makes this a complete no-op, so no level start is reported either.
    if (!controller || controller->IsPause()) return;
    KsData* c = counter();
    // Endless runs are reported under the fixed number 1001 in place of a level.
    if (c)
        platform::analytics().levelStart(c->gameType == KsData::GameType::ENDLESS ? 1001 : c->values.level);
    // From the menu the track is already in place, since UpdateMenu keeps the generator running
    // there. Any other origin, such as a revive or a restart, needs a fresh one.
    if (prev() != State::MENU) {
        Reset();
        SetFieldOfView(70);
        ResetCamera();
        // The fresh track starts at the origin: the rig must not stay where the ball died, or the
        // generator would fill the whole way back to there in one frame.
        if (controller->cameras.parent) controller->cameras.parent->transform().setPosition({});
    }
    if (controller->screens) controller->screens->ShowGame();
    if (controller->tasks) controller->tasks->OnGame();
    if (controller->character) controller->character->OnGame();
    if (controller->generator) controller->generator->OnGame();
    if (c) c->OnGame();
}

// Counts the death and stops the ball at once, but leaves the choice between revive and finish to
// the delayed callback.
void Environment::OnLose() {
    if (!controller) return;
    controller->stats.deaths += 1;
    if (controller->character) controller->character->OnLose();
    if (KsData* c = counter()) c->OnLose();
    if (controller->control) controller->control->OnLose();
    if (controller->screens) controller->screens->GameOnLose();
    SlopeController* sc = controller;
    Tweener_Delay::Delay(this, 0.1);
    Tweener_Misc::Finish(this, [sc] {
        if (sc->screens) sc->screens->HideGame();
        KsData* c = counter();
        // Evaluated when the callback runs, after the counter's own OnLose, so it sees the values
        // that call left behind.
        bool revive = c && OffersRevive(c->resetTime, c->values.score.current);
        change(revive ? State::REVIVE : State::FINISH);
    });
    Sequence({});
}

// The ball and the control get the same OnLose call as after a lost run; only the counter and the
// screens are told that it was a win.
void Environment::OnWin() {
    if (!controller) return;
    KsData* c = counter();
    controller->stats.wins += 1;
    // Copied before the counter's OnWin runs, so the record is the level as it stood when the run
    // was won.
    if (c && c->gameType == KsData::GameType::NORMAL) controller->stats.wonLevel = c->values.level;
    if (controller->character) controller->character->OnLose();
    if (c) c->OnWin();
    if (controller->control) controller->control->OnLose();
    if (controller->screens) controller->screens->GameOnWin();
    Tweener_Delay::Delay(this, 0.1);
    Tweener_Misc::Finish(this, [this] { AfterWin(); });
    Sequence({});
}

// Takes exactly one way out, in this order: new ball popup, card draw, mission reward, finish
// screen. The controller must be set, which OnWin has checked before queuing this call.
void Environment::AfterWin() {
    RunScreens* screens = controller->screens;
    if (screens) screens->HideGame();
    Controller* r = root();
    KsData* c = counter();
    if (r && r->HasNewGameAddBall()) {
        // Read before AddNewGameAddBall is called, so the call and the popup both work from the
        // same number.
        int lv = r->GetNewGameAddBallLv();
        r->AddNewGameAddBall(lv);
        Environment* self = this;
        // Runs when the popup is closed, possibly much later, so it looks the root controller up
        // again instead of keeping the pointer from above.
        auto close = [self] {
            Controller* rr = root();
            // With a Menu scene the run hands over to it behind a fading background; without one
            // the run ends on its own finish screen.
            if (rr && self->engine().scenes().hasScene("Menu")) {
                rr->PerloadScene("Menu");
                if (self->background) {
                    self->background->Create(true);
                    Tweener_Color::Fade(self->background, 0.2, 1.0f);
                    self->background->Sequence({});
                }
                if (self->controller->screens) self->controller->screens->HideGame();
            } else {
                change(State::FINISH);
            }
        };
        if (screens) {
            screens->ShowUnlock(lv - 1, close);
        } else {
            // Without screens nobody would ever close the popup, so the follow-up runs at once and
            // the state still moves on.
            close();
        }
        return;
    }
    // The level test comes first, so a counter standing at level 1 never gets a card draw.
    if (c && c->values.level > 1 && Math::Probably(30)) {
        if (screens) {
            screens->ShowGacha();
        } else {
            change(State::FINISH);
        }
        return;
    }
    if (screens && screens->MissionComplete()) {
        screens->ShowMissionReward();
        return;
    }
    change(State::FINISH);
}

void Environment::OnRevive() {
    if (controller && controller->screens) controller->screens->ShowRevive();
    if (KsData* c = counter()) c->OnRevive();
}

void Environment::OnFinish() {
    if (!controller) return;
    if (controller->tasks) controller->tasks->OnFinish();
    if (controller->control) controller->control->OnFinish();
    if (KsData* c = counter()) c->OnFinish();
    if (controller->screens) controller->screens->ShowFinish();
}

// Holds the camera, the ball and the pools. OnResume releases the same three, so anything added
// here needs its counterpart there.
void Environment::OnPause() {
    if (!controller) return;
    Node_Pause::Pause(controller->cameras.main);
    Node_Pause::Pause(controller->character);
    if (controller->elements) controller->elements->Pause();
    if (controller->control) controller->control->UpdateGame();
    // The pause screen belongs to a running game; a pause in another state freezes the scene
    // without showing it.
    if (root() && root()->state == State::GAME && controller->screens) controller->screens->ShowPause();
}

void Environment::OnResume() {
    if (!controller) return;
    Node_Pause::Resume(controller->cameras.main);
    Node_Pause::Resume(controller->character);
    if (controller->elements) controller->elements->Resume();
}

void Environment::OnBest() {
    // 0 selects the best score notice and 1, below, the mission notice.
    if (controller && controller->screens) controller->screens->ShowNotification(0);
}

void Environment::OnMissionComplete() {
    if (controller && controller->screens) controller->screens->ShowNotification(1);
}

// Each reset runs UpdateColor again, so in theme 4 the sky can change from run to run.
void Environment::Reset() {
    if (controller) controller->Reset();
    UpdateColor();
    if (uiColorController) uiColorController->UpdateUIColor();
}

void Environment::UpdateColor() {
    KsData* c = counter();
    // Keeps a stored index within the five themes: 7 becomes 4 and -1 becomes 0. Without a counter
    // theme 0 is used.
    const int theme = c ? std::clamp(c->values.colorIndex, 0, 4) : 0;
    // Stays black when horizons has no entry for the theme.
    platform::Color horizon = platform::Color::black();
    if (static_cast<size_t>(theme) < horizons.size()) horizon = horizons[static_cast<size_t>(theme)];
    char texture[16];
    std::snprintf(texture, sizeof texture, "Sky/%d", theme);
    // Theme 4 draws its colour from a list; with an empty list it falls back to the horizon chosen
    // above and the plain Sky/4 picture.
    if (theme == 4 && !colors.empty()) {
        int n = static_cast<int>(colors.size());
        int i = Math::Random(0, n - 1);
        // Avoids the same sky twice running: index 2 after index 2 becomes 3, and the modulo wraps
        // the last index to 0. A list with one colour has to repeat.
        if (i == colorIndex) i = (i + 1) % n;
        colorIndex = i;
        horizon = colors[static_cast<size_t>(i)];
        std::snprintf(texture, sizeof texture, "Sky/4/%d", i);
    }
    // The far track fades into the horizon of the sky behind it.
    if (controller && controller->cameraMain) controller->cameraMain->background = horizon;
    engine().activeScene().renderSettings().fogColor = horizon;
    if (sky) sky->material.texture = texture;
}

void Environment::ChangeBgm() {
    platform::AudioSource* music = audio.menu;
    if (!music) return;
    KsData* c = counter();
    int level = c ? c->values.level : 1;
    // Cycles through four tracks: levels 1 to 4 give 0 to 3, and level 5 gives 0 again. The added
    // 4 keeps the result from going negative, as level 0 gives -1 + 4 = 3.
    int track = ((level - 1) % 4 + 4) % 4;
    char clip[16];
    std::snprintf(clip, sizeof clip, "bgm/bj%d", track);
    // Rewinds even when the right clip is already playing, so each entry to the menu starts the
    // music from its beginning.
    music->time = 0;
    if (music->clip != clip || !music->isPlaying()) {
        music->clip = clip;
        Kestrow::Audio::Music::Play(music, -1, -1);
    }
}

// Only 1 selects endless; any other value means normal.
void Environment::ChangeGameType(int type) {
    if (KsData* c = counter()) c->gameType = type == 1 ? KsData::GameType::ENDLESS : KsData::GameType::NORMAL;
}

// Emits speed streaks in front of the camera, more of them the faster the ball goes. Sideways
// speed does not count.
void Environment::UpdateParticles() {
    if (!controller || !controller->character || !controller->elements) return;
    Character* ball = controller->character;
    Kestrow::Node* cam = controller->cameras.main;
    Kestrow::Pool* pool = controller->elements->characterDecoration2;
    if (!cam || !pool) return;
    platform::Vec3 v = ball->Velocity();
    float s = std::max(std::fabs(v.y), std::fabs(v.z));
    // At 50 or below there are no streaks at all.
    if (s <= 50) return;
    // The count is the speed over 50 rounded up: 60 gives 1.2 and so two streaks, 120 gives 2.4
    // and so three. streaksPerFrame caps it.
    for (int k = 0; static_cast<float>(k) < s / 50 && k < streaksPerFrame; ++k) {
        Kestrow::Node* streak = pool->Create();
        if (!streak) return;
        float theta = Math::Random(0.0f, 360.0f);
        // The unit direction is kept, because both the tilt and the travel of the streak are taken
        // from it.
        float cs = std::cos(theta), sn = std::sin(theta);
        streak->transform().setParent(&cam->transform());
        bool tint = ball->GetBoost() && Math::Probably(20);
        Node_Color::SetColor(streak,
                             tint ? platform::Color{240.0f / 255.0f, 1, 0, 1} : platform::Color::white());
        // A pooled node may still carry tweens from its last use, which would fight the new ones.
        streak->StopTweens(false);
        streak->transform().setLocalScale({2, Math::Random(20.0f, 40.0f), 2});
        Node_Color::SetFade(streak, 0);
        streak->transform().setLocalPosition({0, 0, 50});
        // Lays the long y axis along the direction of travel. For a streak going to the right (cs
        // 1, sn 0) the angle is 0 + 90, which turns y onto x.
        streak->transform().setLocalEulerAngles({0, 0, Math::Atan2(sn, cs) * Math::kRad2Deg + 90});
        // The fade is over after 0.2 + 0.4 = 0.6, well before the separate move of 1.0 ends and
        // gives the node up.
        Tweener_Delay::Delay(streak, 0.2);
        Tweener_Color::Fade(streak, 0.4, 0.8f);
        streak->Sequence({});
        Tweener_Move::MoveBy(streak, 1.0, 50 * cs, 50 * sn, -50);
        Tweener_Misc::Finish(streak, [streak] { streak->Destroy(true); });
        streak->Sequence({});
    }
}

void Environment::UpdateMenu() {
    if (!controller) return;
    if (controller->character) controller->character->UpdateMenu();
    if (controller->generator) controller->generator->UpdateMenu();
}

// The ball moves first, so the generator, the distance count and the streaks all work with its
// position from this frame.
void Environment::UpdateGame() {
    if (!controller) return;
    if (controller->character) controller->character->UpdateGame();
    if (controller->generator) controller->generator->UpdateGame();
    if (controller->control) controller->control->UpdateGame();
    if (KsData* c = counter()) {
        c->UpdateGame();
        // The stored offset is added to the ball's z, as a track starts again from the origin: z
        // 30 with an offset of 500 counts as 530.
        if (controller->character)
            c->OnDistance(controller->character->transform().position().z +
                          c->values.charactorRevivePostionZ);
    }
    UpdateParticles();
}

}  // namespace Kestrow::Application
