/*
 * Checks the quaternion and matrix types by applying them to vectors and comparing the results
 * within a tolerance, not by comparing their stored numbers.
 */
#include <gtest/gtest.h>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"

using platform::Mat4;
using platform::Quat;
using platform::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTypes, EulerRoundTripsThroughQuaternion) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 90, 0}, {45, 0, 300}, {350, 170, 5}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::fromEuler(e).toEuler();
        // Compare by the rotation they produce, since several angle triples name one rotation.
        Vec3 probe{0.3f, -0.7f, 1.1f};
        // The probe lies on no coordinate axis, so a wrong turn about any of them moves it.
        expectNear(Quat::fromEuler(e).rotate(probe), Quat::fromEuler(back).rotate(probe));
    }
}

TEST(MathTypes, YawTurnsForwardTowardRight) {
    // Quarter turns pin down the sign: turning the other way would give the opposite vector.
    expectNear(Quat::fromEuler({0, 90, 0}).rotate(Vec3::forward()), Vec3::right());
    expectNear(Quat::fromEuler({0, 0, 90}).rotate(Vec3::right()), Vec3::up());
}

TEST(MathTypes, MatrixInverseUndoesTransform) {
    // Unequal scales make the order matter: the inverse must undo translation, then rotation, then
    // scale.
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::fromEuler({10, 50, -20}), {2, 0.5f, 1});
    Vec3 p{4, -5, 6};
    expectNear(m.inverse().transformPoint(m.transformPoint(p)), p);
}
