#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

MeshData cube() {
    MeshData m;
    m.positions = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                   {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    m.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return m;
}

// A camera, a cube in view, and a canvas with a blue box in the bottom-left quarter, a label
// and a UI mesh.
class FrameSkipTest : public ::testing::Test {
protected:
    void start(GlRenderer::Config config = {}) {
        ctx = std::make_unique<OffscreenContext>(108, 192);
        if (!ctx->ok()) GTEST_SKIP() << "no offscreen GLES context here";
        engine = std::make_unique<Engine>();
        engine->setScreenSize(108, 192);
        engine->resources().addMesh("Test/cube", cube);
        auto r = std::make_unique<GlRenderer>(*engine, config);
        renderer = r.get();
        engine->setRenderer(std::move(r));
        cam = engine->createObject("Camera");
        cam->addComponent<Camera>().background = Color(1, 0, 0);
        cubeObj = engine->createObject("Cube");
        cubeObj->transform().setLocalPosition({0, 3, 8});
        cubeObj->addComponent<MeshRenderer>().mesh = "Test/cube";
        Object* canvas = engine->createObject("Canvas");
        canvasObj = canvas;
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        box = engine->createObject("Box", canvas);
        auto& rt = box->addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {0, 0};
        box->addComponent<Image>().color = Color(0, 0, 1);
        Object* text = engine->createObject("Text", canvas);
        text->addComponent<RectTransform>().sizeDelta = {600, 100};
        label = &text->addComponent<Label>();
        label->text = "Gold 10";
        uiMesh = engine->createObject("UiMesh", canvas);
        uiMesh->addComponent<RectTransform>().sizeDelta = {200, 200};
        uiMesh->addComponent<MeshRenderer>().mesh = "Test/cube";
    }
    void TearDown() override {
        engine.reset();
        ctx.reset();
    }
    // Runs one frame; true when it drew a new image.
    bool frameDrawn() {
        int before = renderer->frameCount();
        engine->frame(1.0f / 60);
        return renderer->frameCount() == before + 1 && renderer->takeNewFrame();
    }
    std::vector<uint8_t> pixels() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        return rgba;
    }
    const uint8_t* at(const std::vector<uint8_t>& rgba, int x, int y) {
        return &rgba[(static_cast<size_t>(y) * 108 + x) * 4];
    }

    std::unique_ptr<OffscreenContext> ctx;
    std::unique_ptr<Engine> engine;
    GlRenderer* renderer = nullptr;
    Object *canvasObj = nullptr, *cam = nullptr, *cubeObj = nullptr, *box = nullptr, *uiMesh = nullptr;
    Label* label = nullptr;
};

TEST_F(FrameSkipTest, EveryVisibleChangeIsDrawnAndNothingElse) {
    start();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"object moved",
         [&] {
             cubeObj->transform().setLocalPosition({0.5f, 3, 8});
         }},
        {"object scaled",
         [&] {
             cubeObj->transform().setLocalScale({1, 2, 1});
         }},
        {"material colour", [&] { cubeObj->getComponent<MeshRenderer>()->material.color = Color(0, 1, 0); }},
        {"material emission",
         [&] { cubeObj->getComponent<MeshRenderer>()->material.emission = Color(0.2f, 0, 0); }},
        {"renderer disabled", [&] { cubeObj->getComponent<MeshRenderer>()->setEnabled(false); }},
        {"camera moved",
         [&] {
             cam->transform().setLocalPosition({0, 0, -1});
         }},
        {"background", [&] { cam->getComponent<Camera>()->background = Color(0, 1, 0); }},
        {"fog", [&] { engine->activeScene().renderSettings().fog = true; }},
        {"image colour", [&] { box->getComponent<Image>()->color = Color(1, 1, 0); }},
        {"image alpha", [&] { box->getComponent<Image>()->color = Color(1, 1, 0, 0.5f); }},
        {"rect moved",
         [&] {
             box->getComponent<RectTransform>()->anchoredPosition = {3, 0};
         }},
        {"label text", [&] { label->text = "Gold 11"; }},
        {"label colour", [&] { label->color = Color(0, 1, 0); }},
        {"ui mesh turned",
         [&] {
             uiMesh->transform().setLocalEulerAngles({0, 30, 0});
         }},
        {"ui object hidden", [&] { uiMesh->setActive(false); }},
        {"screen resized", [&] { engine->setScreenSize(100, 192); }},
    };
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(frameDrawn());
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(frameDrawn()) << c.what;
        EXPECT_FALSE(frameDrawn()) << c.what << ": an unchanged frame after it";
    }
    EXPECT_EQ(renderer->skippedFrames(), static_cast<int>(std::size(cases)) + 1);
    renderer->invalidate();
    EXPECT_TRUE(frameDrawn());
}

// Only what changed is drawn again over the kept image, from the settled layer where it can; the
// image shown must still equal a full redraw after any change: something moved away from where it
// was, hidden, shown again, drawn in another order, a text changing in place every frame.
TEST_F(FrameSkipTest, KeptImageEqualsAFullRedrawAfterEveryChange) {
    for (auto rows : {GlRenderer::KeptRows::Upright, GlRenderer::KeptRows::Flipped}) {
        GlRenderer::Config config;
        config.keptRows = rows;
        config.directFrames = false;
        start(config);
        Object* over = engine->createObject("Over", canvasObj);
        auto& ort = over->addComponent<RectTransform>();
        ort.sizeDelta = {300, 300};
        over->addComponent<Image>().color = Color(1, 1, 1, 0.5f);
        Object* corner = engine->createObject("Corner", canvasObj);
        auto& crt = corner->addComponent<RectTransform>();
        crt.anchorMin = crt.anchorMax = {1, 1};
        crt.sizeDelta = {200, 200};
        crt.anchoredPosition = {-100, -100};
        Image& cornerImage = corner->addComponent<Image>();
        cornerImage.color = Color(0, 1, 0, 0.5f);
        // Wholly off the screen: its box on the screen is empty.
        Object* away = engine->createObject("Away", canvasObj);
        auto& art = away->addComponent<RectTransform>();
        art.sizeDelta = {100, 100};
        art.anchoredPosition = {-5000, 0};
        away->addComponent<Image>().color = Color(0, 1, 1);
        auto* rt = box->getComponent<RectTransform>();
        struct Case {
            const char* what;
            std::function<void()> change;
        };
        const Case cases[] = {
            {"nothing", [] {}},
            {"corner colour", [&] { cornerImage.color = Color(0, 0, 1, 0.5f); }},
            {"box moved away",
             [&] {
                 rt->anchoredPosition = {400, 700};
             }},
            {"box moved back",
             [&] {
                 rt->anchoredPosition = {0, 0};
             }},
            {"box hidden", [&] { box->setActive(false); }},
            {"box shown", [&] { box->setActive(true); }},
            {"overlay drawn first", [&] { over->transform().setSiblingIndex(0); }},
            {"overlay moved",
             [&] {
                 ort.anchoredPosition = {-200, 500};
             }},
            {"ui mesh turned",
             [&] {
                 uiMesh->transform().setLocalEulerAngles({0, 45, 0});
             }},
            {"ui mesh moved",
             [&] {
                 uiMesh->getComponent<RectTransform>()->anchoredPosition = {-300, -600};
             }},
            {"element off the screen gone", [&] { away->setActive(false); }},
            {"camera moved",
             [&] {
                 cam->transform().setLocalPosition({0, 1, 0});
             }},
        };
        // A counter changes every frame; what stays long enough still goes into the settled
        // layer under it, and comes out of it when it changes.
        int count = 0;
        auto counted = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                label->text = std::to_string(++count);
                frameDrawn();
            }
        };
        std::vector<uint8_t> kept, full;
        for (const Case& c : cases) {
            counted(35);  // the full redraw of the last comparison dropped the layer: made again
            c.change();
            counted(6);
            kept = pixels();
            renderer->invalidate();
            renderer->render(*engine);
            full = pixels();
            size_t differ = 0;
            for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != full[i];
            EXPECT_EQ(differ, 0u) << c.what << (rows == GlRenderer::KeptRows::Flipped ? ", upside down" : "");
        }
        EXPECT_GT(renderer->layeredFrames(), 100);
        TearDown();
    }
}

TEST_F(FrameSkipTest, RunningParticlesKeepFramesComing) {
    start();
    auto& ps = cubeObj->addComponent<ParticleSystem>();
    ps.emissionRate = 60;
    frameDrawn();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frameDrawn()) << i;
    ps.stop(true);
    frameDrawn();
    // The moving frames went straight to the drawable: the first still one fills the kept image.
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(frameDrawn());
}

TEST_F(FrameSkipTest, ReadingAfterLeftOutFramesGivesTheCurrentImage) {
    start();
    frameDrawn();
    box->getComponent<Image>()->color = Color(0, 1, 0);
    frameDrawn();
    ASSERT_FALSE(frameDrawn());
    ASSERT_FALSE(frameDrawn());
    auto rgba = pixels();
    EXPECT_EQ(at(rgba, 10, 180)[1], 255);   // the box, bottom-left
    EXPECT_EQ(at(rgba, 100, 180)[0], 255);  // background
}

TEST_F(FrameSkipTest, ScaledPassesShowTheSameLayout) {
    for (bool sharp : {true, false}) {
        GlRenderer::Config config;
        config.renderScale = 0.5f;
        config.sharpUi = sharp;
        start(config);
        ASSERT_TRUE(renderer->ok());
        frameDrawn();
        auto rgba = pixels();
        EXPECT_EQ(at(rgba, 10, 180)[2], 255) << sharp;   // UI box
        EXPECT_EQ(at(rgba, 100, 180)[0], 255) << sharp;  // 3D background, scaled up
        EXPECT_EQ(at(rgba, 100, 180)[2], 0) << sharp;
        TearDown();
    }
}

}  // namespace
}  // namespace platform
