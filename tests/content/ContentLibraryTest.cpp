/*
 * Checks the game's built-in content after it has been registered in a Resources object: that the
 * paths the game asks for exist, and that the meshes, images and sprites behind the registered
 * paths are usable. The well-formedness tests walk the lists that Resources itself returns, so
 * newly registered content is covered without editing them. The first test works the other way
 * round and spells out the expected paths, since a missing entry would not show up in those lists.
 * Failures carry the path, because one loop covers many assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/BallCatalog.h"
#include "content/ContentLibrary.h"
#include "content/ThemePalette.h"
#include "platform/assets/Resources.h"

namespace {

// Each test gets its own Resources, filled again in SetUp, so nothing registered or loaded in one
// test reaches another.
class ContentLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { content::registerContent(res); }
    platform::Resources res;
};

TEST_F(ContentLibraryTest, RegistersEveryPathTheGameNames) {
    std::vector<std::string> images, sprites, meshes;
    // Expected paths are derived from the catalogue, so a changed picture or model name moves the
    // expectation with it. The second mesh and the description picture are wanted only for looks
    // that name a model.
    for (int level = 1; level <= 50; ++level) {
        const auto& b = content::BallCatalog::look(level);
        images.push_back("Balls/" + b.pic());
        images.push_back("Skin/" + b.pic());
        sprites.push_back("Skin/" + b.pic());
        meshes.push_back("BallParameters/ballMeshes/" + std::string(b.ballModel));
        if (b.model[0]) {
            meshes.push_back("BallParameters/meshs/" + std::string(b.model));
            images.push_back("Desc/" + b.descPic());
        }
    }
    // Ball store cards show "Balls/" + the item number.
    images.push_back("Balls/1");
    images.push_back("Balls/50");
    meshes.push_back("BallParameters/ballMeshes/Character");  // fallback ball mesh
    for (int c = 0; c < 5; ++c) {
        // With c from 0 to 4 this asks for plates 2002 to 2006, 4001 to 4005 and 8002 to 8006. The
        // prefixed ones below reuse the first range, from c2002 to t2006.
        for (int base : {2002, 4001, 8002}) images.push_back("Plates/" + std::to_string(base + c));
        for (const char* k : {"c", "d", "t"})
            images.push_back("Plates/" + std::string(k) + std::to_string(2002 + c));
    }
    // Themes 0 to 3 have a single sky each, while theme 4 has one numbered picture for each sky
    // colour.
    for (int c = 0; c < 4; ++c) images.push_back("Sky/" + std::to_string(c));
    for (size_t i = 0; i < content::ThemePalette::skyColors().size(); ++i)
        images.push_back("Sky/4/" + std::to_string(i));
    images.push_back("Effects/confetti");
    images.push_back("BallParameters/open");
    images.push_back("BallParameters/unopen");
    sprites.push_back("Tasks/task-1");  // the game task's icon
    // EXPECT rather than ASSERT lets one run list all the missing paths.
    for (const auto& p : images) EXPECT_TRUE(res.hasImage(p)) << p;
    for (const auto& p : sprites) EXPECT_TRUE(res.hasSprite(p)) << p;
    for (const auto& p : meshes) EXPECT_TRUE(res.hasMesh(p)) << p;
}

TEST_F(ContentLibraryTest, MeshesAreWellFormed) {
    for (const auto& path : res.meshPaths()) {
        const platform::MeshData* m = res.mesh(path);
        ASSERT_NE(m, nullptr) << path;
        const size_t n = m->positions.size();
        EXPECT_GT(n, 0u) << path;
        // Indices are read in threes as triangles, so a remainder would mean an incomplete one.
        EXPECT_EQ(m->indices.size() % 3, 0u) << path;
        EXPECT_EQ(m->normals.size(), n) << path;
        // Texture coordinates and vertex colours are optional, but when present there must be one
        // for each position, as they share the same index.
        EXPECT_TRUE(m->uvs.empty() || m->uvs.size() == n) << path;
        EXPECT_TRUE(m->colors.empty() || m->colors.size() == n) << path;
        // An index equal to n is already out of range. ASSERT stops the test at the first bad
        // value, which keeps one broken mesh from printing thousands of failures.
        for (uint32_t i : m->indices) ASSERT_LT(i, n) << path;
        for (const auto& nr : m->normals) ASSERT_NEAR(nr.length(), 1.0f, 1e-3f) << path;
        // Testing the sum covers all three coordinates at once: a NaN or an infinity in any of
        // them leaves the sum non-finite, and opposite infinities add up to NaN.
        for (const auto& p : m->positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << path;
    }
}

TEST_F(ContentLibraryTest, TexturesHaveTheirSizeAndAreNotBlank) {
    for (const auto& path : res.imagePaths()) {
        const platform::ImageData* img = res.image(path);
        ASSERT_NE(img, nullptr) << path;
        EXPECT_GT(img->width, 0) << path;
        EXPECT_LE(img->width, 1024) << path;
        EXPECT_LE(img->height, 1024) << path;
        // Four bytes per pixel. This has to hold before the loop below, which reads i + 3 without
        // a bounds check of its own.
        ASSERT_EQ(img->pixels.size(), static_cast<size_t>(img->width) * img->height * 4) << path;
        // Not blank: something opaque, and more than one colour unless it is a flat material.
        size_t opaque = 0;
        bool varied = false;
        for (size_t i = 0; i < img->pixels.size(); i += 4) {
            // Any alpha above zero counts here, including a nearly transparent pixel.
            if (img->pixels[i + 3] > 0) ++opaque;
            // Compares each pixel with the first one, channel by channel. A difference in alpha
            // alone is enough to count as varied.
            for (int k = 0; k < 4; ++k) varied |= img->pixels[i + k] != img->pixels[k];
        }
        EXPECT_GT(opaque, 0u) << path;
        if (path.rfind("BallParameters/", 0) != 0) {
            EXPECT_TRUE(varied) << path;
        }
    }
}

TEST_F(ContentLibraryTest, SkiesMeetTheFogAtTheHorizonAndAreNeverBlack) {
    using content::ThemePalette;
    for (int theme = 0; theme < ThemePalette::kThemeCount; ++theme) {
        const int colours =
            theme == ThemePalette::kSkyTheme ? static_cast<int>(ThemePalette::skyColors().size()) : 1;
        for (int i = 0; i < colours; ++i) {
            const std::string path = "Sky/" + std::to_string(theme) +
                                     (theme == ThemePalette::kSkyTheme ? "/" + std::to_string(i) : "");
            const platform::ImageData* img = res.image(path);
            ASSERT_NE(img, nullptr) << path;
            // Reads one channel, scaled to 0..1 to match Color. Pixels are stored row by row, so
            // (x, y) is pixel y * width + x.
            auto at = [img](int x, int y, int k) {
                return img->pixels[(static_cast<size_t>(y) * img->width + x) * 4 + k] / 255.0f;
            };
            // Just under the horizon the sky is the fog's colour, where the far track fades out.
            const platform::Color fog = ThemePalette::horizon(theme, i);
            const int y = img->height / 2;
            for (int x : {0, img->width / 2, img->width - 1}) {
                // The tolerance of 0.04 is about 10 steps out of 255. Sampling both edges and the
                // middle also catches a horizon that changes colour across the picture.
                EXPECT_NEAR(at(x, y, 0), fog.r, 0.04) << path;
                EXPECT_NEAR(at(x, y, 1), fog.g, 0.04) << path;
                EXPECT_NEAR(at(x, y, 2), fog.b, 0.04) << path;
            }
            // No band of the picture is a black void: every row has some light in it.
            for (int row = 0; row < img->height; ++row) {
                float brightest = 0;
                for (int x = 0; x < img->width; ++x)
                    brightest = std::max({brightest, at(x, row, 0), at(x, row, 1), at(x, row, 2)});
                // The limit is just under 18 of 255, and one channel of one pixel in the row is
                // enough to pass.
                ASSERT_GT(brightest, 0.07f) << path << " row " << row;
            }
        }
    }
}

TEST_F(ContentLibraryTest, SpritesPointInsideRegisteredTextures) {
    for (const auto& path : res.spritePaths()) {
        const platform::SpriteData* s = res.sprite(path);
        ASSERT_NE(s, nullptr);
        // Asserted first because the image is dereferenced below to compare the sprite's rectangle
        // with its size.
        ASSERT_TRUE(res.hasImage(s->texture)) << path << " -> " << s->texture;
        const platform::ImageData* img = res.image(s->texture);
        EXPECT_GE(s->x, 0) << path;
        EXPECT_GE(s->y, 0) << path;
        EXPECT_GT(s->width, 0) << path;
        EXPECT_GT(s->height, 0) << path;
        // A sprite may reach exactly to the texture's edge, so a full-size sprite at (0, 0)
        // passes.
        EXPECT_LE(s->x + s->width, img->width) << path;
        EXPECT_LE(s->y + s->height, img->height) << path;
        // The + 1 allows borders that use up the whole sprite: 32 + 32 on a width of 64 gives 64 <
        // 65, with no stretchable middle left.
        EXPECT_LT(s->borderLeft + s->borderRight, s->width + 1) << path;
        EXPECT_LT(s->borderTop + s->borderBottom, s->height + 1) << path;
    }
}

TEST(ContentBallCatalog, FiftyDistinctLooks) {
    std::vector<std::string> keys;
    // Levels start at 1, and each look must carry the level it was asked for.
    for (int level = 1; level <= content::BallCatalog::kCount; ++level) {
        const auto& b = content::BallCatalog::look(level);
        EXPECT_EQ(b.level, level);
        EXPECT_GE(b.eff, 0);
        EXPECT_LE(b.eff, 7);
        char key[128];
        // The key holds what sets two looks apart: base colour, pattern, face and the two model
        // names. Colours are rounded to three decimals, so a difference such as 0.5001 against
        // 0.5002 does not count. eff is left out, so two looks that differ only there fail as
        // duplicates.
        std::snprintf(key, sizeof key, "%.3f%.3f%.3f|%d|%d|%s|%s", b.base.r, b.base.g, b.base.b,
                      static_cast<int>(b.pattern), static_cast<int>(b.face), b.ballModel, b.model);
        for (const auto& k : keys) EXPECT_NE(k, key) << "level " << level;
        keys.push_back(key);
    }
}

}  // namespace
