/*
 * Runs particles from spawn to death in a fixed pool whose first count_ entries are the live ones.
 * The frame hook passes the frame time to simulate, which emits first and then ages, moves and
 * removes particles, so a new particle already moves in the step that made it. Random draws come
 * from one generator state per system, so adding or reordering draws changes the effect a given
 * seed produces. The index-based accessors turn a particle's age into colour, size and world
 * position, and expect an index below count_.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

void ParticleSystem::onInstantiate() {
    particles_.resize(static_cast<size_t>(std::max(1, maxParticles)));
    // Xorshift maps a zero state to zero forever, hence the replacement by 1.
    rng_ = seed ? seed : 1u;
}

void ParticleSystem::onEnable() {
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onUpdate() {
    simulate(engine().time().deltaTime);
}

void ParticleSystem::play() {
    // The pool follows maxParticles as set before play; emission never grows it.
    particles_.resize(static_cast<size_t>(std::max(1, maxParticles)));
    // A smaller pool cuts off the particles beyond its end; the rest live on through a replay.
    count_ = std::min(count_, static_cast<int>(particles_.size()));
    if (rng_ == 0) rng_ = seed ? seed : 1u;
    playing_ = true;
    loopTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
    burstDone_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) count_ = 0;
}

float ParticleSystem::random01() {
    // xorshift32: cheap and deterministic per system.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::emit(int n) {
    if (particles_.empty()) onInstantiate();
    for (int i = 0; i < n; ++i) spawn();
}

void ParticleSystem::spawn() {
    // Lowering maxParticles takes effect at once, raising it waits for the next play; spawns over
    // the limit are dropped silently.
    if (count_ >= std::min(static_cast<int>(particles_.size()), maxParticles)) return;
    Particle& p = particles_[static_cast<size_t>(count_++)];
    // Direction in a cone around +z: uniform over the cap's area.
    float maxAngle = std::clamp(coneAngle, 0.0f, 180.0f) * 0.01745329f;
    float cosMax = std::cos(maxAngle);
    // Equal steps in z cover equal areas of a sphere: at 25 degrees z runs from 1 down to about
    // 0.906, at 180 down to -1.
    float z = 1.0f - random01() * (1.0f - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = random01() * 6.2831853f;
    Vec3 dir{r * std::cos(phi), r * std::sin(phi), z};
    float life = lifetime * (1.0f - lifetimeVariation * random01());
    // The floor keeps the later divisions by lifetime away from zero.
    p.lifetime = std::max(0.01f, life);
    p.age = 0.0f;
    p.sizeScale = 1.0f - sizeVariation * random01();
    if (!palette.empty()) {
        const size_t k = static_cast<size_t>(random01() * static_cast<float>(palette.size()));
        p.tint = palette[std::min(k, palette.size() - 1)];
    }
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.position();
        p.velocity = t.rotation().rotate(dir) * startSpeed;
    } else {
        p.position = {};
        p.velocity = dir * startSpeed;
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    if (playing_) {
        if (!burstDone_) {
            emit(burstCount);
            burstDone_ = true;
        }
        emitAccumulator_ += emissionRate * dt;
        // The fraction is carried over: rate 10 at dt 0.016 adds 0.16 a step, giving the first
        // particle on the seventh.
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        emit(n);
        loopTime_ += dt;
        if (loopTime_ >= duration) {
            if (looping) {
                // Keeps the overshoot, so a loop of 1 s ending at 1.05 resumes at 0.05; the next
                // burst comes with the next step.
                loopTime_ = std::fmod(loopTime_, std::max(duration, 1e-3f));
                burstDone_ = false;
            } else {
                playing_ = false;
            }
        }
    }
    // Gravity pulls down in world space; a following system keeps its local frame, so the
    // pull is taken into the object's frame.
    Vec3 g{0.0f, -gravity, 0.0f};
    if (!worldSpace) g = transform().rotation().inverse().rotate(g);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so that the moved one is still
            // processed in this step.
            p = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        float t = p.age / p.lifetime;
        float speedFactor = 1.0f + (endSpeedFactor - 1.0f) * t;
        p.velocity += g * dt;
        // The factor scales the displacement alone; the stored velocity keeps just launch speed
        // and gravity.
        p.position += p.velocity * (dt * speedFactor);
        ++i;
    }
}

float ParticleSystem::lifeFraction(int i) const {
    const Particle& p = particles_[static_cast<size_t>(i)];
    return std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
}

Color ParticleSystem::colorOf(int i) const {
    const Color c = Color::lerp(startColor, endColor, lifeFraction(i));
    if (palette.empty()) return c;
    const Color& t = particles_[static_cast<size_t>(i)].tint;
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

float ParticleSystem::sizeOf(int i) const {
    float t = lifeFraction(i);
    return (startSize + (endSize - startSize) * t) * particles_[static_cast<size_t>(i)].sizeScale;
}

Vec3 ParticleSystem::worldPosition(int i) const {
    const Particle& p = particles_[static_cast<size_t>(i)];
    if (worldSpace) return p.position;
    return transform().worldMatrix().transformPoint(p.position);
}

}  // namespace platform
