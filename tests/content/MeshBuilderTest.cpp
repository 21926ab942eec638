#include "content/MeshBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

using content::MeshBuilder;
using content::Xform;
using platform::Vec3;
using Tri = std::array<uint32_t, 3>;

std::vector<Tri> triangles(const platform::MeshData& m) {
    std::vector<Tri> out;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) out.push_back({m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    return out;
}

// Distance along the ray to the triangle, or a negative value when it misses. Edges count a
// little wide, so that a ray between two neighbours never slips through the surface.
float hit(Vec3 from, Vec3 dir, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a, p = dir.cross(e2);
    const float det = e1.dot(p);
    if (std::fabs(det) < 1e-9f) return -1;
    const Vec3 s = from - a;
    const float u = s.dot(p) / det;
    constexpr float kEdge = 1e-4f;
    if (u < -kEdge || u > 1 + kEdge) return -1;
    const Vec3 q = s.cross(e1);
    const float v = dir.dot(q) / det;
    if (v < -kEdge || u + v > 1 + kEdge) return -1;
    return e2.dot(q) / det;
}

struct Case {
    const char* name;
    Vec3 lo, hi;      // the small box, inside or across the big one (0..10)
    bool openSolid;   // the big box without its top
    size_t kept;      // of the small box's 12 triangles
};

TEST(MeshBuilderDropEnclosed, DropsOnlyWhatAClosedSolidWrapsWhole) {
    const Case cases[] = {
        {"inside", {4, 4, 4}, {6, 6, 6}, false, 0},
        {"across the surface", {8, 8, 8}, {12, 12, 12}, false, 12},
        {"touching the surface from inside", {4, 4, 4}, {6, 6, 10}, false, 10},
        {"inside a solid with a hole", {4, 4, 4}, {6, 6, 6}, true, 12},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        b.box({0, 0, 0}, {10, 10, 10}, content::Color::white(), content::Color::white(), content::Color::white());
        if (c.openSolid) {
            auto& idx = b.mesh().indices;
            idx.erase(idx.begin(), idx.begin() + 6);  // the top face comes first
        }
        const MeshBuilder::Part solid{0, b.triangleCount()};
        const size_t first = b.triangleCount();
        b.box(c.lo, c.hi, content::Color::white(), content::Color::white(), content::Color::white());
        b.dropEnclosed({{{first, b.triangleCount()}, solid}});
        EXPECT_EQ(b.triangleCount() - solid.end, c.kept) << c.name;
    }
}

// Two balls that overlap, each with its part inside the other dropped: seen from anywhere
// outside, a ray's first hit on the whole mesh is never a dropped triangle.
TEST(MeshBuilderDropEnclosed, NoDroppedTriangleIsEverTheFirstHit) {
    MeshBuilder b;
    b.setXform(Xform::translate({0, 0, 0}));
    b.uvSphere(10, 16, 10, content::Color::white(), false);
    const MeshBuilder::Part big{0, b.triangleCount()};
    b.setXform(Xform::translate({7, 3, 2}) * Xform::scale({7, 6, 7}));
    b.uvSphere(1, 9, 6, content::Color::white(), true);
    const MeshBuilder::Part small{big.end, b.triangleCount()};
    b.resetXform();
    const platform::MeshData whole = b.mesh();
    b.dropEnclosed({{big, small}, {small, big}});
    const std::vector<Tri> all = triangles(whole);
    const auto keptList = triangles(b.mesh());
    const std::set<Tri> kept(keptList.begin(), keptList.end());
    ASSERT_LT(kept.size(), all.size()) << "the overlap should drop something";

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int hits = 0;
    for (int ray = 0; ray < 20000; ++ray) {
        Vec3 from{unit(rng), unit(rng), unit(rng)};
        from = from.normalized() * 60;
        const Vec3 target{unit(rng) * 12 + 3, unit(rng) * 10, unit(rng) * 10};
        const Vec3 dir = (target - from).normalized();
        float best = 1e30f;
        const Tri* first = nullptr;
        for (const Tri& t : all) {
            const float d = hit(from, dir, whole.positions[t[0]], whole.positions[t[1]], whole.positions[t[2]]);
            if (d > 0 && d < best) best = d, first = &t;
        }
        if (!first) continue;
        ++hits;
        ASSERT_TRUE(kept.count(*first)) << "ray " << ray << " first meets a dropped triangle";
    }
    EXPECT_GT(hits, 10000);
}

}  // namespace
