#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/gl/GlHeaders.h"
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

// A soft disc on clear texels, and one visible texel at the edge of a clear cell.
ImageData blob() {
    ImageData img(64, 48);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float d = std::hypot(x - 30.5f, y - 25.0f);
            uint8_t* p = img.at(x, y);
            p[0] = 250, p[1] = 200, p[2] = static_cast<uint8_t>(x * 4);
            p[3] = d < 12 ? 255 : d < 16 ? static_cast<uint8_t>((16 - d) * 60) : 0;
        }
    img.at(8, 9)[3] = 90;
    return img;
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
        // An opaque lid over part of the box (what changes under it cannot be seen), and a
        // picture with clear margins (drawn only where it shows).
        Object* lid = engine->createObject("Lid", canvasObj);
        auto& lrt = lid->addComponent<RectTransform>();
        lrt.anchorMin = lrt.anchorMax = {0.25f, 0.25f};
        lrt.sizeDelta = {250.5f, 330.25f};
        lid->addComponent<Image>().color = Color(0.2f, 0.6f, 0.3f, 1);
        engine->resources().addImage("Test/blob", blob);
        Object* pic = engine->createObject("Blob", canvasObj);
        auto& prt = pic->addComponent<RectTransform>();
        prt.sizeDelta = {910, 690};
        pic->addComponent<Image>().sprite = "Test/blob";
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
            {"box moved under the lid",
             [&] {
                 rt->anchoredPosition = {37.5f, 61.25f};
             }},
            {"lid drawn first while the box moves",
             [&] {
                 lid->transform().setSiblingIndex(0);
                 rt->anchoredPosition = {-20, 10};
             }},
            {"lid drawn last again",
             [&] {
                 lid->transform().setSiblingIndex(lid->transform().parent()->children().size() - 1);
             }},
            {"lid moved", [&] { lrt.anchoredPosition = {120.25f, -80}; }},
            {"lid made see-through", [&] { lid->getComponent<Image>()->color = Color(0.2f, 0.6f, 0.3f, 0.5f); }},
            {"picture moved a fraction", [&] { prt.anchoredPosition = {0.37f, -0.61f}; }},
            {"picture moved under the corner", [&] { prt.anchoredPosition = {230, 550}; }},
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

// A still element goes into the settled layer when nothing that changes lies under it, however
// near: beside a changing box, touching it, or over the corner of a turning mesh's square but
// outside its disc. One over what changes stays out, and the kept image equals a full redraw.
TEST_F(FrameSkipTest, AStillElementSettlesUnlessSomethingChangingLiesUnderIt) {
    GlRenderer::Config config;
    config.directFrames = false;
    start(config);
    const float unit = 1080.0f / 108;  // canvas units per screen pixel
    // Screen pixels x 41-61, y 140-160; its colour changes every frame.
    Object* mover = engine->createObject("Mover", canvasObj);
    auto& mrt = mover->addComponent<RectTransform>();
    mrt.sizeDelta = {20 * unit, 20 * unit};
    mrt.anchoredPosition = {-3 * unit, 54 * unit};
    Image& moverImage = mover->addComponent<Image>();
    Object* still = engine->createObject("Still", canvasObj);
    auto& srt = still->addComponent<RectTransform>();
    still->addComponent<Image>().color = Color(0.9f, 0.8f, 0.1f, 0.7f);
    // The fixture's UI mesh fits a 20-pixel rect at the centre (54, 96): a disc of 12 pixels.
    const struct {
        const char* what;
        float x0, y0, size;  // the still element's screen pixels
        bool underMover;     // drawn before the mover
        bool turning;        // the UI mesh turns
        bool settles;
    } cases[] = {
        {"two pixels beside the box", 63, 140, 20, false, false, true},
        {"a pixel beside the box", 62, 140, 20, false, false, true},
        {"over the box's edge", 59, 140, 20, false, false, false},
        {"under the box's edge", 59, 140, 20, true, false, true},
        {"at the mesh square's corner, outside its disc", 64, 104, 4, false, true, true},
        {"inside the mesh's disc", 64, 94, 4, false, true, false},
    };
    int frame = 0;
    for (const auto& c : cases) {
        srt.sizeDelta = {c.size * unit, c.size * unit};
        srt.anchoredPosition = {(c.x0 + c.size / 2 - 54) * unit, (c.y0 + c.size / 2 - 96) * unit};
        const size_t last = canvasObj->transform().children().size() - 1;
        mover->transform().setSiblingIndex(c.underMover ? last : last - 1);
        renderer->invalidate();
        // Long enough for the layer, made again every two seconds, to take in what has stayed.
        for (int i = 0; i < 250; ++i, ++frame) {
            moverImage.color = Color(0.1f, 0.2f + 0.01f * (frame % 50), 0.5f);
            if (c.turning) uiMesh->transform().setLocalEulerAngles({0, 3.0f * frame, 10});
            frameDrawn();
        }
        const int cx = static_cast<int>(c.x0 + c.size / 2), cy = static_cast<int>(c.y0 + c.size / 2);
        EXPECT_EQ(renderer->ui().settledAt(cx, cy), c.settles) << c.what;
        const auto kept = pixels();
        renderer->invalidate();
        renderer->render(*engine);
        EXPECT_EQ(pixels(), kept) << c.what;
    }
}

// A picture is drawn only over the part of it that shows: at any place and size, the image is
// the one its whole quad draws.
TEST_F(FrameSkipTest, APictureDrawnWithoutItsClearMarginsLooksTheSame) {
    start();
    engine->resources().addImage("Test/blob", blob);
    Object* pic = engine->createObject("Blob", canvasObj);
    auto& prt = pic->addComponent<RectTransform>();
    pic->addComponent<Image>().sprite = "Test/blob";
    const struct {
        Vec2 size, at;
    } places[] = {{{640, 480}, {0, 0}},         {{640, 480}, {3, -4.5f}},         {{2110, 975}, {-172.5f, 336}},
                  {{230, 190}, {55, 22.5f}},     {{1500, 2700}, {5, 5}},            {{64, 48}, {1.5f, 0}}};
    for (const auto& place : places) {
        prt.sizeDelta = place.size;
        prt.anchoredPosition = place.at;
        frameDrawn();
        const auto trimmed = pixels();
        // The same frame from the whole quad: the texture without its table of visible cells.
        auto* texture = const_cast<GpuTexture*>(renderer->cache().texture("Test/blob"));
        ASSERT_NE(texture, nullptr);
        const std::vector<uint32_t> cells = texture->visibleCells;
        ASSERT_FALSE(cells.empty());
        texture->visibleCells.clear();
        renderer->invalidate();
        renderer->render(*engine);
        const auto whole = pixels();
        texture->visibleCells = cells;
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != trimmed[i];
        EXPECT_EQ(differ, 0u) << place.size.x << "x" << place.size.y;
    }
}

// A rect drawn at whole pixels that creeps a fraction of a pixel a frame is drawn again only when
// its pivot reaches another pixel, and then exactly as a rect placed on that pixel.
TEST_F(FrameSkipTest, AWholePixelRectStepsAPixelAtATime) {
    start();
    auto& rt = *box->getComponent<RectTransform>();
    rt.wholePixels = true;
    const float unit = 1080.0f / 108;  // canvas units per screen pixel
    frameDrawn();
    const struct {
        float x;  // screen pixels from where it started
        bool drawn;
    } steps[] = {{0.2f, false}, {0.45f, false}, {0.7f, true}, {1.3f, false}, {1.6f, true}, {-0.4f, true}};
    for (const auto& step : steps) {
        rt.anchoredPosition = {step.x * unit, 0.3f * unit};
        EXPECT_EQ(frameDrawn(), step.drawn) << step.x;
    }
    rt.anchoredPosition = {1.6f * unit, 0.3f * unit};
    frameDrawn();
    const auto stepped = pixels();
    rt.wholePixels = false;
    rt.anchoredPosition = {2 * unit, 0};
    frameDrawn();
    EXPECT_EQ(pixels(), stepped);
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

// A window may come without a depth buffer (the kept image has its own): frames that change
// everything one after another must still be drawn depth-tested, not straight into it. Two cubes
// pass through each other, so whichever is drawn first, no depth test shows the wrong one.
TEST_F(FrameSkipTest, ADrawableWithoutDepthStillGetsDepthTestedFrames) {
    start();
    ASSERT_TRUE(renderer->ok());
    cubeObj->transform().setLocalEulerAngles({0, 45, 0});
    cubeObj->getComponent<MeshRenderer>()->material.color = Color(0, 1, 0);
    Object* other = engine->createObject("Other");
    other->transform().setLocalPosition({0.3f, 3.1f, 8.1f});
    other->addComponent<MeshRenderer>().mesh = "Test/cube";
    other->getComponent<MeshRenderer>()->material.color = Color(1, 1, 0);
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 108, 192);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    for (int i = 0; i < 4; ++i) {  // the view changes every frame
        cam->transform().setLocalPosition({0, 0, -0.01f * i});
        engine->frame(1.0f / 60);
    }
    const auto shown = pixels();
    // The same frame drawn into a drawable with a depth buffer of its own.
    ctx->makeCurrent();
    renderer->invalidate();
    engine->frame(1.0f / 60);
    const auto reference = pixels();
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    ASSERT_EQ(shown.size(), reference.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != reference[i];
    EXPECT_EQ(differ, 0u);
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
