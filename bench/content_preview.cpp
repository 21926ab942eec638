// Writes contact sheets of every procedural texture, sprite atlas and mesh as PNGs, and prints how
// long generating everything takes. Usage: content_preview OUT_DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench/demo_usage.h"
#include "content/BallCatalog.h"
#include "content/ContentLibrary.h"
#include "content/MeshRaster.h"
#include "platform/assets/PngWriter.h"
#include "platform/assets/Resources.h"

using namespace content;
using platform::ImageData;

namespace {
using Clock = std::chrono::steady_clock;
// Requests each registered image and mesh once under a timer, then tiles them into contact sheets.
// Images go through collect into sheet and save, while meshes first pass through renderMesh, which
// turns them into pictures that sheet can tile. The sheets work on pointers to images owned by the
// Resources object or by a local vector, so those owners have to outlive the call. A failed save
// only clears a flag that decides the exit code at the end.
double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Lays images out in a grid of fixed cells on a checkered backdrop so transparency shows.
ImageData sheet(const std::vector<const ImageData*>& imgs, int cell, int columns) {
    // Rounds up so that a part-filled last row gets its space: 11 images in 10 columns give (11 +
    // 9) / 10 = 2 rows.
    int rows = (static_cast<int>(imgs.size()) + columns - 1) / columns;
    // Cells have 8 pixels between them and around the edge: 10 columns of 128 make 10 * 136 + 8 =
    // 1368 pixels. An empty list leaves a strip 8 pixels high.
    ImageData out(columns * (cell + 8) + 8, rows * (cell + 8) + 8);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint8_t v = ((x / 8 + y / 8) % 2) ? 70 : 90;
            uint8_t* p = out.at(x, y);
            p[0] = v;
            p[1] = v;
            p[2] = static_cast<uint8_t>(v + 10);
            p[3] = 255;
        }
    for (size_t i = 0; i < imgs.size(); ++i) {
        const ImageData& img = *imgs[i];
        // An image without width would divide by zero in the scale below. Its cell stays empty,
        // and the later images keep their places.
        if (img.width == 0) continue;
        int ox = 8 + static_cast<int>(i % columns) * (cell + 8),
            oy = 8 + static_cast<int>(i / columns) * (cell + 8);
        // Shrinks to fit but doesn't enlarge: 256x128 in a 128 cell gets s = 0.5 and is drawn as
        // 128x64.
        float s = std::min(1.0f, std::min(float(cell) / img.width, float(cell) / img.height));
        // The limit of half a cell means that doubling still fits: 64x64 in a 128 cell fills it
        // exactly, while an image 65 wide keeps its size.
        if (img.width <= cell / 2 && img.height <= cell / 2) s = 2;  // small textures shown larger
        int w = static_cast<int>(img.width * s), h = static_cast<int>(img.height * s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Picks the nearest source pixel without filtering; the clamp keeps float rounding
                // from stepping past the last column or row.
                const uint8_t* src =
                    img.at(std::min(img.width - 1, int(x / s)), std::min(img.height - 1, int(y / s)));
                uint8_t* d = out.at(ox + x, oy + y);
                float a = src[3] / 255.0f;
                // Mixes colour only. The alpha of 255 set with the backdrop stays, so the finished
                // sheet is opaque.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(src[k] * a + d[k] * (1 - a));
            }
    }
    return out;
}

// Draws one mesh, or two in the same space, with a camera framed from their bounds. The second
// texture counts only when m2 is given, and either texture may be null.
ImageData renderMesh(const platform::MeshData& m, const ImageData* tex, const ImageData* tex2 = nullptr,
                     const platform::MeshData* m2 = nullptr, int size = 192) {
    MeshRaster r(size, size, 2);
    Vec3 lo = m.boundsMin(), hi = m.boundsMax();
    // The frame has to hold both meshes, so the box grows to the smaller minimum and the larger
    // maximum on each axis.
    if (m2) {
        Vec3 l2 = m2->boundsMin(), h2 = m2->boundsMax();
        lo = {std::min(lo.x, l2.x), std::min(lo.y, l2.y), std::min(lo.z, l2.z)};
        hi = {std::max(hi.x, h2.x), std::max(hi.y, h2.y), std::max(hi.z, h2.z)};
    }
    Vec3 c = (lo + hi) * 0.5f;
    // Half the diagonal of the box reaches its corners from the centre, whatever the view
    // direction: a 2x2x2 box gives about 1.73. The lower limit keeps a mesh without extent from
    // collapsing the view to zero.
    float radius = std::max(0.01f, (hi - lo).length() * 0.5f);
    // Three-quarter view from behind-left and above, as the run camera sees the track.
    Vec3 dir = Vec3{-0.5f, 0.8f, -0.35f}.normalized();
    // The camera distance and the last argument both scale with the radius, so small and large
    // meshes are framed alike.
    r.setCamera(c + dir * radius * 4, c, 0, radius * 1.05f);
    r.draw(m, Xform{}, tex, Color::white());
    if (m2) r.draw(*m2, Xform{}, tex2, Color::white());
    return r.resolve();
}

bool save(const std::string& dir, const std::string& name, const ImageData& img) {
    std::string path = dir + "/" + name + ".png";
    bool ok = platform::PngWriter::write(path, img);
    if (ok) std::printf("wrote %s (%dx%d)\n", path.c_str(), img.width, img.height);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "OUT_DIR")) return *code;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);

    platform::Resources res;
    auto t0 = Clock::now();
    registerContent(res);
    auto t1 = Clock::now();
    std::vector<std::string> images = res.imagePaths(), meshes = res.meshPaths();
    double slowest = 0;
    std::string slowestName;
    // Fetches each image singly, so that the slowest one can be named in the summary.
    for (const auto& p : images) {
        auto a = Clock::now();
        res.image(p);
        double d = ms(a, Clock::now());
        if (d > slowest) slowest = d, slowestName = p;
    }
    auto t2 = Clock::now();
    for (const auto& p : meshes) res.mesh(p);
    auto t3 = Clock::now();
    size_t tris = 0;
    // Fetches the meshes again to count three indices per triangle. This happens after t3, so it
    // adds nothing to the reported mesh time.
    for (const auto& p : meshes) tris += res.mesh(p)->indices.size() / 3;
    std::printf(
        "register %.2f ms, %zu images %.2f ms (slowest %s %.2f ms), %zu meshes %.2f ms (%zu triangles), "
        "%zu sprites; total %.2f ms\n",
        ms(t0, t1), images.size(), ms(t1, t2), slowestName.c_str(), slowest, meshes.size(), ms(t2, t3), tris,
        res.spritePaths().size(), ms(t0, t3));
    // Starts from a new Resources object for each group, because res has already been asked for
    // everything above. The clock starts after registration, so only the fetching is measured.
    auto groupTime = [&](const char* prefix) {
        platform::Resources fresh;
        registerContent(fresh);
        auto a = Clock::now();
        // rfind limited to position 0 can match only at the start of the path, which makes it a
        // prefix test.
        for (const auto& p : fresh.imagePaths())
            if (p.rfind(prefix, 0) == 0) fresh.image(p);
        for (const auto& p : fresh.meshPaths())
            if (p.rfind(prefix, 0) == 0) fresh.mesh(p);
        std::printf("  %-16s %.2f ms\n", prefix, ms(a, Clock::now()));
    };
    for (const char* g : {"Balls/", "Skin/", "Desc/", "Plates/", "UI/", "Track/", "Effects/", "Decorations/",
                          "Hub/", "BallParameters/"})
        groupTime(g);

    // The pointers refer to images held by res, in the order of the path list; nothing is copied.
    auto collect = [&](const std::string& prefix) {
        std::vector<const ImageData*> v;
        for (const auto& p : images)
            if (p.rfind(prefix, 0) == 0) v.push_back(res.image(p));
        return v;
    };
    bool ok = true;
    // &= evaluates its right side even when ok is already false, so one failed sheet doesn't keep
    // the others from being written.
    ok &= save(dir, "balls_textures", sheet(collect("Balls/"), 128, 10));
    ok &= save(dir, "skins", sheet(collect("Skin/"), 128, 10));
    ok &= save(dir, "desc", sheet(collect("Desc/"), 64, 12));
    ok &= save(dir, "plates", sheet(collect("Plates/"), 128, 6));
    std::vector<const ImageData*> fx = collect("Effects/");
    for (auto* i : collect("Track/")) fx.push_back(i);
    ok &= save(dir, "effects", sheet(fx, 128, 7));
    ok &= save(dir, "ui_atlas", *res.image("UI/atlas"));
    ok &= save(dir, "ui_atlas2", *res.image("UI/atlas2"));

    // Balls rendered as the run shows them: mesh + skin + ornament.
    std::vector<ImageData> renders;
    // Levels count from 1 and kCount itself is included.
    for (int level = 1; level <= BallCatalog::kCount; ++level) {
        const BallLook& b = BallCatalog::look(level);
        const auto* mesh = res.mesh("BallParameters/ballMeshes/" + std::string(b.ballModel));
        // A look with an empty model name has no ornament; orn is then null, and the call below
        // passes a null ornament texture too.
        const auto* orn = b.model[0] ? res.mesh("BallParameters/meshs/" + std::string(b.model)) : nullptr;
        renders.push_back(renderMesh(*mesh, res.image("Balls/" + b.pic()),
                                     orn ? res.image("Desc/" + b.descPic()) : nullptr, orn, 128));
    }
    std::vector<const ImageData*> rp;
    // Pointers are taken only once renders has stopped growing, since a push_back could move the
    // images and leave earlier pointers dangling.
    for (auto& i : renders) rp.push_back(&i);
    ok &= save(dir, "balls_rendered", sheet(rp, 128, 10));

    // Renders a list of mesh and texture pairs into one sheet, six to a row. An empty texture name
    // means no texture, but the mesh path must exist, as its result is dereferenced unchecked.
    auto meshSheet = [&](const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& items) {
        std::vector<ImageData> out;
        for (const auto& [mesh, tex] : items)
            out.push_back(renderMesh(*res.mesh(mesh), tex.empty() ? nullptr : res.image(tex)));
        std::vector<const ImageData*> p;
        for (auto& i : out) p.push_back(&i);
        return save(dir, name, sheet(p, 192, 6));
    };
    // The texture names run in step with the theme: theme 3 uses Plates/2005 for the track, 8005
    // for tunnels, 4004 for the decoration, and c2005, d2005 and t2005 for the disks.
    for (int theme = 0; theme < 5; ++theme) {
        std::string pl = "Plates/" + std::to_string(2002 + theme);
        std::string tu = "Plates/" + std::to_string(8002 + theme);
        std::string de = "Plates/" + std::to_string(4001 + theme);
        std::string ds = std::to_string(2002 + theme);
        ok &= meshSheet("track_theme" + std::to_string(theme), {{"Track/Plate", pl},
                                                                {"Track/FinishPlate", pl},
                                                                {"Track/ThinSlope", pl},
                                                                {"Track/ThinSlopeS", pl},
                                                                {"Track/Roller", pl},
                                                                {"Track/Ring", pl},
                                                                {"Track/DiskCircle", "Plates/c" + ds},
                                                                {"Track/DiskDiamond", "Plates/d" + ds},
                                                                {"Track/DiskTriangle", "Plates/t" + ds},
                                                                {"Track/Tunnel", tu},
                                                                {"Track/TunnelLongLong", tu},
                                                                {"Track/BeginTunnel", tu},
                                                                {"Decorations/1", de}});
    }
    ok &= meshSheet("props", {{"Track/Trampoline", ""},
                              {"Track/Boost", ""},
                              {"Track/DangerBlock", "Track/danger"},
                              {"Track/Gem", ""},
                              {"Decorations/2", ""},
                              {"Decorations/3", ""},
                              {"Decorations/4", ""},
                              {"Decorations/5", ""},
                              {"Effects/LandingSpark", "Effects/landing_spark"},
                              {"Effects/SpeedStreak", "Effects/speed_streak"}});
    ok &= meshSheet("hub", {{"Hub/Place", ""},
                            {"Hub/PlaceLocked", ""},
                            {"Hub/Plane", ""},
                            {"Hub/GiftBoxSmall", ""},
                            {"Hub/GiftBoxBig", ""},
                            {"Hub/RecycleBin", ""}});
    std::vector<std::pair<std::string, std::string>> orns;
    // Takes the ball bodies as well as the ornaments, since both sit under this prefix, and draws
    // them without textures.
    for (const auto& p : meshes)
        if (p.rfind("BallParameters/", 0) == 0) orns.push_back({p, ""});
    ok &= meshSheet("ball_meshes", orns);
    return ok ? 0 : 1;
}
