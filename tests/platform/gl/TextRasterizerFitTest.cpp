#include <gtest/gtest.h>

#include <string>

#include "platform/gl/TextRasterizer.h"

namespace platform {
namespace {

TEST(TextRasterizer_Fit, ChoosesTheLargestReadableLayoutAndDrawsExactlyThat) {
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed";
    constexpr int kDesign = 52, kMin = 32;  // 60 % of the design size, rounded up
    enum class Expect { Design, ShrunkLine, OneLine, Wrapped, Overflow };
    struct Case {
        const char* text;
        int boxW, boxH;
        Expect expect;
    };
    const Case cases[] = {
        {"PLAY", 400, 100, Expect::Design},
        {"WILLKOMMEN ZURÜCK", 560, 80, Expect::ShrunkLine},  // a little too wide: shrinks, stays one line
        {"Get one more ticket for an endless run", 560, 200, Expect::Wrapped},
        {"每日任务完成后领取奖励并继续挑战下一关", 400, 200,
         Expect::Wrapped},  // breaks between wide characters
        {"استلام المكافأة الآن", 300, 140, Expect::Wrapped},
        // The space before French closing punctuation is no break: one shrunk line, not "?" alone.
        {"CONTINUER ?", 260, 200, Expect::OneLine},
        {"БЕЗКОШТОВНО", 150, 200, Expect::Overflow},  // one long word: the smallest size, reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextFit fit;
        ASSERT_TRUE(text.fit(c.text, kDesign, kMin, true, 3, c.boxW, c.boxH, true, fit));
        switch (c.expect) {
            case Expect::Design:
                EXPECT_EQ(fit.pixelSize, kDesign);
                EXPECT_EQ(fit.lines, 1);
                break;
            case Expect::ShrunkLine:
                EXPECT_LT(fit.pixelSize, kDesign);
                EXPECT_GE(fit.pixelSize, kDesign * TextRasterizer::kShrinkBeforeWrap);
                EXPECT_EQ(fit.lines, 1);
                break;
            case Expect::OneLine:
                EXPECT_EQ(fit.lines, 1);
                break;
            case Expect::Wrapped:
                EXPECT_GT(fit.lines, 1);
                EXPECT_GE(fit.pixelSize, kMin);
                break;
            case Expect::Overflow:
                EXPECT_FALSE(fit.fits);
                EXPECT_EQ(fit.pixelSize, kMin);
                break;
        }
        if (c.expect != Expect::Overflow) {
            EXPECT_TRUE(fit.fits);
            EXPECT_LE(fit.width, c.boxW);
            EXPECT_LE(fit.height, c.boxH);
        }
        // The renderer draws what was measured: the bitmap is the block plus its one-pixel rim.
        TextBitmap bmp;
        ASSERT_TRUE(text.render(c.text, fit.pixelSize, true, fit.outlinePx, fit.wrapWidth, 1, bmp));
        EXPECT_EQ(bmp.width, fit.width + 2);
        EXPECT_EQ(bmp.height, fit.height + 2);
    }
}

TEST(TextRasterizer_Fit, AWrappedBlockBeatsAShrunkLineOnlyWhenTheLineLosesTooMuch) {
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no fonts installed";
    int w = 0, h = 0;
    const char* sentence = "Daily tasks refresh every day";
    ASSERT_TRUE(text.measure(sentence, 40, false, w, h));
    TextFit slightly, much;
    // 90 % of the width: one line at about 90 % of the size.
    ASSERT_TRUE(text.fit(sentence, 40, 24, false, 0, w * 9 / 10, 3 * h, true, slightly));
    EXPECT_EQ(slightly.lines, 1);
    EXPECT_EQ(slightly.wrapWidth, 0);
    // Half the width in a tall box: two lines at a larger size than one line could keep.
    ASSERT_TRUE(text.fit(sentence, 40, 24, false, 0, w / 2, 3 * h, true, much));
    EXPECT_GE(much.lines, 2);
    EXPECT_GT(much.pixelSize, 24);
    EXPECT_TRUE(much.fits);
    // Without wrapping the same box only takes the smallest size, and still overflows.
    TextFit oneLine;
    ASSERT_TRUE(text.fit(sentence, 40, 24, false, 0, w / 2, 3 * h, false, oneLine));
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_FALSE(oneLine.fits);
    EXPECT_EQ(oneLine.pixelSize, 24);
}

}  // namespace
}  // namespace platform
