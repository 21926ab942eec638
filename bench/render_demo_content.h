/*
 * Builds meshes, images and sprites in code and assembles from them a 3D scene with a UI on top,
 * so the renderer can be exercised without asset files. registerResources files the generators
 * under "Demo/..." names, and buildDemo refers to them by those same strings, so a renamed
 * resource has to change in both places. Resources must therefore be registered before the scene
 * is drawn. The scene mixes plain meshes, a trail, particles, sliced and filled images, masks and
 * text to cover many drawing paths at once.
 */
#pragma once

// Small procedural resources and a demo scene for the render demo and benchmark, standing in
// for the game's content.
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace demo {

using namespace platform;

// Makes a sphere of diameter 1 from a grid of (rings + 1) by (segments + 1) vertices. The last
// column repeats the first position so that u can reach 1 at the seam instead of wrapping back to
// 0. With 16 rings and 24 segments that is 425 vertices and 2304 indices.
inline MeshData sphere(int rings, int segments, Color a, Color b) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings, phi = v * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments, th = u * 6.2831853f;
            // phi runs from the top pole at r = 0 to the bottom pole at r = rings. The vector has
            // unit length, so it serves as the normal, and half of it as the position.
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({u, v});
            // Integer halving groups vertices two by two into a checker: r = 2, s = 0 gives 1 and
            // colour a, while r = 2, s = 2 gives 2 and colour b.
            m.colors.push_back(((r / 2 + s / 2) % 2) ? a : b);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // One row holds segments + 1 vertices, so that is the step to the vertex below. With
            // 24 segments, r = 1 and s = 0 give i0 = 25, i1 = 26, i2 = 50 and i3 = 51.
            uint32_t i0 = static_cast<uint32_t>(r * (segments + 1) + s), i1 = i0 + 1,
                     i2 = i0 + static_cast<uint32_t>(segments + 1), i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    return m;
}

// A unit cube with eight corners shared between its faces, and no normals or texture coordinates.
// A corner belongs to three faces, so flat normals for each face would need the corners split.
inline MeshData box(Color c) {
    MeshData m;
    const Vec3 corners[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                             {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    m.positions.assign(corners, corners + 8);
    m.colors.assign(8, c);
    // Six indices to a face, in the order back, front, bottom, top, left, right, with back at z =
    // -0.5. They depend on the order of the corners above.
    m.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return m;
}

// A white rounded panel, 64x64 with 20-pixel corners, for nine-slicing.
inline ImageData roundedPanel() {
    ImageData img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // How far the pixel centre lies outside the inner square from 20 to 44, and zero
            // within it. The distance d is then measured from the nearest corner centre, which
            // rounds the corners.
            float dx = std::max({20.0f - x - 0.5f, x + 0.5f - 44.0f, 0.0f});
            float dy = std::max({20.0f - y - 0.5f, y + 0.5f - 44.0f, 0.0f});
            float d = std::sqrt(dx * dx + dy * dy);
            // Fades over the last pixel: at (0, 32) d is 19.5, which gives alpha 0.5, while at (0,
            // 0) d is about 27.6, which gives 0.
            float a = std::clamp(20.0f - d, 0.0f, 1.0f);
            uint8_t* p = img.at(x, y);
            // Transparent pixels are white as well, so filtering across the edge does not blend in
            // a dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}

inline ImageData coin() {
    ImageData img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // 63.5 is the middle of pixel indices 0 to 127, so the disc is symmetric.
            float dx = x - 63.5f, dy = y - 63.5f, d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = img.at(x, y);
            bool rim = d > 50;
            p[0] = rim ? 230 : 255;
            p[1] = rim ? 160 : 205;
            p[2] = rim ? 20 : 50;
            // Opaque up to a distance of 61 and gone at 62, which leaves a darker rim about 11
            // pixels wide outside 50.
            p[3] = static_cast<uint8_t>(std::clamp(62.0f - d, 0.0f, 1.0f) * 255);
        }
    return img;
}

inline void registerResources(Resources& res) {
    res.addMesh("Demo/ball_red", [] { return sphere(16, 24, Color::hex(0xEF476F), Color::hex(0xFFD166)); });
    res.addMesh("Demo/ball_blue", [] { return sphere(16, 24, Color::hex(0x118AB2), Color::hex(0x06D6A0)); });
    res.addMesh("Demo/plate", [] { return box(Color::hex(0x8ECAE6)); });
    res.addImage("Demo/ui_atlas", roundedPanel);
    res.addImage("Demo/coin", coin);
    SpriteData panel;
    panel.texture = "Demo/ui_atlas";
    panel.width = panel.height = 64;
    // Two pixels more than the 20-pixel corner radius, so the whole curve stays in the unstretched
    // corners and only a straight 20-pixel middle is stretched.
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 22;
    res.addSprite("Demo/panel", panel);
    SpriteData coinSprite;
    coinSprite.texture = "Demo/coin";
    coinSprite.width = coinSprite.height = 128;
    res.addSprite("Demo/coin", coinSprite);
}

inline Object* rect(Engine& e, const char* name, Object* parent, Vec2 pos, Vec2 size) {
    Object* o = e.createObject(name, parent);
    auto& rt = o->addComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// A run-like 3D scene with a hub-like UI over it.
inline void buildDemo(Engine& e, Scene& scene) {
    // The camera stands at z = -8 and the last plate at z = 44, 52 units along z, so the row of
    // plates reaches well into the fog range.
    scene.renderSettings().fog = true;
    scene.renderSettings().fogStart = 10;
    scene.renderSettings().fogEnd = 60;
    Object* cam = e.createObject("Camera");
    cam->transform().setLocalPosition({0, 4, -8});
    cam->transform().setLocalEulerAngles({20, 0, 0});
    cam->addComponent<Camera>().background = Color::hex(0xBDE0FE);
    Object* sun = e.createObject("Sun");
    sun->transform().setLocalEulerAngles({50, -30, 0});
    sun->addComponent<Light>();
    for (int i = 0; i < 12; ++i) {
        Object* plate = e.createObject("Plate");
        // The unit box is scaled to 3.6 along z but spaced by 4, which leaves a gap of 0.4 between
        // plates.
        plate->transform().setLocalPosition({0, 0, i * 4.0f});
        plate->transform().setLocalScale({4, 0.4f, 3.6f});
        plate->addComponent<MeshRenderer>().mesh = "Demo/plate";
    }
    Object* ball = e.createObject("Ball");
    // The plate top is at 0.2 and the ball's radius is 0.5, so 0.7 rests it exactly on the plate.
    ball->transform().setLocalPosition({0, 0.7f, 1});
    ball->addComponent<MeshRenderer>().mesh = "Demo/ball_red";
    auto& trail = ball->addComponent<TrailRenderer>();
    trail.startColor = Color::hex(0xFFD166, 0.8f);
    auto& ps = ball->addComponent<ParticleSystem>();
    ps.startColor = Color::hex(0xFFFFFF, 0.9f);
    ps.endColor = Color::hex(0xFFD166, 0.0f);
    ps.emissionRate = 30;
    ps.gravity = 2;
    ps.coneAngle = 60;

    Object* ui = e.createObject("Canvas");
    ui->addComponent<RectTransform>();
    ui->addComponent<Canvas>();
    Object* panel = rect(e, "Panel", ui, {0, -500}, {900, 520});
    auto& pi = panel->addComponent<Image>();
    pi.sprite = "Demo/panel";
    pi.type = ImageType::Sliced;
    pi.color = Color::hex(0xFFFFFF, 0.92f);
    // The items below are children of this panel, so meshes and outlined text are drawn under a
    // mask as well.
    panel->addComponent<RectMask>();
    for (int i = 0; i < 3; ++i) {
        Object* item = rect(e, "BallItem", panel, {-280.0f + i * 280.0f, 40}, {220, 220});
        item->addComponent<MeshRenderer>().mesh = i % 2 ? "Demo/ball_blue" : "Demo/ball_red";
        item->transform().setLocalEulerAngles({-15, 20.0f * i, 0});
        Object* lv = rect(e, "Level", item, {0, -140}, {200, 60});
        auto& l = lv->addComponent<Label>();
        l.text = "Lv." + std::to_string(i + 1);
        l.fontSize = 44;
        l.bold = true;
        l.color = Color::white();
        l.outlineColor = Color::hex(0x2B2D42);
        l.outlineWidth = 3;
    }
    Object* coinObj = rect(e, "Coin", ui, {-380, 860}, {100, 100});
    coinObj->addComponent<Image>().sprite = "Demo/coin";
    Object* gold = rect(e, "Gold", ui, {-80, 860}, {420, 100});
    auto& gl = gold->addComponent<Label>();
    gl.text = "123.45K";
    gl.fontSize = 64;
    gl.alignment = TextAlign::Left;
    gl.color = Color::hex(0x2B2D42);
    Object* timer = rect(e, "Timer", ui, {380, 860}, {120, 120});
    auto& ti = timer->addComponent<Image>();
    ti.type = ImageType::Filled;
    ti.fillMethod = FillMethod::Radial360;
    ti.fillAmount = 0.7f;
    ti.color = Color::hex(0x06D6A0);
    Object* bar = rect(e, "Bar", ui, {0, 700}, {600, 40});
    auto& bi = bar->addComponent<Image>();
    bi.type = ImageType::Filled;
    bi.fillAmount = 0.4f;
    bi.color = Color::hex(0xEF476F);
    Object* hello = rect(e, "Hello", ui, {0, 300}, {1000, 300});
    hello->transform().setLocalEulerAngles({0, 0, 8});
    auto& hl = hello->addComponent<Label>();
    // Latin, Chinese, Arabic, Cyrillic, Korean and Japanese in one label, with a line break, so
    // font coverage and right-to-left text are exercised together under rotation and group alpha.
    hl.text = "Rollmerge 合并 ادمج الكرات\nПривет · 공 · ボール";
    hl.fontSize = 60;
    hl.color = Color::hex(0x073B4C);
    hello->addComponent<CanvasGroup>().alpha = 0.85f;
}

}  // namespace demo
