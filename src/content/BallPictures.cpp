/*
 * Renders one ball look into a small picture for the UI. The ball mesh, plus an ornament when the
 * look names one, is drawn into a MeshRaster with textures from BallTextures, while a Canvas
 * receives only the soft shadow. The resolved render is then blended over that shadow pixel by
 * pixel, and the canvas image is handed out.
 */
#include "content/BallPictures.h"

#include "content/BallMeshes.h"
#include "content/BallTextures.h"
#include "content/Canvas.h"
#include "content/MeshRaster.h"

namespace content {

platform::ImageData BallPictures::skin(const BallLook& look) {
    MeshRaster r(kSize, kSize, 2);
    // Slightly from above and to the side so the face and the ornament both read.
    r.setCamera({-1.4f, 1.5f, -4.6f}, {0, 0.25f, 0}, 0, 1.55f);
    const auto ballTex = BallTextures::ball(look);
    r.draw(BallMeshes::ball(look.ballModel), Xform::rotateY(-12), &ballTex, Color::white());
    // An empty model name means the look has no ornament. Otherwise it takes the same turn as the
    // ball, because its mesh is fitted around it.
    if (look.model[0]) {
        const auto descTex = BallTextures::desc(look);
        r.draw(BallMeshes::ornament(look.model), Xform::rotateY(-12), &descTex, Color::white());
    }
    platform::ImageData ball = r.resolve();
    Canvas cv(kSize, kSize);
    cv.ellipse({kSize * 0.5f, kSize * 0.86f}, {kSize * 0.3f, kSize * 0.06f},
               Paint::solid(Color(0, 0, 0, 0.22f)), 6.0f);
    // Composite the render over the shadow.
    auto& dst = cv.image();
    // Both images are kSize square, so one x, y addresses both.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint8_t* s = ball.at(x, y);
            uint8_t* d = dst.at(x, y);
            Color out = blendOver({d[0] / 255.0f, d[1] / 255.0f, d[2] / 255.0f, d[3] / 255.0f},
                                  {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f});
            d[0] = static_cast<uint8_t>(out.r * 255 + 0.5f);
            d[1] = static_cast<uint8_t>(out.g * 255 + 0.5f);
            d[2] = static_cast<uint8_t>(out.b * 255 + 0.5f);
            d[3] = static_cast<uint8_t>(out.a * 255 + 0.5f);
        }
    return cv.take();
}

}  // namespace content
