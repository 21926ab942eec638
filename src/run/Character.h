#pragma once

#include "framework/audio/State.h"
#include "platform/math/Vec3.h"
#include "run/Ball.h"

namespace platform {
class AudioSource;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class Collider;
struct Collision;
}  // namespace platform

namespace Kestrow::Application {

namespace Entities {
class Plate;
class Trampoline;
class Boost;
class Coin;
class FinishPlate;
}  // namespace Entities

// The ball: a physics body whose forward speed comes from the pieces it touches; steering sets
// its x. Decides death (fall, danger block) and victory (finish plate).
class Character : public Ball {
public:
    enum class EffType {
        NONE = 0,
        LIGHT = 1,
        FIRE = 2,
        TELEPORT = 3,
        SHUI = 4,
        SNOW = 5,
        STAR = 6,
        MUSIC = 7,
        EffCount = 8
    };
    struct AudioSources {
        platform::AudioSource* boost = nullptr;
        platform::AudioSource* plate = nullptr;
        platform::AudioSource* trampoline = nullptr;
    };
    struct AudioSourcesStates {
        Kestrow::Audio::State coin;
    };

    AudioSources audioSources;
    AudioSourcesStates audioSourcesStates;
    Kestrow::Node* content = nullptr;     // follows the ball, holds landing sparks
    Kestrow::Node* decoration = nullptr;  // landing ring
    platform::MeshRenderer* ballMeshFilter = nullptr;
    platform::MeshRenderer* decMeshFilter = nullptr;
    platform::MeshRenderer* decRenderer = nullptr;
    platform::ParticleSystem* fireParticles = nullptr;
    platform::ParticleSystem* linghtParticles = nullptr;
    platform::ParticleSystem* teleParticles = nullptr;
    platform::ParticleSystem* shuiParticles = nullptr;
    platform::ParticleSystem* snowParticles = nullptr;
    platform::ParticleSystem* musicParticles = nullptr;
    platform::ParticleSystem* teleFollowParticles = nullptr;
    platform::ParticleSystem* teleHitParticles = nullptr;
    platform::ParticleSystem* psBianfu = nullptr;
    platform::TrailRenderer* trail1 = nullptr;
    platform::TrailRenderer* trail2 = nullptr;
    // The trails last trailTime seconds but never grow past trailLength units: a fast fall would
    // otherwise lay them up past the camera, where they fill the view.
    float trailTime = 0.2f;
    float trailLength = 8.0f;
    // The win moment: seconds from the first touch of the finish plate to GAMEWIN (the
    // celebration plays meanwhile; the finish screen follows), and where along the plate the
    // ball brakes to rest.
    double winDelay = 2.0;
    float winStopZ = 36.0f;
    double finishBrake = 0.0;  // units per second squared, set on the first touch
    platform::ParticleSystem* uvLight1 = nullptr;
    platform::ParticleSystem* uvLight2 = nullptr;
    platform::ParticleSystem* uvLight3 = nullptr;
    double rotationDecreaseFactor = 1.0;
    double speedDecreaseFactor = 0.2;
    double speedStart = 40.0;
    double speedMin = 30.0;
    platform::Vec3 spedV{};
    double speed = 0.0;
    double rotation = 0.0;  // spin per frame, degrees
    double trampoline = 0.0;
    bool ground = false;
    bool boost = false;
    bool hasEnd = false;
    bool hasBurn = false;
    int flyTime = 0;
    bool tunnel = false;
    bool isDangerDied = false;
    platform::MeshRenderer* meshRenderer = nullptr;
    platform::ParticleSystem* followParticles = nullptr;
    platform::ParticleSystem* flyParticles = nullptr;
    platform::ParticleSystem* hitParticles = nullptr;
    EffType effType = EffType::NONE;
    // The spinning part (the ball's own body does not rotate: steering and physics move it).
    platform::Object* model = nullptr;
    // A ball falling with no track anywhere along its way for `frames` frames running is lost
    // at once, not after its long drop below the far end of the track (scene-set).
    struct Lost {
        float fallSpeed = 30;    // downward speed from which the way is looked along
        float below = 2;         // how far under the last ground touched
        float lookAhead = 2.0f;  // seconds of the way looked along,
        int chords = 8;          // in this many straight steps
        float gravity = -200;
        float radius = 1;       // the way is looked along from outside the ball
        float pieceReach = 20;  // along the track, of a piece that does not say its length
        int frames = 4;
    } lost;
    float groundY = 0;  // where the ball last touched ground

    void OnCreate() override;
    void OnDestroy() override;

    // Contact entry points; the engine calls them through the component hooks.
    virtual void OnCollisionEnter(platform::Object* other);
    virtual void OnCollisionExit(platform::Object* other);
    virtual void OnTriggerEnter(platform::Collider& other);
    virtual void OnTriggerExit(platform::Collider& other);
    virtual void OnTriggerStay(platform::Collider& other);

    virtual void OnBeginHit();
    virtual void OnDangerHit();
    virtual void OnSlopeHit();
    virtual void OnDiskHit(platform::Object* other);
    virtual void OnDiskLeave();
    virtual void OnRollerHit(platform::Object* other);
    virtual void OnRollerLeave();
    virtual void OnJumpLeave();
    virtual void OnSlopeLeave();
    virtual void OnTunnelTopHit();
    virtual void OnTunnelLeave();
    virtual void OnTunnelHit();
    virtual void OnCoinTrigger(Entities::Coin* coin);
    virtual void OnPlateTrigger(Entities::Plate* plate);
    virtual void OnFinishTrigger(Entities::FinishPlate* finish);
    virtual void OnCircleTrigger();
    virtual void OnPlateTriggerLeave();
    virtual void OnFinishTriggerLeave();
    virtual void OnTrampolineTrigger(Entities::Trampoline* t);
    virtual void OnBoostTrigger(Entities::Boost* b);

    virtual void OnGround(bool g);
    virtual void OnMenu() {}
    virtual void OnGame();
    virtual void OnLose();
    virtual bool GetBoost() { return boost; }
    void UpdateTexture() override;
    virtual void UpdateMenu() {}
    virtual void UpdateGame();
    virtual void UpdateRotation();
    virtual void UpdateContent();
    void Update() override;
    virtual void StartBurn();
    virtual void StopFlyBurn();

    // The ball's velocity (zero without a body).
    platform::Vec3 Velocity() const;
    void SetVelocity(platform::Vec3 v);

protected:
    void onCollisionEnter(const platform::Collision& c) override;
    void onCollisionExit(const platform::Collision& c) override;
    void onTriggerEnter(platform::Collider& other) override { OnTriggerEnter(other); }
    void onTriggerExit(platform::Collider& other) override { OnTriggerExit(other); }
    void onTriggerStay(platform::Collider& other) override { OnTriggerStay(other); }

private:
    void EndRun();
    // True once the way the ball falls along has held no track for `lost.frames` frames.
    bool LostInTheVoid();
    // The lanes (x) the ball could still land in between two z: its own and those of the pieces
    // there; at most `most` of them.
    int LandingLanes(float zFrom, float zTo, float* lanes, int most) const;
    static constexpr int kLanes = 12;
    int lostFrames_ = 0;
    void EmitSpark();
    void FieldOfView(const char* name, float wide, double in, double wait, double out);
    void StopEffects();
    void UpdateTrails();
};

}  // namespace Kestrow::Application
