/*
 * Checks that label text is wrapped or shrunk to fit its rectangle and that the drawn pixels agree
 * with the stored layout. The fixture builds an engine with a GL renderer, a black camera
 * background and one white label; count() draws a frame and tallies lit pixels in and around the
 * label's box, after which the tests read the layout found on the label. The last test calls the
 * fitting code directly with its own rasterizer, so it needs fonts but no GL context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// A small phone screen: the reference canvas drawn at a third of its size.
class LabelLayoutTest : public ::testing::Test {
protected:
    static constexpr int kW = 360, kH = 640;

    void SetUp() override {
        ctx = std::make_unique<OffscreenContext>(kW, kH);
        // A skip here ends SetUp early and the test body does not run, but TearDown still does,
        // with engine possibly null.
        if (!ctx->ok()) GTEST_SKIP() << "no offscreen GLES context here";
        engine = std::make_unique<Engine>();
        engine->setScreenSize(kW, kH);
        auto r = std::make_unique<GlRenderer>(*engine);
        // Keeps a plain pointer, since the move below hands the renderer to the engine.
        renderer = r.get();
        engine->setRenderer(std::move(r));
        if (!renderer->text().available()) GTEST_SKIP() << "no fonts installed";
        engine->createObject("Camera")->addComponent<Camera>().background = Color::black();
        Object* canvas = engine->createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        box = engine->createObject("Box", canvas);
        rt = &box->addComponent<RectTransform>();
        rt->sizeDelta = {480, 300};  // reference units: 160 x 100 pixels here
        label = &box->addComponent<Label>();
        label->fontSize = 90;
        label->bold = true;
        label->color = Color::white();
        label->text = "Get one more ticket for an endless run";
    }
    void TearDown() override {
        // The engine goes before the context, so that the renderer is torn down while its GL
        // context still exists.
        engine.reset();
        ctx.reset();
    }
    // Lit pixels inside and outside the box's screen rect (centred on the screen).
    void count(int& inside, int& outside) {
        // Draws first, so the pixels and the label's layout reflect whatever the test has just
        // changed.
        engine->frame(1.0f / 60);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // A failed assertion returns from this helper only; the calling test goes on with its
        // counts as they were.
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
        inside = outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Red alone is enough for white text on black; faint edge pixels below 100 are not
                // counted.
                if (rgba[(static_cast<size_t>(y) * w + x) * 4] < 100) continue;
                // Half of 160 x 100 plus one pixel of slack: x from 99 to 261, y from 269 to 371.
                const bool in = x >= kW / 2 - 81 && x <= kW / 2 + 81 && y >= kH / 2 - 51 && y <= kH / 2 + 51;
                ++(in ? inside : outside);
            }
    }

    std::unique_ptr<OffscreenContext> ctx;
    std::unique_ptr<Engine> engine;
    GlRenderer* renderer = nullptr;
    Object* box = nullptr;
    RectTransform* rt = nullptr;
    Label* label = nullptr;
};

TEST_F(LabelLayoutTest, ALongTextIsDrawnWrappedInsideItsRectAtAReadableSize) {
    int inside = 0, outside = 0;
    count(inside, outside);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    ASSERT_TRUE(label->layout.fits);
    EXPECT_GT(label->layout.lines, 1);
    // 90 units at a third of the size are 30 pixels, the size before any shrinking.
    EXPECT_GE(label->layout.pixelSize, 30 * Label::kMinFitScale);
}

TEST_F(LabelLayoutTest, AScaleAnimationStretchesTheFittedBlockWithoutFittingAgain) {
    int inside = 0, outside = 0;
    count(inside, outside);
    const uint64_t key = label->layoutKey;
    // A copy, because later frames may change the label's own layout.
    const TextFit fitted = label->layout;
    box->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    int halfInside = 0, halfOutside = 0;
    count(halfInside, halfOutside);
    EXPECT_EQ(label->layoutKey, key);
    EXPECT_EQ(label->layout.pixelSize, fitted.pixelSize);
    EXPECT_EQ(halfOutside, 0);
    EXPECT_LT(halfInside, inside * 0.5);  // about a quarter of the ink
    EXPECT_GT(halfInside, inside * 0.1);
    // A new text or rect is fitted again.
    box->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    rt->sizeDelta = {900, 300};
    // The box is now 300 pixels wide while count() still tests the old 160, so the counts are not
    // checked here.
    count(inside, outside);
    EXPECT_NE(label->layoutKey, key);
    EXPECT_GT(label->layout.pixelSize, fitted.pixelSize);  // more room, larger letters
}

TEST(LabelLayout_Offscreen, TheCheckUsesTheRenderersLayoutWithoutAContext) {
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed";
    Engine engine;
    Object* o = engine.createObject("Label");
    auto& l = o->addComponent<Label>();
    l.fontSize = 52;
    l.text = "WILLKOMMEN ZURÜCK";
    // At scale 1 a unit is a pixel, so an unshrunk label keeps its 52.
    const TextFit* wide = LabelLayout::fit(text, l, {900, 80}, 1.0f);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pixelSize, 52);
    const TextFit* narrow = LabelLayout::fit(text, l, {420, 80}, 1.0f);
    ASSERT_NE(narrow, nullptr);
    EXPECT_LT(narrow->pixelSize, 52);
    EXPECT_TRUE(narrow->fits);
    l.shrinkToFit = false;  // kept at its size, and so reported as not fitting
    const TextFit* kept = LabelLayout::fit(text, l, {420, 80}, 1.0f);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->pixelSize, 52);
    EXPECT_FALSE(kept->fits);
}

}  // namespace
}  // namespace platform
