// run_popups_demo: builds the run scene's popups with the UI kit over a stand-in finish screen,
// opens each one and saves headless screenshots of it.
//     run_popups_demo [OUT_DIR] [LANGUAGE]   writes OUT_DIR/run_popups_*.png
//                                            (default: run_popups_out, English)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiFactory.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Camera.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "rewards/RewardsInstaller.h"
#include "run/popups/CurrencyMission.h"
#include "run/popups/CurrencyPresent.h"
#include "run/popups/GachaCard.h"
#include "run/popups/GachaPop.h"
#include "run/popups/PresentButton.h"
#include "run/popups/RankPop.h"
#include "run/popups/RankPrize.h"
#include "run/popups/RunPopups.h"
#include "run/popups/UnlockIndex.h"
#include "run/popups/UnlockRandom.h"
#include "run/popups/UpdataInfoPop.h"

using namespace Kestrow;
using namespace Kestrow::Application;
using namespace Kestrow::Application::Ui;
using platform::Object;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

// The scene is built inside a callback that returns nothing, so buildScene leaves the popups and
// the present button here for main. Both are null until the scene has loaded.
RunPopups* gPopups = nullptr;
PresentButton* gPresent = nullptr;

void buildScene(platform::Engine& e) {
    Object* cam = e.createObject("Camera");
    cam->addComponent<platform::Camera>().background = platform::Color::hex(0x2D2A5A);
    Object* canvas = UiFactory::MakeCanvas(e, "Canvas");
    // A stand-in for the finish screen the popups open over.
    UiFactory::MakePanel(
        canvas, {"Sky", "", platform::Color::hex(0x5B4FB0), false, {{0.5f, 0.5f}, {}, {1400, 2400}}});
    UiFactory::MakePanel(
        canvas, {"Track", "", platform::Color::hex(0x7CD6F2), false, {{0.5f, 0.0f}, {0, 300}, {1400, 600}}});
    UiFactory::MakeLabel(canvas, {.name = "Level",
                                  .text = "LEVEL 7",
                                  .size = TextSize::Title,
                                  .color = UiStyle::white,
                                  .place = {{0.5f, 1.0f}, {0, -260}, {800, 120}}});
    UiFactory::MakeButton(
        canvas,
        {.name = "Next", .text = "NEXT", .icon = "UI/play", .place = {{0.5f, 0.0f}, {0, 420}, {520, 160}}});
    // The finish screen's present button sits under the popups.
    Object* screen = UiFactory::MakeRect(canvas, "Finish", {{0.5f, 0.5f}, {}, {1080, 1920}});
    // The order matters twice. The popups must exist first because they make the present button,
    // yet the button's parent was added to the canvas before them, which keeps the button beneath
    // the popups although it is created last.
    gPopups = BuildRunPopups(e, canvas, nullptr);
    gPresent = gPopups->MakePresentButton(screen, {{0.5f, 0.0f}, {-380, 620}, {190, 190}});
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR] [LANGUAGE]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "run_popups_out";
    std::string language = argc > 2 ? argv[2] : I18NManager::english;
    std::filesystem::create_directories(out);
    std::filesystem::path data = out / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    // A fixed start time keeps the time-driven popups the same on every run. The present further
    // down is made due by advancing this clock, not by playing out the wait.
    clock.setLocalNow(1773144000);
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    Math::SetSeed(11);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    RewardsInstaller::Install();
    // The language is loaded before the scene is registered and built, so it is in place when the
    // popups are made.
    I18NManager::Instance().Load(language);

    platform::Engine engine;
    content::registerContent(engine.resources());
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "run_popups_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    platform::GlRenderer* renderer = gl.get();
    engine.setRenderer(std::move(gl));

    Controller::settings().dataFolder = data.string();
    Controller& root = Controller::Instance();
    // These values are set in memory once the Controller exists and before the scene is built;
    // level 7 agrees with the fixed LEVEL 7 label of the backdrop.
    root.dao->GameData.diamond = 385;
    root.counter->values.level = 7;

    // Registering only stores the builder under a name. The load and the three frames after it
    // come before the first use of gPopups.
    engine.scenes().registerScene("RunPopupsDemo",
                                  [](platform::Engine& e, platform::Scene&) { buildScene(e); });
    engine.scenes().load("RunPopupsDemo");
    engine.runFrames(3, kFrame);

    int shots = 0;
    // Pictures are numbered in the order they are taken, so a step added in the middle renames all
    // the later files. A save that fails is reported and the demo goes on.
    auto shot = [&](const char* name) {
        std::filesystem::path file = out / ("run_popups_" + std::to_string(++shots) + "_" + name + ".png");
        if (!renderer->saveScreenshot(file.string()))
            std::fprintf(stderr, "run_popups_demo: %s not written\n", file.c_str());
        std::printf("%s\n", file.c_str());
    };
    // Adding 0.5 rounds to the nearest frame. As a float, kFrame is slightly more than 1/60, so
    // 0.6 seconds comes to about 35.999998 frames; the cast alone would give 35, with the rounding
    // it gives 36.
    auto run = [&](double seconds) { engine.runFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); };
    // The second of frames after Hide gives the popup time to leave before the next one opens.
    auto close = [&](Kestrow::Popups::Popup* p) {
        p->Hide();
        run(1.0);
    };

    // The card draw: face up, dealt, a won prize, the second pick.
    root.state = Controller::State::GAMEWIN;
    // The state was assigned directly, without ChangeState. The two pictures are taken 0.6 and 2.8
    // seconds after the popup opens.
    gPopups->ShowGacha();
    run(0.6);
    shot("gacha_face_up");
    run(2.2);
    shot("gacha_pick");
    // Cards are clicked through their own component, so no pointer events or screen positions are
    // involved.
    gPopups->gachaPop->card2->Click();
    run(1.6);
    shot("gacha_prize");
    // This first close does not end the draw: it leads to the reveal and then to a second pick, so
    // card3 is clicked 2.5 seconds later. The close after that one finishes the draw.
    gPopups->gachaPop->OnClosePop();
    run(0.7);
    shot("gacha_reveal");
    run(1.8);
    gPopups->gachaPop->card3->Click();
    run(1.6);
    shot("gacha_second_prize");
    gPopups->gachaPop->OnClosePop();
    run(1.0);

    // The mission reward.
    if (Mission* m = root.taskBiz->GetCurrentMission()) {
        // Progress is set to only half the goal; the mission counts as complete because the state
        // is changed by hand on the next line. With no current mission both steps are skipped and
        // the reward popup is still asked for.
        m->values.current = m->values.complete / 2;
        m->ChangeState(Mission::State::COMPLETE);
    }
    gPopups->ShowMissionReward();
    run(2.3);
    shot("mission_burst");
    run(2.2);
    shot("mission_reward");
    close(gPopups->currency.mission);

    // The timed present: counting, due, and its payout.
    run(0.5);
    shot("present_counting");
    // The clock jumps in one step, without playing the time as frames. The 21 frames that follow
    // let the button catch up before its picture.
    clock.advance(301);
    run(0.35);
    shot("present_due");
    // One click leads to both pictures: the shower after 0.7 seconds and the popup after 2.5.
    gPresent->Click();
    run(0.7);
    shot("present_shower");
    run(1.8);
    shot("present_popup");
    close(gPopups->currency.present);

    // No call here closes the promotion; 3.2 seconds of frames pass between showing it and the
    // next popup.
    gPopups->currency.promotion->Show(120, {});
    run(1.2);
    shot("promotion");
    run(2.0);

    // The level is raised in memory before the popup is asked for. The backdrop was built with
    // fixed text and still reads LEVEL 7.
    root.counter->values.level = 9;
    gPopups->ShowUpdateInfoIfOldPlayer();
    run(0.8);
    shot("update_info");
    gPopups->upInfoPop->OnClose();
    run(1.0);

    // The callback is empty because nothing has to follow the unlock in this demo. This call opens
    // the index popup, which is why unlock.index is the one closed, while the random one below is
    // shown directly.
    gPopups->ShowUnlock(11, [] {});
    run(2.0);
    shot("unlock_ball");
    gPopups->unlock.index->OnClose();
    run(1.0);
    gPopups->unlock.random->Show(
        UnlockRandom::kPlate, [] {}, true);
    run(2.0);
    shot("unlock_item");
    gPopups->unlock.random->OnClose();
    run(1.0);

    gPopups->rankPop->Show(2);
    run(0.8);
    shot("rank_invitation");
    gPopups->rankPop->OnClose();
    run(1.0);
    // The invitation was shown on the popup itself, but the prize is reached through
    // AddRankReward. It is the last picture, so it stays open until the teardown.
    gPopups->AddRankReward(1);
    run(0.8);
    shot("rank_prize");

    // The renderer is dropped before main returns because the offscreen context, declared after
    // the engine, is destroyed first. The ad network pointer is cleared below since it points to a
    // local.
    engine.setRenderer(nullptr);
    Controller::ResetForTests();
    platform::adServices().network = nullptr;
    return 0;
}
