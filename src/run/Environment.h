#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "run/Entity.h"

namespace platform {
class AudioSource;
class MeshRenderer;
}  // namespace platform

namespace Kestrow::Application {

class UICorlorController;
namespace Entities {
class FinishPlate;
}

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
    // Fog and background colour of themes 0..3: the horizon of each theme's sky (scene-set).
    std::vector<platform::Color> horizons;
    // The sky picture behind the view: "Sky/<theme>", or "Sky/4/<sky colour>" in theme 4.
    platform::MeshRenderer* sky = nullptr;
    UICorlorController* uiColorController = nullptr;
    int musicIndex = 0;
    // Speed streaks emitted per frame at most (scene-set): past a few the screen is a white blur.
    int streaksPerFrame = 3;
    // The main camera's pitch in the run (degrees down), and where it goes for the win moment:
    // back, up the track, so the ball at rest, the confetti and the fireworks are all in view.
    float cameraPitch = 62;
    platform::Vec3 winCameraLocal{0, 4, -19};
    float winCameraPitch = 12;
    double winCameraDelay = 0.35, winCameraTime = 0.9;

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
    // The ball crossed the finish line: the camera moves to watch and the plate celebrates.
    void Celebrate(Entities::FinishPlate* finish);

    // Where a lost run goes: the revive offer while at most two revives were used and the
    // score reached 200, else the finish screen.
    static bool OffersRevive(int resetTime, int score);

private:
    void ResetCamera();
    void SetFieldOfView(float fov);
    void AfterWin();
};

}  // namespace Kestrow::Application
