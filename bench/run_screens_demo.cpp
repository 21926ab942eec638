// run_screens_demo: loads the run scene headless with its real screens and saves screenshots of
// the start screen (a player at level 6 and a new one), the game screen (levels and ENDLESS),
// pause, the revive offer and the finish screen, and frame sequences of a fall and of a win.
//     run_screens_demo [OUT_DIR] [LANGUAGE]   writes OUT_DIR/run_screens_*.png
//                                            (default: run_screens_out, English)
// Frames between the pictures are played without drawing, so the win's long road stays quick.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "framework/entities/Button.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/ui/EventSystem.h"
#include "rewards/RewardsInstaller.h"
#include "run/Character.h"
#include "run/Environment.h"
#include "run/RunBot.h"
#include "run/RunScene.h"
#include "run/RunScreensUi.h"
#include "run/SlopeController.h"
#include "run/popups/CurrencyMission.h"
#include "run/screens/Finish.h"
#include "run/screens/Menu.h"
#include "run/screens/More.h"
#include "run/screens/Pause.h"

using namespace Kestrow::Application;
using State = Controller::State;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSequenceStep = 6;  // frames between the pictures of a sequence

// Draws only the frames that are pictures.
class GatedRenderer : public platform::RenderSystem {
public:
    explicit GatedRenderer(platform::Engine& engine) : gl(std::make_unique<platform::GlRenderer>(engine)) {}
    void render(platform::Engine& engine) override {
        if (drawing) gl->render(engine);
    }
    void onSceneUnloaded() override { gl->onSceneUnloaded(); }
    std::unique_ptr<platform::GlRenderer> gl;
    bool drawing = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR] [LANGUAGE]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "run_screens_out";
    std::string language = argc > 2 ? argv[2] : I18NManager::english;
    std::filesystem::create_directories(out);
    std::filesystem::path data = out / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    Kestrow::Math::SetSeed(11);
    // A player a few levels in, so the endless choice and the hub ball show.
    preferences.setInt(KsData::kKeyLevel, 6);
    preferences.setInt(KsData::kKeyScoreBest, 1840);
    preferences.setInt("ksOldPlayerDealed", 1);  // not a player of an earlier version
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    RewardsInstaller::Install();
    I18NManager::Instance().Load(language);

    platform::Engine engine;
    platform::BulletPhysics::install(engine);
    content::registerContent(engine.resources());
    RegisterRunScene(engine);
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "run_screens_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gated = std::make_unique<GatedRenderer>(engine);
    GatedRenderer* renderer = gated.get();
    engine.setRenderer(std::move(gated));

    Controller::settings().dataFolder = data.string();
    Controller& root = Controller::Instance();
    engine.scenes().load("Application");
    engine.runFrames(12, kFrame);
    platform::Object* scObj = engine.find("SlopeController");
    SlopeController* sc = scObj ? scObj->getComponent<SlopeController>() : nullptr;
    auto* ui = sc ? dynamic_cast<RunScreensUi*>(sc->screens) : nullptr;
    if (!ui) {
        std::fprintf(stderr, "run_screens_demo: the run scene has no controller with real screens\n");
        return 1;
    }
    KsData& counter = *root.counter;

    int shots = 0;
    auto shot = [&](const std::string& name) {
        renderer->drawing = true;
        engine.runFrames(1, kFrame);
        renderer->drawing = false;
        char number[16];
        std::snprintf(number, sizeof number, "%03d", ++shots);
        std::filesystem::path file = out / ("run_screens_" + std::string(number) + "_" + name + ".png");
        if (!renderer->gl->saveScreenshot(file.string()))
            std::fprintf(stderr, "run_screens_demo: %s not written\n", file.c_str());
        platform::Vec3 b = sc->character ? sc->character->transform().position() : platform::Vec3{};
        std::printf("%s  state %s  ball (%.0f, %.0f, %.0f)  score %d\n", file.c_str(), StateName(root.state),
                    b.x, b.y, b.z, root.counter->values.score.current);
    };
    auto run = [&](double seconds) { engine.runFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); };
    // Pictures every few frames until `until` holds (or `limit` pictures were taken).
    auto sequence = [&](const char* name, int limit, auto until) {
        for (int i = 0; i < limit && !until(); ++i) {
            shot(std::string(name) + "_" + std::to_string(i));
            engine.runFrames(kSequenceStep - 1, kFrame);
        }
    };
    auto inState = [&](State s) { return [&root, s] { return root.state == s; }; };
    // The popups a win brings are closed as the bot closes them; the finish screen is left to the
    // pictures.
    RunBot* bot = nullptr;
    auto finishShown = [&] {
        if (bot) bot->buttonWaitFrames = root.state == State::GAMEWIN ? 40 : 1 << 30;
        return root.state == State::FINISH && ui->finish && ui->finish->states.create;
    };

    run(1.5);
    shot("menu");
    // A new player's menu: no hub ball yet, the home button instead.
    counter.values.level = 1;
    ui->menu->OnGameType(0);
    run(0.2);
    shot("menu_level1");
    counter.values.level = 6;
    ui->menu->OnGameType(0);
    if (ui->more) {
        ui->more->Show();
        run(0.8);
        shot("settings");
        ui->more->Hide();
        run(0.5);
    }

    // The run bot steers (the flight off the start needs a finger); the pictures press the buttons.
    bot = AttachRunBot(engine);
    if (!bot) {
        std::fprintf(stderr, "run_screens_demo: no run bot\n");
        return 1;
    }
    bot->buttonWaitFrames = 1 << 30;
    ui->Play();
    run(2.5);
    shot("game");
    ui->ShowNotification(0);  // the new best banner, between the gems and the pause button
    run(0.7);
    shot("new_best");
    run(1.0);
    sc->Pause();
    run(0.7);
    shot("pause");
    sc->Resume();
    if (ui->pause) ui->pause->Hide();
    run(0.5);

    // A fall: out on the plates, the finger drags the ball off the right edge of the track, with a
    // score that earns the revive offer; the offer runs out into the finish screen.
    for (int guard = 0; guard < 60 * 30 && root.state == State::GAME && sc->character &&
                        sc->character->transform().position().z < 400.0f;
         ++guard)
        engine.runFrames(1, kFrame);
    bot->setEnabled(false);
    counter.values.score.current = std::max(counter.values.score.current, 640);
    platform::EventSystem& events = engine.events();
    const platform::Vec2 from{kWidth * 0.5f, kHeight * 0.7f};
    events.pointerDown(0, from);
    for (int i = 1; i <= 20; ++i) {
        events.pointerMove(0, {from.x + kWidth * 0.45f * static_cast<float>(i) / 20.0f, from.y});
        engine.runFrames(1, kFrame);
    }
    events.pointerUp(0, {from.x + kWidth * 0.45f, from.y});
    sequence("fall", 40, inState(State::REVIVE));
    shot("fall_revive");
    run(1.6);
    shot("revive");
    run(5.0);
    shot("finish_fall");

    // A win: the run bot plays the level unseen until the finish gate is near, then pictures
    // follow the win into the finish screen.
    bot->setEnabled(true);
    bot->buttonWaitFrames = 30;  // it takes the revive offers on the way
    bot->menuWaitFrames = 1;
    if (ui->finish) ui->finish->OnRestart();
    platform::Object* missionObj = engine.find("Canvas/RunPopups/CurrencyMission");
    auto* mission = missionObj ? missionObj->getComponent<CurrencyMission>() : nullptr;
    int guard = 0;
    while (!(root.state == State::GAME && sc->character &&
             sc->character->transform().position().z + counter.values.charactorRevivePostionZ >
                 counter.values.levelDistance - 80.0f) &&
           ++guard < 60 * 240) {
        if (root.state == State::FINISH && ui->finish && ui->finish->states.create) ui->finish->OnRestart();
        // A mission the bot's games completed pays out on the way.
        if (mission && mission->states.create && mission->buttons.close &&
            mission->buttons.close->IsInteractable())
            mission->OnClose();
        engine.runFrames(1, kFrame);
    }
    std::printf("win road: %d frames, level distance %.0f, revived %.0f\n", guard,
                counter.values.levelDistance, counter.values.charactorRevivePostionZ);
    bot->buttonWaitFrames = 1 << 30;  // the pictures, not the bot, leave the finish screen
    sequence("win", 60, finishShown);
    run(0.4);
    sequence("finish_win", 6, [] { return false; });
    run(1.5);
    shot("finish_win");

    // ENDLESS: its game screen with the gems and the distance, then its finish.
    bot->setEnabled(false);
    if (ui->finish) ui->finish->OnMore();
    run(1.5);
    ui->menu->OnGameType(1);
    run(0.3);
    shot("menu_endless");
    ui->Play();
    bot->setEnabled(true);
    run(6.0);
    shot("game_endless");
    bot->setEnabled(false);
    counter.values.score.current = std::min(counter.values.score.current, 150);
    root.ChangeState(State::LOSE);
    run(2.0);
    shot("finish_endless");

    engine.setRenderer(nullptr);
    Controller::ResetForTests();
    platform::adServices().network = nullptr;
    return 0;
}
