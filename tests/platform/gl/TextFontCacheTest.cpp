#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Latin, Cyrillic, Arabic and CJK in one text, so every face of the chain takes part.
constexpr const char* kMixed = "Go Жм مرحبا 3/5 欢";

TEST(TextFontCacheTest, ABurstOfSizesAndOutlinesStaysBoundedAndReusesFonts) {
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no font installed";
    TextBitmap out;
    int drawn = 0;
    for (int px = 6; px < 206; ++px) {
        const int outline = px % 7;
        if (text.render(kMixed, px, px % 2 == 0, outline, px % 3 == 0 ? 400 : 0, px % 3, out)) ++drawn;
        ASSERT_LE(text.openFonts(), TextRasterizer::kMaxOpenFonts) << "at " << px << " px";
    }
    EXPECT_EQ(drawn, 200);
    // Once the cache is full, new sizes resize fonts that are not in use instead of opening files.
    EXPECT_LT(text.fontOpens(), static_cast<int>(TextRasterizer::kMaxOpenFonts) + 8);

    // Fonts that were resized away still draw the same text as a fresh rasterizer.
    TextRasterizer fresh;
    TextBitmap again, reference;
    ASSERT_TRUE(text.render(kMixed, 40, false, 3, 0, 1, again));
    ASSERT_TRUE(fresh.render(kMixed, 40, false, 3, 0, 1, reference));
    EXPECT_EQ(again.width, reference.width);
    EXPECT_EQ(again.height, reference.height);
    EXPECT_EQ(again.coverage, reference.coverage);
    int w = 0, h = 0;
    EXPECT_TRUE(text.measure(kMixed, 40, false, w, h));
    EXPECT_GT(w, 0);
}

// Hundreds of labels, each at its own size and outline width, drawn in one frame.
TEST(TextFontCacheTest, OneFrameOfHundredsOfTextSizesDraws) {
    // Half the reference size: one canvas unit is half a pixel.
    auto ctx = std::make_unique<OffscreenContext>(540, 960);
    if (!ctx->ok()) GTEST_SKIP() << "no offscreen GLES context here";
    auto engine = std::make_unique<Engine>();
    engine->setScreenSize(540, 960);
    auto r = std::make_unique<GlRenderer>(*engine);
    GlRenderer* renderer = r.get();
    engine->setRenderer(std::move(r));
    if (!renderer->text().available()) GTEST_SKIP() << "no font installed";
    engine->createObject("Camera")->addComponent<Camera>().background = Color::black();
    Object* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    constexpr int kLabels = 300;
    for (int i = 0; i < kLabels; ++i) {
        Object* o = engine->createObject("Label" + std::to_string(i), canvas);
        auto& rt = o->addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {(i % 16) / 16.0f, (i / 16) / 20.0f};
        rt.sizeDelta = {300, 120};
        auto& label = o->addComponent<Label>();
        label.text = "Жم欢";
        // 60 pixel sizes (4 to 63) times 5 outline widths (0 to 4 px): 300 distinct fonts.
        label.fontSize = 2.0f * static_cast<float>(4 + i / 5);
        label.outlineColor = Color::black();
        label.outlineWidth = 2.0f * static_cast<float>(i % 5);
        label.bold = i % 2 == 1;
    }
    engine->frame(1.0f / 60);
    engine->frame(1.0f / 60);
    EXPECT_LE(renderer->text().openFonts(), TextRasterizer::kMaxOpenFonts);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    size_t lit = 0;
    for (size_t p = 0; p < rgba.size(); p += 4) lit += rgba[p] > 128;
    EXPECT_GT(lit, 1000u);
    engine.reset();
    ctx.reset();
}

}  // namespace
}  // namespace platform
