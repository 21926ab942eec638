// ui_demo: lays out a sample hub-like screen with the UI kit (panel, buttons, progress, badges,
// the currency bar, a banner and a reward popup) and saves headless screenshots of it.
//     ui_demo [OUT_DIR]   writes OUT_DIR/ui_demo_*.png (default: ui_demo_out)
#include <cstdio>
#include <filesystem>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/misc/DisplayCurrency.h"
#include "application/notifications/ConNotifications.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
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

using namespace Kestrow;
using namespace Kestrow::Application;
using namespace Kestrow::Application::Ui;
using platform::Object;

namespace {

// The offscreen context and the engine's screen size both take these values, so what is laid out
// is what the pictures show.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

// The widgets main animates after the scene is built. The pointers own nothing and stay null until
// buildScene and buildPopup have run, so main may use them only after loading the scene and
// running its first frames.
struct Demo {
    Misc::DisplayCurrency* currency = nullptr;
    ConNotifications* notifications = nullptr;
    UiPopup* popup = nullptr;
    Node* gift = nullptr;
    Node* glow = nullptr;
    UiButton* buy = nullptr;
};

// The scene's builder receives just the engine and the scene, so the widgets reach main through
// this variable.
Demo gDemo;

// Builds the reward popup with its parts under the popup's root, so they belong to it and not
// directly to the canvas. It leaves the popup, the gift and the glow in gDemo for the reveal in
// main.
void buildPopup(Object* canvas) {
    PanelDesc panel;
    panel.name = "Panel";
    panel.sprite = UiStyle::panelPopup;
    panel.place = {{0.5f, 0.5f}, {0, -40}, {880, 1000}};
    UiPopup* popup = UiFactory::MakePopup<UiPopup>(canvas, "RewardPopup", panel);
    Object* root = &popup->root->object();
    // Anchored to the middle of the panel's top edge with no offset, so the 150 high ribbon
    // straddles the edge, half above it and half below.
    UiFactory::MakePanel(root,
                         {"Ribbon", "UI/title_0", UiStyle::white, false, {{0.5f, 1.0f}, {0, 0}, {700, 150}}});
    UiFactory::MakeLabel(root, {"Title",
                                I18NManager::Key("CONGRATULATIONS!"),
                                true,
                                TextSize::Title,
                                UiStyle::white,
                                true,
                                platform::TextAlign::Center,
                                {{0.5f, 1.0f}, {0, 6}, {640, 110}}});
    // Shares its centre with the gift made next, 150 above the panel's middle. At 620 against 300
    // it reaches 160 beyond the gift on each side.
    gDemo.glow = UiFactory::MakeIcon(
        root, {"Glow", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 150}, {620, 620}}});
    gDemo.gift = UiFactory::MakeIcon(
        root, {"Gift", "UI/gift_big", UiStyle::white, {{0.5f, 0.5f}, {0, 150}, {300, 300}}});
    // A literal with the flag after it false, where the title passes a key and true: an amount is
    // not text to look up.
    UiFactory::MakeLabel(root, {"Amount",
                                "+ 2,500",
                                false,
                                TextSize::Title,
                                UiStyle::gold,
                                true,
                                platform::TextAlign::Center,
                                {{0.5f, 0.5f}, {0, -70}, {600, 100}}});
    // The empty last field leaves the button without a click handler, as with most buttons here,
    // since the demo needs only their look. Close and Play are the ones that get one.
    UiFactory::MakeButton(root, {"Double",
                                 UiStyle::buttonOrange,
                                 I18NManager::Key("CLAIM x2"),
                                 true,
                                 "UI/video",
                                 84,
                                 {{0.5f, 0.0f}, {0, 270}, {520, 150}},
                                 {}});
    UiFactory::MakeButton(root, {"Claim",
                                 UiStyle::buttonGreen,
                                 I18NManager::Key("CLAIM"),
                                 true,
                                 "",
                                 0,
                                 {{0.5f, 0.0f}, {0, 105}, {400, 130}},
                                 {}});
    // The handler keeps a copy of the popup pointer, because it outlives this function and its
    // local variable. Main does not click the button but calls Hide itself.
    UiFactory::MakeButton(root, {"Close",
                                 UiStyle::buttonRed,
                                 "",
                                 false,
                                 UiStyle::close,
                                 70,
                                 {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                 [popup] { popup->Hide(); }});
    gDemo.popup = popup;
}

// Fills the empty scene: camera and canvas first, since the widgets hang from the canvas, then the
// card with its task rows, the buttons, and last the currency bar, the popup and the
// notifications. It reads no game data itself, but main prepares the controller before loading the
// scene.
void buildScene(platform::Engine& e) {
    Object* cam = e.createObject("Camera");
    cam->addComponent<platform::Camera>().background = platform::Color::hex(0x8FD3FF);
    Object* canvas = UiFactory::MakeCanvas(e, "Canvas");

    // A soft backdrop in place of the 3D hub.
    UiFactory::MakePanel(
        canvas, {"Ground", "", platform::Color::hex(0x9BE07A), false, {{0.5f, 0.0f}, {0, 420}, {1400, 840}}});

    // Keeps the card's object, not the panel component, because the ribbon, the title and the rows
    // are created as its children and placed relative to it.
    Object* main =
        &UiFactory::MakePanel(
             canvas,
             {"Card", UiStyle::panelPopup, UiStyle::white, true, {{0.5f, 0.5f}, {0, 300}, {900, 660}}})
             ->object();
    UiFactory::MakePanel(main,
                         {"Ribbon", "UI/title_2", UiStyle::white, false, {{0.5f, 1.0f}, {0, 0}, {640, 140}}});
    UiFactory::MakeLabel(main, {"Title",
                                I18NManager::Key("DAILY TASKS"),
                                true,
                                TextSize::Title,
                                UiStyle::white,
                                true,
                                platform::TextAlign::Center,
                                {{0.5f, 1.0f}, {0, 6}, {580, 100}}});
    // Goes in step with fills: entry i of both describes row i, so a row added to one needs a
    // partner in the other and a higher loop limit.
    const char* rows[] = {"MERGE 10 BALLS", "WATCH 2 VIDEOS", "PLAY 3 GAMES"};
    const float fills[] = {0.7f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Gives 130, -40 and -210 from the card's middle. The rows are 150 high and 170 apart,
        // which leaves a gap of 20 between them.
        float y = 130 - i * 170.0f;
        Object* row =
            &UiFactory::MakePanel(
                 main,
                 {"Row", UiStyle::panelInner, UiStyle::white, false, {{0.5f, 0.5f}, {0, y}, {820, 150}}})
                 ->object();
        UiFactory::MakeIcon(row, {"Icon",
                                  i == 0   ? "Tasks/task-2"
                                  : i == 1 ? "Tasks/task-3"
                                           : "Tasks/task-5",
                                  UiStyle::white,
                                  {{0.0f, 0.5f}, {75, 0}, {100, 100}}});
        // The names are passed as plain text with the flag false, unlike the card's title, so they
        // do not go through the translation keys.
        UiFactory::MakeLabel(row, {"Name",
                                   rows[i],
                                   false,
                                   TextSize::Body,
                                   UiStyle::ink,
                                   false,
                                   platform::TextAlign::Left,
                                   {{0.0f, 0.5f}, {335, 28}, {420, 60}}});
        // Takes the name's x and width so the two line up. The name sits 28 above the row's middle
        // and the bar 30 below it; with heights of 60 and 40 that leaves 8 between them.
        UiFactory::MakeProgress(row, {"Bar",
                                      fills[i],
                                      UiStyle::progressBack,
                                      UiStyle::progressFill,
                                      {{0.0f, 0.5f}, {335, -30}, {420, 40}}});
        // Picks both the colour and the text of the button. The fills 0.7 and 0.5 give a grey GET,
        // and 1.0 gives an orange CLAIM, so the picture shows both states.
        bool done = fills[i] >= 1.0f;
        UiFactory::MakeButton(row, {"Go",
                                    done ? UiStyle::buttonOrange : UiStyle::buttonGrey,
                                    done ? I18NManager::Key("CLAIM") : I18NManager::Key("GET"),
                                    true,
                                    "",
                                    0,
                                    {{1.0f, 0.5f}, {-110, 4}, {190, 110}},
                                    {}});
    }

    // The bottom row of big buttons.
    UiFactory::MakeButton(canvas, {.name = "Play",
                                   .text = I18NManager::Key("PLAY"),
                                   .localize = true,
                                   .icon = "UI/play",
                                   .iconSize = 90,
                                   .place = {{0.5f, 0.0f}, {0, 300}, {560, 170}},
                                   .onClick = [] { std::printf("play\n"); }});
    // Kept in gDemo because main later shakes it as a refused purchase. It spans -450 to -50 from
    // the screen's middle, which leaves room for the shop from 55 and the wheel from 225.
    gDemo.buy = UiFactory::MakeButton(canvas, {"Buy",
                                               UiStyle::buttonBlue,
                                               "12.5K",
                                               false,
                                               UiStyle::coin,
                                               80,
                                               {{0.5f, 0.0f}, {-250, 110}, {400, 140}},
                                               {}});
    UiButton* shop = UiFactory::MakeButton(canvas, {"Shop",
                                                    UiStyle::buttonPurple,
                                                    "",
                                                    false,
                                                    "UI/shop",
                                                    90,
                                                    {{0.5f, 0.0f}, {130, 110}, {150, 140}},
                                                    {}});
    // Created under the button's own object, so the badge is placed relative to the button and
    // moves with it.
    UiFactory::MakeBadge(&shop->object(), {"Badge", 3});
    UiButton* wheel = UiFactory::MakeButton(canvas, {"Wheel",
                                                     UiStyle::buttonOrange,
                                                     "",
                                                     false,
                                                     "UI/wheel",
                                                     90,
                                                     {{0.5f, 0.0f}, {300, 110}, {150, 140}},
                                                     {}});
    UiFactory::MakeBadge(&wheel->object(), {"Badge", -1});
    UiFactory::MakeButton(canvas, {"Settings",
                                   UiStyle::buttonGrey,
                                   "",
                                   false,
                                   "UI/gear",
                                   84,
                                   {{0.0f, 1.0f}, {90, -250}, {130, 130}},
                                   {}});

    // The bar and the notifications are kept for main, which drives them between the pictures.
    gDemo.currency = Misc::DisplayCurrency::Build(canvas);
    buildPopup(canvas);
    gDemo.notifications = ConNotifications::Build(canvas);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "ui_demo_out";
    std::filesystem::create_directories(out);
    // Lies inside the output folder and stays there after the run. It is emptied at the start, so
    // saved data from an earlier run cannot change the pictures.
    std::filesystem::path data = out / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    // The services get plain pointers to locals of main. Both are declared before the engine and
    // therefore destroyed after it.
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    // A fixed seed makes the random choices drawn through Math repeat from run to run.
    Math::SetSeed(7);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();

    platform::Engine engine;
    content::registerContent(engine.resources());
    // Comes before the renderer because GL calls need a context.
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "ui_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    // Taken before the move below, which leaves gl null. The shot helper uses this pointer, which
    // is good until the engine gives the renderer up near the end.
    platform::GlRenderer* renderer = gl.get();
    engine.setRenderer(std::move(gl));

    // Set before the controller is first asked for, so that it works in the demo's folder.
    Controller::settings().dataFolder = data.string();
    Controller& root = Controller::Instance();
    // Sample figures are put into the record before the scene is loaded, so widgets that read it
    // while being built find them. An exp of 6 out of 10 stands for a level partly done.
    root.dao->GameData.gold = 1234567;
    root.dao->GameData.diamond = 385;
    root.dao->GameData.playerLevel = 12;
    root.dao->GameData.exp = 6;
    root.dao->GameData.maxExp = 10;
    root.dao->GameData.profitPerSecond = 2480;

    engine.scenes().registerScene("UiDemo", [](platform::Engine& e, platform::Scene&) { buildScene(e); });
    engine.scenes().load("UiDemo");
    // The scene has to be built by the time these frames end, since the next line uses the
    // currency bar that buildScene stores.
    engine.runFrames(2, kFrame);
    gDemo.currency->Create(true);

    int shots = 0;
    // Numbers the files in the order of the calls, so they sort as the demo runs: the first is
    // ui_demo_1_screen.png and the last ui_demo_6_popup_gone.png. The number rises even when a
    // picture cannot be written. It runs no frames, so each call must follow the frames that lead
    // to the wanted moment.
    auto shot = [&](const char* name) {
        std::filesystem::path file = out / ("ui_demo_" + std::to_string(++shots) + "_" + name + ".png");
        if (!renderer->saveScreenshot(file.string()))
            std::fprintf(stderr, "ui_demo: %s not written\n", file.c_str());
        std::printf("%s\n", file.c_str());
    };

    engine.runFrames(20, kFrame);
    shot("screen");
    // Comes after the first picture, which therefore shows the starting gold of 1234567. The gain,
    // the banner and the shake all start before the next frame and share the 45 frames up to the
    // second picture.
    root.dao->AddGold(50000);
    gDemo.notifications->Show(ConNotifications::Type::NOTENOUGHGOLD);
    UiAnimations::ShakeRefusal(gDemo.buy);
    engine.runFrames(45, kFrame);
    shot("banner");
    gDemo.currency->ShowAddGoldBuff(nullptr, 0, -500, 0, [] {});
    // A short wait, about 0.23 s, catches the effect soon after its start. The 60 frames after the
    // picture give it another second before the popup opens.
    engine.runFrames(14, kFrame);
    shot("coins");
    engine.runFrames(60, kFrame);
    gDemo.popup->Show();
    // Started right after Show, with no frame between, so the background, gift and glow begin
    // their reveal together with the popup.
    UiAnimations::RewardReveal(gDemo.popup->background, gDemo.gift, gDemo.glow);
    // Takes the popup 0.1 s into its entrance; the next picture, a full second later, shows it
    // after the entrance has had time to play.
    engine.runFrames(6, kFrame);
    shot("popup_entering");
    engine.runFrames(60, kFrame);
    shot("popup_shown");
    gDemo.popup->Hide();
    // Half a second for the popup to leave, so the last picture can be compared with the screen
    // without it.
    engine.runFrames(30, kFrame);
    shot("popup_gone");

    // Releases the renderer while its context is alive. Locals are destroyed in reverse order, so
    // offscreen would go before the engine that holds the renderer.
    engine.setRenderer(nullptr);
    // The controller is reached through a static call and is not a local of main, so it is reset
    // here while the preferences, the clock and the engine still exist.
    Controller::ResetForTests();
    // The network is a local about to be destroyed, so the global pointer to it is cleared first.
    platform::adServices().network = nullptr;
    return 0;
}
