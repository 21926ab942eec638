// Shows the desktop ad network's video overlay, its rating dialog and promotional view offscreen
// and saves a picture of each: ads_demo OUT_DIR
#include <cstdio>
#include <string>

#include "../bench/demo_usage.h"
#include "content/ContentLibrary.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

// Sets up the services, an offscreen GL context, the engine and its renderer by hand, then has the
// ad network put up one view after another. The engine is stepped by a fixed number of 1/60 s
// frames before each screenshot, so what a picture shows depends on simulated time. The
// preferences and the clock are shared as raw pointers to locals of main. Without a GL context
// nothing is drawn and the exit code is 1.
int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR]")) return *code;
    std::string out = argc > 1 ? argv[1] : "/tmp";
    platform::Preferences prefs;
    platform::Clock clock;
    platform::services().preferences = &prefs;
    platform::services().clock = &clock;
    platform::OffscreenContext context(1080, 1920);
    if (!context.ok()) {
        std::fprintf(stderr, "ads_demo: no offscreen GL context\n");
        return 1;
    }
    platform::Engine engine;
    engine.setScreenSize(1080, 1920);
    content::registerContent(engine.resources());
    auto renderer = std::make_unique<platform::GlRenderer>(engine);
    // Taken before the move below hands the renderer to the engine; this pointer is good only
    // while that renderer stays installed.
    platform::GlRenderer* gl = renderer.get();
    engine.setRenderer(std::move(renderer));
    {
        platform::DesktopAdNetwork network(engine);
        platform::AdLook look;
        look.panel = "UI/panel_popup";
        look.confirmButton = "UI/button_green";
        look.cancelButton = "UI/button_grey";
        look.closeIcon = "UI/close";
        look.progressBack = "UI/progress_back";
        look.progressFill = "UI/progress_fill";
        for (int level : {1, 8, 21, 25}) look.pictures.push_back("Skin/" + std::to_string(level));
        network.setLook(look);
        network.openOverlay([] {}, [] {});
        engine.runFrames(90, 1.0f / 60.0f);
        gl->saveScreenshot(out + "/ad_video.png");
        // Together with the 90 frames above this makes 390 frames, or 6.5 s of simulated time,
        // before the dialog is asked for.
        engine.runFrames(300, 1.0f / 60.0f);
        network.showRatingDialogUntilPermit();
        engine.runFrames(30, 1.0f / 60.0f);
        gl->saveScreenshot(out + "/ad_rating.png");
        auto promo = network.createPromoView(3004, 700, 300);
        engine.runFrames(30, 1.0f / 60.0f);
        gl->saveScreenshot(out + "/ad_promo.png");
        network.waitIdle();
    }
    // Runs once the network's scope has closed, while the engine and the GL context still exist.
    engine.setRenderer(nullptr);
    return 0;
}
