#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace platform {

// A simple CPU particle system: bursts and a continuous rate, particles flying out in a cone
// around the object's forward axis (or in all directions), with speed, size and colour blended
// from start to end over each particle's life, and gravity. Simulated in the frame hook;
// allocation-free once the pool (maxParticles) is made.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 position;  // world space, or relative to the object when !worldSpace
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
        Color tint = Color::white();  // drawn from the palette at spawn
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;           // seconds of emission per loop
    float emissionRate = 10.0f;      // particles per second while playing
    int burstCount = 0;              // particles emitted at once at the start of each loop
    bool worldSpace = true;          // false: particles move with the object
    float lifetime = 1.0f;           // seconds
    float lifetimeVariation = 0.0f;  // fraction, 0..1
    float startSpeed = 2.0f;         // units per second
    float endSpeedFactor = 1.0f;     // speed multiplier reached at the end of life
    float startSize = 0.2f;
    float endSize = 0.0f;
    float sizeVariation = 0.0f;  // fraction, 0..1
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0.0f);
    // When not empty, each particle takes one of these at random as a tint (confetti).
    std::vector<Color> palette;
    float gravity = 0.0f;     // units per second squared, downward
    float coneAngle = 25.0f;  // degrees around forward; 180 emits in all directions
    int maxParticles = 128;
    std::string texture;  // optional image path; empty draws soft round dots
    uint32_t seed = 12345;

    void play();
    void stop(bool clearParticles = false);
    void clear() { count_ = 0; }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || count_ > 0; }

    int particleCount() const { return count_; }
    const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }
    // Life fraction 0..1 of particle i.
    float lifeFraction(int i) const;
    Color colorOf(int i) const;
    float sizeOf(int i) const;
    // World position of particle i.
    Vec3 worldPosition(int i) const;

    // Advances the simulation by dt seconds (the frame hook calls it with the frame time).
    void simulate(float dt);

    void onInstantiate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    float random01();
    void spawn();

    std::vector<Particle> particles_;
    int count_ = 0;
    bool playing_ = false;
    float emitAccumulator_ = 0.0f;
    float loopTime_ = 0.0f;
    uint32_t rng_ = 0;
    bool burstDone_ = false;
};

}  // namespace platform
