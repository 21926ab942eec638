/*
 * Ties resource paths to the functions that produce their data. Four local registrars cover balls,
 * track, hub and interface, and registerContent runs them after registerAudio on one shared
 * Resources object. Images and meshes are handed over as lambdas that make the data when called,
 * while sprites are plain records of an image path, a rectangle and borders. The path strings are
 * the contract: a sprite finds its image by path, and several generators receive the very path
 * they were registered under to choose what to make.
 */
#include "content/ContentLibrary.h"

#include <string>

#include "content/BallCatalog.h"
#include "content/BallMeshes.h"
#include "content/BallPictures.h"
#include "content/BallTextures.h"
#include "content/HubMeshes.h"
#include "content/ThemePalette.h"
#include "content/TrackMeshes.h"
#include "content/TrackTextures.h"
#include "content/UiAtlas.h"
#include "content/audio/AudioLibrary.h"
#include "platform/assets/Resources.h"

namespace content {

namespace {
using platform::ImageData;
using platform::MeshData;

// Fills an 8 by 8 image with one colour, four bytes a pixel in the order r, g, b, a. Channels have
// to lie in 0..1: adding 0.5 before the cast rounds to the nearest byte, so 0.5 becomes 128 and 1
// stays 255, but a larger channel would not fit in uint8_t.
ImageData solidImage(Color c) {
    ImageData img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
        }
    return img;
}

void registerBalls(platform::Resources& r) {
    for (int level = 1; level <= BallCatalog::kCount; ++level) {
        // This reference serves only the current pass. The lambdas run later, so they capture the
        // level number by value and look the entry up again.
        const BallLook& look = BallCatalog::look(level);
        const std::string pic = look.pic();
        r.addImage("Balls/" + pic, [level] { return BallTextures::ball(BallCatalog::look(level)); });
        r.addImage("Skin/" + pic, [level] { return BallPictures::skin(BallCatalog::look(level)); });
        // Planes and store rows show "Skin/" as a sprite; it covers the whole picture.
        r.addSprite("Skin/" + pic,
                    {"Skin/" + pic, 0, 0, BallPictures::kSize, BallPictures::kSize, 0, 0, 0, 0});
        // A look with an empty descPic gets no description image; without the test it would be
        // registered under the bare path "Desc/".
        if (!look.descPic().empty())
            r.addImage("Desc/" + look.descPic(),
                       [level] { return BallTextures::desc(BallCatalog::look(level)); });
    }
    // Both list calls below report their length through n, so the first list has to be walked
    // before the second call replaces the value.
    int n = 0;
    const char* const* balls = BallCatalog::ballModels(n);
    for (int i = 0; i < n; ++i) {
        // The lambda captures its own copy of the string, since a reference to this loop variable
        // would dangle once the pass ends.
        std::string name = balls[i];
        r.addMesh("BallParameters/ballMeshes/" + name, [name] { return BallMeshes::ball(name); });
    }
    const char* const* ornaments = BallCatalog::ornamentModels(n);
    for (int i = 0; i < n; ++i) {
        std::string name = ornaments[i];
        r.addMesh("BallParameters/meshs/" + name, [name] { return BallMeshes::ornament(name); });
    }
    // The open/unopen materials of the asset, as their main textures: full colour and locked slate.
    r.addImage("BallParameters/open", [] { return solidImage(Color::white()); });
    r.addImage("BallParameters/unopen", [] { return solidImage(Color::hex(0x3A3F55)); });
}

// Registers the art of each theme, then shapes and images with fixed names. For theme 0 the plate
// paths are Plates/2002, Plates/4001, Plates/8002 and the disks Plates/c2002, Plates/d2002 and
// Plates/t2002.
void registerTrack(platform::Resources& r) {
    for (int c = 0; c < ThemePalette::kThemeCount; ++c) {
        const std::string p = std::to_string(2002 + c);
        r.addImage("Plates/" + p, [c] { return TrackTextures::plate(c); });
        r.addImage("Plates/" + std::to_string(4001 + c), [c] { return TrackTextures::decoration(c); });
        // Themes below kSkyTheme get a single sky, with the theme number as the last path part.
        // From kSkyTheme on there is one image for each entry of skyColors(), with the entry's
        // index added as a further path part.
        if (c < ThemePalette::kSkyTheme)
            r.addImage("Sky/" + std::to_string(c), [c] { return TrackTextures::sky(c); });
        else
            for (int i = 0; i < static_cast<int>(ThemePalette::skyColors().size()); ++i)
                r.addImage("Sky/" + std::to_string(c) + "/" + std::to_string(i),
                           [c, i] { return TrackTextures::sky(c, i); });
        r.addImage("Plates/" + std::to_string(8002 + c), [c] { return TrackTextures::tunnel(c); });
        for (char kind : {'c', 'd', 't'})
            r.addImage(std::string("Plates/") + kind + p, [c, kind] { return TrackTextures::disk(c, kind); });
    }
    static const char* const meshes[] = {"Track/Plate",          "Track/FinishPlate",
                                         "Track/ThinSlope",      "Track/ThinSlopeS",
                                         "Track/Roller",         "Track/DiskCircle",
                                         "Track/DiskDiamond",    "Track/DiskTriangle",
                                         "Track/Tunnel",         "Track/TunnelLongLong",
                                         "Track/BeginTunnel",    "Track/Ring",
                                         "Track/Trampoline",     "Track/Boost",
                                         "Track/DangerBlock",    "Track/Gem",
                                         "Decorations/1",        "Decorations/2",
                                         "Decorations/3",        "Decorations/4",
                                         "Decorations/5",        "Decorations/6",
                                         "Decorations/7",        "Decorations/8",
                                         "Decorations/9",        "Sky/Backdrop",
                                         "Effects/LandingSpark", "Effects/SpeedStreak"};
    for (const char* m : meshes) {
        std::string name = m;
        // The path doubles as the argument that tells TrackMeshes::make what to build, so renaming
        // a path here also changes what is asked of the generator.
        r.addMesh(name, [name] { return TrackMeshes::make(name); });
    }
    static const char* const images[] = {
        "Track/danger",  "Effects/landing_spark", "Effects/speed_streak", "Effects/landing_ring",
        "Effects/trail", "Effects/glow",          "Effects/fly_1",        "Effects/fly_2",
        "Effects/fly_3", "Effects/fly_4",         "Effects/fly_5",        "Effects/fly_6",
        "Effects/fly_7", "Effects/confetti"};
    for (const char* i : images) {
        std::string name = i;
        r.addImage(name, [name] { return TrackTextures::fixed(name); });
    }
}

// These names have to match the comparisons in HubMeshes::make, which returns an empty mesh for a
// name it does not know.
void registerHub(platform::Resources& r) {
    for (const char* m : {"Hub/Place", "Hub/PlaceLocked", "Hub/Plane", "Hub/GiftBoxSmall", "Hub/GiftBoxBig",
                          "Hub/RecycleBin"}) {
        std::string name = m;
        r.addMesh(name, [name] { return HubMeshes::make(name); });
    }
}

void registerUi(platform::Resources& r) {
    for (const char* t : UiAtlas::kTextures) {
        std::string name = t;
        r.addImage(name, [name] { return UiAtlas::paint(name); });
    }
    // A sprite holds no pixels of its own: it points at an image through e.texture and adds a
    // rectangle and borders, so several sprites can share one painted texture.
    for (const UiAtlas::Entry& e : UiAtlas::layout())
        r.addSprite(e.path, {e.texture, e.x, e.y, e.width, e.height, e.borderLeft, e.borderRight, e.borderTop,
                             e.borderBottom});
}
}  // namespace

void registerContent(platform::Resources& resources) {
    registerAudio(resources);
    registerBalls(resources);
    registerTrack(resources);
    registerHub(resources);
    registerUi(resources);
}

}  // namespace content
