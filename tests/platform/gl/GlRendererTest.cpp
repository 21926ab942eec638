/*
 * Builds small scenes through the engine, draws them with a GL renderer into an offscreen context
 * and checks the bytes read back, along with counters for GPU objects, cached texts and visibility
 * callbacks. The GL tests go the same way: objects and components first, then at least one engine
 * frame, then readPixels, whose rows run from the top while canvas anchors run from the bottom.
 * The engine owns the renderer, so a test's raw renderer pointer lives no longer than the engine,
 * and the engine has to go before the context. Particle simulation, text rasterising and UTF-8
 * decoding are checked directly, without drawing a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// A unit cube centred on the origin: corners 0 to 3 lie at z -0.5 and 4 to 7 at z 0.5. The 36
// indices make two triangles for each of the six faces.
MeshData cube() {
    MeshData m;
    m.positions = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                   {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    m.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return m;
}

// Counts both callbacks separately, so a test can tell a change of visibility from a state that is
// merely repeated every frame.
struct VisibilityProbe : Component {
    int shown = 0, hidden = 0;
    void onBecameVisible() override { ++shown; }
    void onBecameInvisible() override { ++hidden; }
};

// Gives each test a fresh context, engine and renderer plus one mesh, one white 4 by 4 image and a
// sprite of it. There is no camera or canvas until the test makes one.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx = std::make_unique<OffscreenContext>(108, 192);
        // A skip in SetUp keeps the test body from running, but TearDown still runs; the engine is
        // null then, and resetting a null pointer does nothing.
        if (!ctx->ok()) GTEST_SKIP() << "no offscreen GLES context here";
        engine = std::make_unique<Engine>();
        engine->setScreenSize(108, 192);
        engine->resources().addMesh("Test/cube", cube);
        engine->resources().addImage("Test/tex", [] {
            ImageData img(4, 4);
            for (auto& p : img.pixels) p = 255;
            return img;
        });
        SpriteData s;
        s.texture = "Test/tex";
        s.width = s.height = 4;
        engine->resources().addSprite("Test/sprite", s);
        auto r = std::make_unique<GlRenderer>(*engine);
        // The raw pointer is taken before the move, since r is empty afterwards. It dangles once
        // the engine is reset or gives the renderer up.
        renderer = r.get();
        engine->setRenderer(std::move(r));
    }
    void TearDown() override {
        // The engine takes the renderer down with it, and deleting GL objects needs the context
        // they were made in, so the context goes last.
        engine.reset();
        ctx.reset();
    }
    Object* camera(Color bg) {
        Object* cam = engine->createObject("Camera");
        cam->addComponent<Camera>().background = bg;
        return cam;
    }
    // Four bytes a pixel, row 0 at the top. With w 108, pixel (10, 180) starts at byte (180 * 108
    // + 10) * 4 = 77800. The pointer is good until the vector is resized or refilled, and x and y
    // are not range-checked.
    const uint8_t* pixel(const std::vector<uint8_t>& rgba, int w, int x, int y) {
        return &rgba[(static_cast<size_t>(y) * w + x) * 4];
    }

    std::unique_ptr<OffscreenContext> ctx;
    std::unique_ptr<Engine> engine;
    GlRenderer* renderer = nullptr;
};

TEST_F(GlRendererTest, ClearsToCameraBackgroundAndDrawsUiRects) {
    ASSERT_TRUE(renderer->ok());
    camera(Color(1, 0, 0));
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    Object* box = engine->createObject("Box", canvas);
    auto& rt = box->addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.5f, 0.5f};  // bottom-left quarter
    rt.sizeDelta = {0, 0};
    box->addComponent<Image>().color = Color(0, 0, 1);
    engine->frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    ASSERT_EQ(w, 108);
    // The box spans x 0 to 53 and, counted from the top, rows 96 to 191. So (100, 10) must show
    // the red background and (10, 180) the blue box.
    const uint8_t* topRight = pixel(rgba, w, 100, 10);
    const uint8_t* bottomLeft = pixel(rgba, w, 10, 180);
    EXPECT_EQ(topRight[0], 255);
    EXPECT_EQ(topRight[2], 0);
    EXPECT_EQ(bottomLeft[0], 0);
    EXPECT_EQ(bottomLeft[2], 255);
    EXPECT_GE(renderer->drawCalls(), 1);

    // The size check shows that more than a bare stub was written; it says nothing about the
    // picture itself.
    auto path = std::filesystem::temp_directory_path() / "rollmerge_gl_test.png";
    ASSERT_TRUE(renderer->saveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
}

// The camera keeps its default place and looks along +z, so z 5 is in view and z -5 is behind it.
// The component's flag and the callbacks are checked together because both must follow the same
// result.
TEST_F(GlRendererTest, VisibilityFollowsTheFrustum) {
    camera(Color::black());
    Object* cubeObj = engine->createObject("Cube");
    cubeObj->transform().setLocalPosition({0, 0, 5});
    cubeObj->addComponent<MeshRenderer>().mesh = "Test/cube";
    // A new object counts as not yet visible, so its first frame in view already calls
    // onBecameVisible once.
    auto& probe = cubeObj->addComponent<VisibilityProbe>();
    engine->frame(1.0f / 60);
    EXPECT_TRUE(cubeObj->getComponent<MeshRenderer>()->visible);
    EXPECT_EQ(probe.shown, 1);
    cubeObj->transform().setLocalPosition({0, 0, -5});  // behind the camera
    engine->frame(1.0f / 60);
    EXPECT_FALSE(cubeObj->getComponent<MeshRenderer>()->visible);
    EXPECT_EQ(probe.hidden, 1);
    engine->frame(1.0f / 60);
    EXPECT_EQ(probe.hidden, 1);  // only on change
}

// Loads the same scene 20 times and compares the live GL object counts with those taken early on;
// anything left behind by each load would add up over the later 18.
TEST_F(GlRendererTest, SceneLoadsDoNotLeakGpuObjects) {
    engine->scenes().registerScene("S", [this](Engine& e, Scene&) {
        camera(Color::black());
        for (int i = 0; i < 5; ++i) {
            Object* o = e.createObject("Cube");
            o->transform().setLocalPosition({static_cast<float>(i) - 2, 0, 6});
            o->addComponent<MeshRenderer>().mesh = "Test/cube";
        }
        Object* canvas = e.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        Object* img = e.createObject("Img", canvas);
        img->addComponent<RectTransform>();
        img->addComponent<Image>().sprite = "Test/sprite";
        Object* lbl = e.createObject("Lbl", canvas);
        lbl->addComponent<RectTransform>().sizeDelta = {600, 100};
        // The frame count is read once, when the scene is built, so the loads need not share one
        // text, and text storage is exercised along with meshes and sprites.
        lbl->addComponent<Label>().text = "Hello " + std::to_string(e.time().frameCount);
    });
    // No live count can be -1, so the final comparisons would fail if the baseline were never
    // taken.
    int buffers = -1, textures = -1, arrays = -1;
    for (int cycle = 0; cycle < 20; ++cycle) {
        engine->scenes().load("S");
        engine->runFrames(3, 1.0f / 60);
        // The baseline comes from the second load, so whatever is made once and kept from the
        // first load on is already counted and is not taken for growth.
        if (cycle == 1) {
            buffers = GpuCache::liveGlBuffers();
            textures = GpuCache::liveGlTextures();
            arrays = GpuCache::liveGlVertexArrays();
        }
    }
    EXPECT_EQ(GpuCache::liveGlBuffers(), buffers);
    EXPECT_EQ(GpuCache::liveGlTextures(), textures);
    EXPECT_EQ(GpuCache::liveGlVertexArrays(), arrays);
    // The five cubes name the same mesh, so they must share one cached copy, however many scenes
    // have been loaded.
    EXPECT_LE(renderer->cache().liveMeshes(), 1u);
}

// The sprite's pixels leave the registry once they are a texture, and come back when the
// texture has to be made again after a scene change.
TEST_F(GlRendererTest, ImagePixelsAreReleasedAfterUploadAndMadeAgainWhenNeeded) {
    engine->scenes().registerScene("S", [this](Engine& e, Scene&) {
        camera(Color::black());
        Object* canvas = e.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        Object* img = e.createObject("Img", canvas);
        auto& rt = img->addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        img->addComponent<Image>().sprite = "Test/sprite";
    });
    for (int load = 0; load < 2; ++load) {
        engine->scenes().load("S");
        engine->runFrames(2, 1.0f / 60);
        // Being released is not enough: the pixel check below shows that the texture still draws.
        // The background is black, so a full green value can come from nothing but the white
        // sprite, and the second pass repeats this after a reload.
        EXPECT_FALSE(engine->resources().isImageMade("Test/tex")) << "load " << load;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
        EXPECT_EQ(pixel(rgba, w, w / 2, h / 2)[1], 255) << "load " << load;  // white sprite
    }
}

// Opaque parts of a sprite are drawn unblended; the rest must still blend. A sliced panel whose
// top border is see-through and whose other texels are opaque, over a red background; and a
// half-transparent tint of the same sprite, which blends everywhere.
TEST_F(GlRendererTest, SeeThroughSpritePartsStillBlendWhereOpaquePartsDoNot) {
    engine->resources().addImage("Test/panel", [] {
        ImageData img(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = img.at(x, y);
                p[0] = 0, p[1] = 255, p[2] = 0;
                // The clear texels keep their green colour, so if alpha were ignored in the top
                // border, green would show there instead of the red background.
                p[3] = y < 20 ? 0 : 255;  // row 0 is the top
            }
        return img;
    });
    SpriteData s;
    s.texture = "Test/panel";
    s.width = s.height = 64;
    // The border of 20 matches the 20 clear rows exactly: the top slices are wholly see-through
    // and all the others wholly opaque, so one sprite needs both ways of drawing.
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = 20;
    engine->resources().addSprite("Test/panelSprite", s);
    camera(Color(1, 0, 0));
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    // Zero sizeDelta makes the rect fill its anchors exactly, at full height. The two calls below
    // give x 0 to 53 and 54 to 107, so the probes at x 2 and 25 test the opaque tint and those at
    // x 80 the half-transparent one.
    auto panel = [&](float x0, float x1, float alpha) {
        Object* o = engine->createObject("Panel", canvas);
        auto& rt = o->addComponent<RectTransform>();
        rt.anchorMin = {x0, 0};
        rt.anchorMax = {x1, 1};
        rt.sizeDelta = {0, 0};
        Image& img = o->addComponent<Image>();
        img.sprite = "Test/panelSprite";
        img.type = ImageType::Sliced;
        img.color = Color(1, 1, 1, alpha);
    };
    panel(0, 0.5f, 1.0f);
    panel(0.5f, 1, 0.5f);
    engine->frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    // Expected red and green. Half-transparent green over red gives 255 * 0.5 = 127.5 in both
    // channels, hence 128, and the tolerance of 2 absorbs rounding. In the clear border the alpha
    // is 0 * 0.5 = 0, so the red stays whole.
    struct Probe {
        int x, y;
        uint8_t r, g;
    } probes[] = {
        {25, 1, 255, 0},   {2, 1, 255, 0},       // top border, see-through: the background
        {25, 100, 0, 255}, {25, 190, 0, 255},    // middle and bottom: the sprite
        {80, 1, 255, 0},   {80, 100, 128, 128},  // tinted: blended everywhere
    };
    for (const Probe& p : probes) {
        const uint8_t* px = pixel(rgba, w, p.x, p.y);
        EXPECT_NEAR(px[0], p.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(px[1], p.g, 2) << p.x << "," << p.y;
    }
}

// More large text in one frame than the first text atlas holds: the atlas grows and every label
// is still drawn where it belongs, also after the texts change.
TEST_F(GlRendererTest, TextBeyondTheFirstAtlasIsStillDrawn) {
    if (!renderer->text().available()) GTEST_SKIP() << "no fonts installed";
    camera(Color::black());
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    constexpr int kBands = 6;
    std::vector<Label*> labels;
    for (int i = 0; i < kBands; ++i) {
        Object* o = engine->createObject("Label", canvas);
        auto& rt = o->addComponent<RectTransform>();
        rt.anchorMin = {0, static_cast<float>(i) / kBands};
        rt.anchorMax = {1, static_cast<float>(i + 1) / kBands};
        rt.sizeDelta = {0, 0};
        Label& l = o->addComponent<Label>();
        l.fontSize = 2400;  // ~240 px bitmaps at this screen's scale
        l.color = Color::white();
        labels.push_back(&l);
    }
    for (const char* round : {"Wm", "Qx"}) {
        // The digit sets the labels apart and the prefix sets the rounds apart ("Wm0W", "Qx0W"),
        // so no label can reuse another's bitmap and the second round needs six new ones.
        for (int i = 0; i < kBands; ++i) labels[i]->text = std::string(round) + std::to_string(i) + "W";
        engine->frame(1.0f / 60);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
        for (int band = 0; band < kBands; ++band) {
            int lit = 0;
            // Anchors count bands from the bottom and rows count from the top, so the band is
            // flipped. With h 192, band 0 is rows 160 to 191 and band 5 is rows 0 to 31.
            const int y0 = h - (band + 1) * h / kBands, y1 = h - band * h / kBands;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) lit += pixel(rgba, w, x, y)[0] > 128;
            EXPECT_GT(lit, 20) << "round " << round << ", band " << band << " has no text";
        }
    }
}

// A counter that changes every frame writes over its own last value in the text atlas: the atlas
// is never emptied for it, and what it shows is what a fresh renderer draws, also after a longer
// value was overwritten by a shorter one.
TEST_F(GlRendererTest, ACounterChangingEveryFrameKeepsItsPlaceInTheTextAtlas) {
    if (!renderer->text().available()) GTEST_SKIP() << "no fonts installed";
    camera(Color::black());
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    // Each label is 0.3 of the screen high, so the ones at 0.6 and 0.1 do not overlap. The
    // returned pointer stays good because the label's object remains in the engine.
    auto label = [&](float y) {
        Object* o = engine->createObject("Label", canvas);
        auto& rt = o->addComponent<RectTransform>();
        rt.anchorMin = {0, y};
        rt.anchorMax = {1, y + 0.3f};
        rt.sizeDelta = {0, 0};
        Label& l = o->addComponent<Label>();
        l.fontSize = 300;
        l.color = Color::white();
        return &l;
    };
    label(0.6f)->text = "Gold";
    Label* counter = label(0.1f);
    for (int i = 0; i < 400; ++i) {
        // Every seventh value is longer than its neighbours: "6" is followed by "1259" and then
        // "8". The text's width therefore keeps growing and shrinking instead of creeping up. The
        // last value is "15763", which the "8" below then replaces.
        counter->text = std::to_string(i % 7 == 0 ? 1000 + i * 37 : i);
        engine->frame(1.0f / 60);
    }
    counter->text = "8";
    engine->frame(1.0f / 60);
    EXPECT_EQ(renderer->ui().atlasResets(), 0);
    // The loop shows 400 different values, so staying under 40 means that old values leave the
    // cache.
    EXPECT_LT(renderer->ui().cachedTexts(), 40u);
    std::vector<uint8_t> kept, fresh;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(kept, w, h));
    // The second renderer has never seen the earlier values. The scene is unchanged, so a
    // differing byte would be a trace of them in the first one's image. The pixels in kept are
    // read before the swap, and the renderer pointer is moved over because setRenderer replaces
    // the old one.
    auto second = std::make_unique<GlRenderer>(*engine);
    renderer = second.get();
    engine->setRenderer(std::move(second));
    engine->frame(1.0f / 60);
    ASSERT_TRUE(renderer->readPixels(fresh, w, h));
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != fresh[i];
    EXPECT_EQ(differ, 0u);
}

// Runs without a renderer or GL context: simulate() is called by hand with fixed steps, so the
// counts can be worked out exactly.
TEST(ParticleSystem_Simulation, BurstRateLifetimeAndCapacity) {
    Engine engine;
    Object* o = engine.createObject("Fx");
    auto& ps = o->addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.burstCount = 10;
    ps.emissionRate = 100;
    ps.lifetime = 0.5f;
    ps.maxParticles = 40;
    ps.gravity = 10;
    ps.play();
    ps.simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 20);  // burst plus 0.1 s at 100/s
    int peak = 0;
    for (int i = 0; i < 10; ++i) {
        ps.simulate(0.1f);
        peak = std::max(peak, ps.particleCount());
    }
    // The count goes 20, 30, 40 in the first 0.3 s, before the burst reaches its 0.5 s lifetime.
    // At 100 a second it would go on to about 50, so a peak of exactly 40 shows that the pool
    // fills up and is never exceeded.
    EXPECT_EQ(peak, 40);  // capped by the pool
    ps.stop();
    // One step longer than the 0.5 s lifetime, so even particles born just before stop() have
    // expired.
    ps.simulate(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);  // all outlived their lifetime
    EXPECT_FALSE(ps.isAlive());
}

// Skips when there are no fonts at all; with fonts present, a script that gives no coverage fails
// the test.
TEST(TextRasterizer_Scripts, EveryScriptGivesCoverage) {
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed";
    const char* samples[] = {"Merge", "合并小球", "ادمج الكرات", "공을 합치고", "ボール", "Объединяй"};
    for (const char* s : samples) {
        TextBitmap bmp;
        ASSERT_TRUE(text.render(s, 32, false, 2, 0, 1, bmp)) << s;
        int fill = 0, outline = 0;
        // Coverage holds two bytes a pixel, the fill and then the outline, hence the step of 2.
        // Values above 128 count as covered.
        for (size_t i = 0; i < bmp.coverage.size(); i += 2) {
            fill += bmp.coverage[i] > 128;
            outline += bmp.coverage[i + 1] > 128;
        }
        EXPECT_GT(fill, 20) << s;
        EXPECT_GT(outline, fill) << s;  // the outline surrounds the glyphs
    }
}

TEST(TextRasterizer_Utf8, MalformedBytesBecomeReplacement) {
    // Three cases in five bytes: 'a', then C3 A9, which is (3 << 6) + 0x29 = 0xE9, then E2 82, the
    // start of a three-byte sequence whose last byte is absent. Each call moves i on to the next
    // character.
    std::string s = "a\xC3\xA9\xE2\x82";
    size_t i = 0;
    EXPECT_EQ(decodeUtf8(s, i), 'a');
    EXPECT_EQ(decodeUtf8(s, i), 0xE9u);
    EXPECT_EQ(decodeUtf8(s, i), 0xFFFDu);  // truncated sequence
    // How many bytes the broken sequence uses up is left open, but i must not run past the 5 bytes
    // there are.
    EXPECT_LE(i, s.size());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The display is 2.0 wide for its height, beyond the widest allowed shape of 9/16, so the screen
// is narrowed to 100 * 9/16 = 56.25, cut to 56 pixels. Centred, it covers x 72 to 127 with a bar
// of 72 pixels on each side.
TEST(GlRendererDisplay, ALandscapeDisplayShowsThePortraitScreenBetweenBackdropBars) {
    auto ctx = std::make_unique<OffscreenContext>(200, 100);
    if (!ctx->ok()) GTEST_SKIP() << "no offscreen GLES context here";
    auto engine = std::make_unique<Engine>();
    engine->setScreenShapeRange(9.0f / 20.0f, 9.0f / 16.0f);
    engine->setDisplaySize(200, 100);
    auto r = std::make_unique<GlRenderer>(*engine);
    GlRenderer* renderer = r.get();
    engine->setRenderer(std::move(r));
    engine->createObject("Camera")->addComponent<Camera>().background = Color(1, 0, 0);
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    Object* fill = engine->createObject("Fill", canvas);
    fill->addComponent<RectTransform>().stretch();
    fill->addComponent<Image>().color = Color(0, 0, 1);
    engine->frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    // The image read back is the whole display, bars included, not just the 56-pixel screen.
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 100);
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    EXPECT_EQ(engine->screenWidth(), 56);
    // 70 and 130 lie just outside the screen's edges, 74 and 125 just inside, so a shift of a few
    // pixels fails. The fill is pure blue and covers the whole canvas, so red can show only where
    // the canvas does not reach.
    for (int x : {5, 70, 130, 195}) EXPECT_EQ(at(x, 50)[0], 255) << "bar at x " << x;
    for (int x : {74, 100, 125}) EXPECT_EQ(at(x, 50)[2], 255) << "screen at x " << x;
    engine.reset();
    ctx.reset();
}

}  // namespace
}  // namespace platform
