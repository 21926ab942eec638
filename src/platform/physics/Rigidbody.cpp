#include "platform/physics/Rigidbody.h"

#include "platform/Object.h"

namespace platform {

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius) {
    Vec3 d = transform().position() - center;
    float dist = d.length();
    if (radius > 0 && dist > radius) return;
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    Vec3 dir = dist > 1e-5f ? d / dist : Vec3::up();
    if (mass > 0) velocity += dir * (force * falloff / mass);
}

}  // namespace platform
