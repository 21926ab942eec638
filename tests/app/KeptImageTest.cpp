// The renderer keeps the last image and redraws only what changed. Whatever the game does, the
// kept image must equal a full redraw of the same frame: the hub with twelve balls at work
// (turning balls, harvest labels, a changing gold counter) and a run played by the bot, with the
// image kept either way up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "content/ContentLibrary.h"
#include "hub/HubScene.h"
#include "platform/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "run/RunBot.h"
#include "run/RunScene.h"
#include "support/TestGame.h"

namespace {

using Kestrow::Application::Controller;
using platform::GlRenderer;
using testing_support::TestGame;

class KeptImage : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<platform::OffscreenContext>(180, 320);
        if (!context->ok()) GTEST_SKIP() << "no offscreen GLES context here";
        game = std::make_unique<TestGame>();
        engine().setScreenSize(180, 320);
        content::registerContent(engine().resources());
        Kestrow::Application::RegisterHubScene(engine());
        Kestrow::Application::RegisterRunScene(engine());
    }
    void TearDown() override {
        game.reset();
        context.reset();
    }
    platform::Engine& engine() { return game->engine(); }
    void useRenderer(GlRenderer::KeptRows rows) {
        GlRenderer::Config config;
        config.keptRows = rows;
        // Upside down, the offscreen target's own frames would rasterize edges that fall
        // exactly on pixel centres the other way round (a window's do not): keep every frame.
        config.directFrames = rows != GlRenderer::KeptRows::Flipped;
        config.releaseCpuImages = false;  // a second renderer uploads the same images
        auto gl = std::make_unique<GlRenderer>(engine(), config);
        renderer = gl.get();
        engine().setRenderer(std::move(gl));
    }
    // Plays `steps` stretches of frames; after each, the image shown must equal the same frame
    // drawn from scratch.
    void playAndCompare(const char* what, int steps, int stride) {
        std::vector<uint8_t> kept, full;
        for (int step = 0; step < steps; ++step) {
            game->frames(step % 2 == 0 ? 1 : stride);
            int w = 0, h = 0;
            ASSERT_TRUE(renderer->readPixels(kept, w, h));
            renderer->invalidate();
            renderer->render(engine());
            ASSERT_TRUE(renderer->readPixels(full, w, h));
            size_t differ = 0;
            for (size_t i = 0; i < kept.size(); i += 4)
                differ += kept[i] != full[i] || kept[i + 1] != full[i + 1] || kept[i + 2] != full[i + 2];
            EXPECT_EQ(differ, 0u) << what << ", step " << step << ": pixels the kept image got wrong";
        }
    }

    std::unique_ptr<platform::OffscreenContext> context;
    std::unique_ptr<TestGame> game;
    GlRenderer* renderer = nullptr;
};

TEST_F(KeptImage, EqualsAFullRedrawInTheHubAndInARun) {
    Kestrow::GameDataModel& d = Controller::instance->dao->GameData;
    d.playerLevel = 9;
    d.level = 14;
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = 1 + i;
    useRenderer(GlRenderer::KeptRows::Flipped);
    engine().scenes().load("Menu");
    game->frames(1);  // the frame that switches scenes draws nothing
    playAndCompare("hub, upside down", 8, 7);
    ASSERT_EQ(engine().activeScene().name(), "Menu");
    useRenderer(GlRenderer::KeptRows::Upright);
    playAndCompare("hub", 8, 7);
    EXPECT_GT(renderer->skippedFrames() + renderer->frameCount(), 0);
    engine().scenes().load("Application");
    game->frames(2);
    ASSERT_NE(Kestrow::Application::AttachRunBot(engine()), nullptr);
    playAndCompare("run", 4, 11);
}

}  // namespace
