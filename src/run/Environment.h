#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "run/Entity.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Application {

class UICorlorController;

// Does the work of each run state: resets the track and theme, shows the screens, starts and
// ends the ball, drives the per-frame updates and routes the end of a run.
class Environment : public Entity {
public:
    struct Audio {
        platform::AudioSource* menu = nullptr;  // the music
    };
    struct Scheme {
        float hue = 0, saturation = 0, value = 0;
    };
    struct Index {
        int selectBall = 0, selectPlate = 0, ball = 0, plate = 0;
    };

    Kestrow::Node* background = nullptr;
    Kestrow::Node* foreground = nullptr;
    Kestrow::Node* control = nullptr;
    Kestrow::Node* parent = nullptr;  // every track piece hangs here
    Audio audio;
    Scheme schemeBackground, schemeElements;
    Index index;
    std::vector<platform::Color> colors;  // sky colours of theme 4
    int colorIndex = 0;
    UICorlorController* uiColorController = nullptr;
    int musicIndex = 0;
    // Speed streaks emitted per frame at most (scene-set): past a few the screen is a white blur.
    int streaksPerFrame = 3;

    virtual void OnMenu();
    virtual void OnReady();
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnRevive();
    virtual void OnMore() {}
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnLose();
    virtual void OnWin();
    virtual void OnBest();
    virtual void OnMissionComplete();
    virtual void Reset();
    virtual void UpdateParticles();
    virtual void UpdateMenu();
    virtual void UpdateGame();
    void ChangeGameType(int type);
    void ChangeBgm();
    void UpdateColor();

    // Where a lost run goes: the revive offer while at most two revives were used and the
    // score reached 200, else the finish screen.
    static bool OffersRevive(int resetTime, int score);

private:
    void ResetCamera();
    void SetFieldOfView(float fov);
    void AfterWin();
};

}  // namespace Kestrow::Application
