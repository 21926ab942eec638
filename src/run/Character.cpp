/*
 * Drives the ball through a run. Contacts with tagged objects set its speed and flags, and
 * UpdateGame turns these into the body's velocity. OnGround is the switch the contacts share:
 * landing starts sparks and hurries the camera back, while leaving starts the count that leads to
 * the flight effect. OnGame sets the ball up for a run, which ends through the finish plate or
 * EndRun; both change the root's state.
 */
#include "run/Character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/Controller.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/misc/KsBall.h"
#include "content/BallCatalog.h"
#include "framework/Math.h"
#include "framework/Node_Color.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Tweener_Camera.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/Generator.h"
#include "run/RunTasks.h"
#include "run/SlopeController.h"
#include "run/entities/Boost.h"
#include "run/entities/CharacterDecoration3.h"
#include "run/entities/Coin.h"
#include "run/entities/Disk.h"
#include "run/entities/FinishPlate.h"
#include "run/entities/Piece.h"
#include "run/entities/Plate.h"
#include "run/entities/Roller.h"
#include "run/entities/Trampoline.h"
#include "run/generators/Plate.h"

namespace Kestrow::Application {

using platform::Vec3;
using State = Controller::State;

namespace {

bool is(const std::string& tag, const char* name) {
    return tag == name;
}

void changeState(State s) {
    if (Controller::instance) Controller::instance->ChangeState(s);
}

void play(platform::AudioSource* source) {
    if (source) Kestrow::Audio::Sound::Play(source, -1, -1);
}

void show(platform::ParticleSystem* ps, bool on) {
    if (!ps) return;
    ps->object().setActive(on);
}

}  // namespace

Vec3 Character::Velocity() const {
    // Without a body the velocity reads as zero and SetVelocity does nothing, so the handlers need
    // no test of their own.
    return components.rigidBody ? components.rigidBody->velocity : Vec3{};
}

void Character::SetVelocity(Vec3 v) {
    if (components.rigidBody) components.rigidBody->velocity = v;
}

void Character::onCollisionEnter(const platform::Collision& c) {
    OnCollisionEnter(c.collider ? &c.collider->object() : c.other);
}

void Character::onCollisionExit(const platform::Collision& c) {
    OnCollisionExit(c.collider ? &c.collider->object() : c.other);
}

void Character::OnCollisionEnter(platform::Object* other) {
    if (!other) return;
    const std::string& tag = other->tag();
    if (is(tag, "TUNNEL"))
        OnTunnelHit();
    else if (is(tag, "TUNNELTOP"))
        OnTunnelTopHit();
    else if (is(tag, "BEGIN"))
        OnBeginHit();
    else if (is(tag, "DANGER"))
        OnDangerHit();
    else if (is(tag, "ROLLER"))
        OnRollerHit(other);
    else if (is(tag, "SLOP"))
        OnSlopeHit();
    else if (is(tag, "DISK"))
        OnDiskHit(other);
}

void Character::OnCollisionExit(platform::Object* other) {
    if (!other) return;
    const std::string& tag = other->tag();
    if (is(tag, "SLOP"))
        OnSlopeLeave();
    else if (is(tag, "TUNNEL"))
        OnTunnelLeave();
    else if (is(tag, "DISK"))
        OnDiskLeave();
    else if (is(tag, "ROLLER"))
        OnRollerLeave();
}

void Character::OnTriggerEnter(platform::Collider& other) {
    platform::Object& o = other.object();
    const std::string& tag = o.tag();
    if (is(tag, "PLATE")) {
        if (auto* p = o.getComponentInParent<Entities::Plate>()) OnPlateTrigger(p);
    } else if (is(tag, "TRAMPOLINE")) {
        // Passed on even when null, unlike the plate, coin and finish: the trampoline and boost
        // handlers do not use their argument.
        OnTrampolineTrigger(o.getComponentInParent<Entities::Trampoline>());
    } else if (is(tag, "BOOST")) {
        OnBoostTrigger(o.getComponentInParent<Entities::Boost>());
    } else if (is(tag, "COIN")) {
        if (auto* c = o.getComponentInParent<Entities::Coin>()) OnCoinTrigger(c);
    } else if (is(tag, "FINISH")) {
        if (auto* f = o.getComponentInParent<Entities::FinishPlate>()) OnFinishTrigger(f);
    } else if (is(tag, "CIRCLE")) {
        OnCircleTrigger();
    }
}

void Character::OnTriggerExit(platform::Collider& other) {
    const std::string& tag = other.object().tag();
    if (is(tag, "PLATE"))
        OnPlateTriggerLeave();
    else if (is(tag, "FINISH"))
        OnFinishTriggerLeave();
    else if (is(tag, "JUMP"))
        OnJumpLeave();
}

void Character::OnTriggerStay(platform::Collider& other) {
    // Applied for as long as the ball stays inside, so the slowdown in the air cannot take the
    // speed below 100 there.
    if (is(other.object().tag(), "CIRCLE")) speed = std::max(100.0, speed);
}

void Character::OnBeginHit() {
    speed = 5;
}

void Character::OnDangerHit() {
    if (isDangerDied) return;
    // Set before the run is ended, so touching a second danger does not end it again; OnCreate
    // clears it.
    isDangerDied = true;
    EndRun();
}

void Character::OnSlopeHit() {
    speed = 40;
    OnGround(true);
}

void Character::OnSlopeLeave() {
    speed = 40;
    OnGround(false);
}

void Character::OnDiskHit(platform::Object* other) {
    // The search starts one level above the part that was hit, or at the part itself when it has
    // no parent.
    platform::Object* holder = other->parent() ? other->parent() : other;
    auto* disk = holder->getComponentInParent<Entities::Disk>();
    if (!disk) return;
    Vec3 v = Velocity();
    // The bounce grows with the forward speed: 40 forward at a jumpRate of 0.5 gives 20 upward.
    v.y = v.z * disk->jumpRate;
    SetVelocity(v);
    speed = disk->GetSpeed();
    OnGround(true);
}

void Character::OnDiskLeave() {
    OnGround(false);
}

void Character::OnRollerHit(platform::Object* other) {
    platform::Object* holder = other->parent() ? other->parent() : other;
    if (auto* roller = holder->getComponentInParent<Entities::Roller>()) speed = roller->GetSpeed();
    OnGround(true);
    Vec3 v = Velocity();
    // Presses the ball down onto the roller, whatever vertical speed it arrived with.
    v.y = -200;
    SetVelocity(v);
}

void Character::OnRollerLeave() {
    OnGround(false);
}

void Character::OnJumpLeave() {
    Vec3 v = Velocity();
    float vz = Math::Range(v.z, 50.0f, 80.0f);
    speed = 0;
    // Forward motion is traded for height: a vz of 60 gives 180 upward. With speed at zero,
    // UpdateGame brings it back to at least speedMin while the ball is in the air.
    SetVelocity({v.x, 3 * vz, 10});
    OnGround(false);
}

void Character::OnTunnelTopHit() {
    tunnel = false;
    if (speed < 40) speed = 40;
    OnGround(true);
}

void Character::OnTunnelHit() {
    // While this is set, UpdateGame holds the vertical speed at -40 and skips the check for a lost
    // ball.
    tunnel = true;
    speed = 33;
    OnGround(true);
}

void Character::OnTunnelLeave() {
    tunnel = false;
    speed = 40;
    OnGround(false);
}

void Character::OnCoinTrigger(Entities::Coin* coin) {
    // Read before Pickup, so that the sound does not depend on what Pickup leaves of the coin.
    platform::AudioSource* sound = coin->audioSources.coin;
    coin->Pickup();
    if (Controller::instance && Controller::instance->counter)
        Controller::instance->counter->OnGameCurrency(1);
    if (controller) {
        controller->stats.gems += 1;
        if (controller->tasks) controller->tasks->OnCurrency(1);
    }
    if (sound) Kestrow::Audio::Sound::Play(sound, 1.0, audioSourcesStates.coin.Update(0.02));
}

void Character::OnPlateTrigger(Entities::Plate* plate) {
    float halfWidth = 3 * plate->transform().localScale().x;
    float px = plate->transform().position().x;
    float bx = transform().position().x;
    // Outside the plate's inner width the ball gets a small lift. With a scale of 2 the half width
    // is 6, so on a plate at x = 10 the ball must be between 4.1 and 15.9 to go without it.
    if (!(px + 0.1f - halfWidth < bx && bx < px - 0.1f + halfWidth)) {
        Vec3 v = Velocity();
        v.y = 10;
        SetVelocity(v);
    }
    speed = plate->GetSpeed();
    OnGround(true);
    // A moving group stops once the ball is on it.
    if (controller && controller->elements && controller->elements->plate) {
        Kestrow::Pool* pool = controller->elements->plate;
        // The index names the last slot in use, so the loop includes it. Pooled plates that are
        // not in play are passed over, and plates with the same GetIndex form the group.
        for (int i = 0; i <= pool->parameters.index; ++i) {
            auto* other = static_cast<Entities::Plate*>(pool->Element(i));
            if (other && other->states.create && other->GetIndex() == plate->GetIndex())
                other->StopTweens(false);
        }
    }
    play(audioSources.plate);
}

void Character::OnPlateTriggerLeave() {
    OnGround(false);
}

void Character::OnFinishTriggerLeave() {
    OnGround(false);
}

void Character::OnFinishTrigger(Entities::FinishPlate* finish) {
    OnGround(true);
    finish->PlayPsWin();
    // Particles and ground contact above may repeat on a second touch, but the braking and the win
    // below must happen once.
    if (hasEnd) return;
    hasEnd = true;
    // Brake evenly from the speed it came in at to rest at the stop point, well inside the plate.
    const double in = std::max(speed, static_cast<double>(Velocity().z));
    // Distance left to the stop point, measured along the track from the ball's place now.
    const float ahead = finish->transform().position().z + winStopZ - transform().position().z;
    speed = std::max(in, 1.0);
    // Braking from v to rest over a distance d takes v * v / (2 * d): a speed of 40 with 20 left
    // gives 40 per second, so the ball stops after one second. The floor of 4 avoids a zero or
    // negative distance.
    finishBrake = speed * speed / (2.0 * std::max(ahead, 4.0f));
    play(audioSources.plate);
    if (controller && controller->environment) controller->environment->Celebrate(finish);
    Tweener_Delay::Delay(this, winDelay);
    // The win is announced after winDelay, when the ball has had time to roll out. The finish
    // plate is held by plain pointer, so it must still exist then.
    Tweener_Misc::Finish(this, [finish] {
        finish->HideTexture();
        changeState(State::GAMEWIN);
    });
    Sequence({});
}

void Character::FieldOfView(const char* name, float wide, double in, double wait, double out) {
    Kestrow::Node* cam = controller ? controller->cameras.main : nullptr;
    if (!cam) return;
    Tweener_Camera::Field(cam, in, wide).setEase(platform::Ease::InSine);
    if (wait > 0) Tweener_Delay::Delay(cam, wait);
    Tweener_Camera::Field(cam, out, 60).setEase(platform::Ease::InOutSine);
    // The triggers and OnGround find the running animation by this name, to avoid starting it
    // twice or to speed it up.
    Tweener_Misc::Name(cam, name);
    cam->Sequence({});
}

void Character::OnTrampolineTrigger(Entities::Trampoline*) {
    OnGround(false);
    // Leaving the ground does not clear boost, so it still tells here whether the ball was boosted
    // since its last landing.
    if (boost) speed += 10;
    Vec3 v = Velocity();
    // Height grows with the square of the speed: 60 adds 36 upward, and the same ball with a boost
    // has 70 and adds 49.
    SetVelocity({v.x, static_cast<float>(speed * speed / 100.0) + v.y, v.z});
    // Makes UpdateGame add 40 to the forward speed, fading by 0.01 per call, so about 20 is left
    // after 50 calls. This carries the ball while its own speed restarts from zero.
    trampoline = 1;
    speed = 0;
    Kestrow::Node* cam = controller ? controller->cameras.main : nullptr;
    if (cam && !cam->GetTween("animation.boost")) FieldOfView("animation.trampoline", 70, 0.3, 0, 2);
    if (controller) {
        controller->stats.jumps += 1;
        if (controller->tasks) controller->tasks->OnJump(1);
    }
    play(audioSources.trampoline);
}

void Character::OnBoostTrigger(Entities::Boost*) {
    speed += 20;
    boost = true;
    if (Kestrow::Node* cam = controller ? controller->cameras.main : nullptr) {
        // A boost replaces whatever zoom is running, whereas the trampoline gives way to a boost
        // zoom.
        cam->StopTweens(false);
        FieldOfView("animation.boost", 80, 0.3, 0, 5);
    }
    if (controller) {
        controller->stats.boosts += 1;
        if (controller->tasks) controller->tasks->OnBoost(1);
    }
    play(audioSources.boost);
}

void Character::OnCircleTrigger() {
    speed = std::max(100.0, speed);
    Kestrow::Node* cam = controller ? controller->cameras.main : nullptr;
    if (cam && !cam->GetTween("animation.circle")) FieldOfView("animation.circle", 120, 0.3, 1, 2);
}

void Character::OnGround(bool g) {
    ground = g;
    // The height of the last landing is what LostInTheVoid measures the fall from.
    if (g) groundY = transform().position().y;
    // Must come before flyTime is set below, because it resets that count to zero.
    StopFlyBurn();
    if (!g) {
        // Starts at 1, since UpdateContent takes 0 to mean that no flight is being counted.
        flyTime = 1;
        StopTween("animation");
        return;
    }
    boost = false;
    // The single ring is reused, so a landing while it is still showing starts no new one.
    if (decoration && !decoration->states.create) {
        decoration->Create(true);
        Node_Scale::SetScale(decoration, 0.2f);
        Node_Color::SetFade(decoration, 1.0f);
        Tweener_Scale::Scale(decoration, 0.13, 2.0f);
        // Closes the scale animation as a sequence of its own, so the fade added next runs beside
        // it and not after it.
        decoration->Sequence({});
        Kestrow::Node* ring = decoration;
        Tweener_Color::Fade(decoration, 0.13, 0.1f);
        Tweener_Misc::Finish(decoration, [ring] { ring->Destroy(true); });
        decoration->Sequence({});
    }
    // The name keeps repeated ground contacts from stacking spark loops; one loop emits about 20
    // sparks a second until OnGround(false) stops it.
    if (!GetTween("animation")) {
        Tweener_Delay::Delay(this, 0.05);
        Tweener_Misc::Finish(this, [this] { EmitSpark(); });
        Tweener_Misc::Loops(this);
        Tweener_Misc::Name(this, "animation");
        Sequence({});
    }
    if (Kestrow::Node* cam = controller ? controller->cameras.main : nullptr) {
        // Ten times faster, so a boost zoom with 5 seconds of return left is back in half a
        // second.
        if (TweenRef t = cam->GetTween("animation.boost")) t.setTimeScale(10);
        if (TweenRef t = cam->GetTween("animation.trampoline")) t.setTimeScale(10);
    }
}

void Character::EmitSpark() {
    if (!controller || !controller->elements || !content) return;
    auto* spark = dynamic_cast<Entities::CharacterDecoration3*>(
        controller->elements->characterDecoration3 ? controller->elements->characterDecoration3->Create()
                                                   : nullptr);
    if (!spark) return;
    Vec3 v{Math::Random(-0.25f, 0.25f), -1, 0};
    spark->transform().setParent(&content->transform());
    spark->transform().setLocalPosition({});
    Kestrow::Node* e = spark->element;
    if (!e) return;
    // The pool hands out used sparks again, so old animations are stopped and scale, place and
    // angle are set anew.
    e->StopTweens(false);
    e->transform().setLocalScale({0.5f, Math::Random(1.0f, 3.0f), 1});
    e->transform().setLocalPosition({0, 0, 0.5f});
    // Turns the spark along its path: straight down is -90 degrees and gives 0, while a sideways
    // part of 0.25 gives about 14.
    e->transform().setLocalEulerAngles({0, 0, Math::Atan2(v.y, v.x) * Math::kRad2Deg + 90});
    Tweener_Move::MoveBy(e, 1.0, 10 * v.x, 10 * v.y, 10 * v.z);
    Tweener_Misc::Finish(e, [spark] { spark->Destroy(true); });
    e->Sequence({});
}

void Character::OnCreate() {
    // The same character serves run after run, so all that the last run left behind is cleared
    // here.
    hasEnd = hasBurn = tunnel = isDangerDied = ground = false;
    flyTime = 0;
    groundY = 0;
    lostFrames_ = 0;
    followParticles = flyParticles = hitParticles = nullptr;
    effType = EffType::NONE;
    rotation = trampoline = speed = 0;
    // Counts as boosted until the first landing clears it.
    boost = true;
    transform().setLocalScale({1, 1, 1});
    transform().setLocalPosition({});
    transform().setLocalRotation({});
    UpdateTexture();
    OnGround(false);
}

void Character::StopEffects() {
    for (platform::ParticleSystem* ps :
         {fireParticles, linghtParticles, teleParticles, shuiParticles, snowParticles, musicParticles,
          teleFollowParticles, teleHitParticles, psBianfu}) {
        if (!ps) continue;
        ps->stop(true);
        show(ps, false);
    }
}

void Character::OnDestroy() {
    if (decRenderer) decRenderer->object().setActive(false);
    StopEffects();
}

void Character::UpdateTexture() {
    Misc::KsBall* ball = nullptr;
    if (Controller::instance && Controller::instance->dao) ball = Controller::instance->dao->curSelBall;
    if (ball) {
        // The table's resource names where they are registered, else the look of the ball's level.
        platform::Resources& res = engine().resources();
        const content::BallLook& look = content::BallCatalog::look(ball->level);
        auto pick = [&res](const std::string& table, const std::string& level, bool mesh) {
            bool has = mesh ? res.hasMesh(table) : res.hasImage(table);
            return has ? table : level;
        };
        if (ballMeshFilter) {
            const std::string prefix = "BallParameters/ballMeshes/";
            ballMeshFilter->mesh = pick(prefix + ball->ballModel, prefix + look.ballModel, true);
            ballMeshFilter->material.texture = pick("Balls/" + ball->pic, "Balls/" + look.pic(), false);
        }
        if (decRenderer) {
            std::string mesh = "BallParameters/meshs/" + ball->model;
            std::string texture = "Desc/" + ball->descPic;
            // Mesh and texture are replaced together, so a fallback mesh does not end up with the
            // texture of the table's model.
            if (ball->model.empty() || !res.hasMesh(mesh)) {
                mesh = look.model[0] ? "BallParameters/meshs/" + std::string(look.model) : std::string();
                texture = "Desc/" + look.descPic();
            }
            decRenderer->object().setActive(!mesh.empty());
            if (!mesh.empty()) {
                decRenderer->mesh = mesh;
                decRenderer->material.texture = texture;
            }
        }
    }
    // Must come before the pointers are set again, or the effect of the ball selected before would
    // go on beside the new one.
    StopEffects();
    followParticles = flyParticles = hitParticles = nullptr;
    int eff = ball ? ball->eff : 0;
    effType = eff >= 1 && eff <= 7 ? static_cast<EffType>(eff) : EffType::NONE;
    switch (eff) {
        case 1:
            flyParticles = linghtParticles;
            break;
        case 2:
            flyParticles = fireParticles;
            break;
        case 4:
            flyParticles = shuiParticles;
            break;
        case 5:
            flyParticles = snowParticles;
            break;
        case 6:
            flyParticles = psBianfu;
            break;
        case 3:
            flyParticles = teleParticles;
            followParticles = teleFollowParticles;
            hitParticles = teleHitParticles;
            show(teleHitParticles, true);
            show(teleParticles, true);
            break;
        case 7:
            followParticles = musicParticles;
            break;
        default:
            break;
    }
    show(flyParticles, true);
    // The flight effect is made active but held still until StartBurn plays it; a follow effect
    // plays from the start.
    if (flyParticles) flyParticles->stop(true);
    if (followParticles) {
        show(followParticles, true);
        followParticles->play();
    }
}

void Character::OnGame() {
    if (states.create) Destroy(false);
    Create(true);
    if (components.rigidBody) components.rigidBody->isKinematic = false;
    // Set after Create, because OnCreate puts speed and rotation back to zero.
    speed = speedStart;
    rotation = 20;
    if (Kestrow::Node* cam = controller ? controller->cameras.main : nullptr) {
        Tweener_Camera::Field(cam, 1.5, 60).setEase(platform::Ease::OutSine);
        cam->Sequence({});
    }
}

void Character::OnLose() {
    Kestrow::Vibration::Vibrate(Kestrow::Vibration::Style::LIGHT);
    Tweener_Scale::Scale(this, 0.1, 0.0f);
    Tweener_Misc::Finish(this, [this] {
        // The body is frozen once the ball has shrunk away; OnGame releases it for the next run.
        if (components.rigidBody) components.rigidBody->isKinematic = true;
        Destroy(true);
    });
    Sequence({});
}

void Character::EndRun() {
    KsData* c = Controller::instance ? Controller::instance->counter : nullptr;
    float z = transform().position().z;
    // A ball that falls close enough to the end still wins. With a level distance of 500 and a
    // margin of 25, falling at z = 480 wins and at 470 loses. Without counters the run is lost.
    bool covered = c && c->values.levelDistance <= z + c->values.charactorRevivePostionZ;
    changeState(covered ? State::GAMEWIN : State::LOSE);
}

void Character::UpdateGame() {
    Vec3 v = Velocity();
    if (hasEnd) {
        // The brake is a rate per second and needs the frame time, while the slowdown in the air
        // further down is a fixed step per call.
        speed = std::max(0.0, speed - finishBrake * engine().time().deltaTime);
        v = {v.x, -100, static_cast<float>(speed)};
    } else if (tunnel) {
        v = {v.x, -40, static_cast<float>(speed)};
    } else {
        v = {v.x, v.y + static_cast<float>(Math::Lerp(0.0, -0.01, trampoline)),
             static_cast<float>(speed + Math::Lerp(0.0, 40.0, trampoline))};
    }
    SetVelocity(v);
    spedV = v;
    trampoline -= 0.01;
    // The spin follows the forward speed, and UpdateRotation lets it run down between calls.
    rotation = v.z;
    // Past the finish line the ball only brakes, even when a bounce lifts it off the plate.
    if (!ground && !hasEnd) speed = std::max(speedMin, speed - speedDecreaseFactor);
    if (!ground && !hasEnd && !tunnel && LostInTheVoid()) {
        EndRun();
        // Leaves at once, so the height check below cannot end the same run a second time.
        return;
    }
    if (controller && controller->generator && controller->generator->components.plate) {
        float headY = controller->generator->components.plate->position.y;
        // A last limit that needs no ray: with the generator's plate at height 10, a ball below
        // -20 ends the run.
        if (transform().position().y < headY - 30) EndRun();
    }
}

int Character::LandingLanes(float zFrom, float zTo, float* lanes, int most) const {
    int n = 0;
    auto add = [&](float x) {
        for (int i = 0; i < n; ++i)
            if (std::fabs(lanes[i] - x) < 1.0f) return;
        if (n < most) lanes[n++] = x;
    };
    // The ball's own lane goes in first; LostInTheVoid relies on it being lane 0.
    add(transform().position().x);
    if (!controller || !controller->elements) return n;
    const Elements& e = *controller->elements;
    const Kestrow::Pool* pools[] = {e.plate,          e.thinSlope,   e.thinSlopeS,   e.rollerEnd,
                                    e.diskCircle,     e.diskDiamond, e.diskTriangle, e.tunnels,
                                    e.tunnelLongLong, e.plateCircle, e.finishPlate,  e.begin};
    for (const Kestrow::Pool* pool : pools) {
        if (!pool) continue;
        for (int i = 0; i <= pool->parameters.index; ++i) {
            Kestrow::Node* piece = pool->elements[static_cast<size_t>(i)];
            if (!piece->states.create) continue;
            Vec3 at = piece->transform().position();
            auto* p = dynamic_cast<const Entities::Piece*>(piece);
            float reach = p && p->leng > 0 ? p->leng : lost.pieceReach;
            // Keeps pieces that overlap the stretch even if they begin before it. For a stretch
            // from 100, a piece at 90 with a length of 15 reaches 105 and counts, while one at 80
            // ends at 95 and does not.
            if (at.z > zTo || at.z + reach < zFrom) continue;
            add(at.x);
        }
    }
    return n;
}

bool Character::LostInTheVoid() {
    Vec3 v = Velocity();
    Vec3 p = transform().position();
    platform::PhysicsWorld* world = platform::PhysicsWorld::of(engine());
    // Cheap tests first: rays are cast only for a ball that falls fast and is well below its last
    // landing. Otherwise the count of lost frames starts over.
    if (!world || v.y > -lost.fallSpeed || p.y > groundY - lost.below) {
        lostFrames_ = 0;
        return false;
    }
    // The way of the next seconds, as short chords of its arc (a chord runs a little under the
    // arc), in the ball's lane and in the lane of every piece it could still be steered over:
    // any solid piece on one of them can catch the ball. Flights off a jump last over a second.
    float lanes[kLanes];
    // A ball moving backwards is given no way ahead. At a forward speed of 40 and a lookAhead of
    // 2, pieces up to 80 ahead are considered.
    int laneCount = LandingLanes(p.z, p.z + std::max(0.0f, v.z) * lost.lookAhead, lanes, kLanes);
    for (int lane = 0; lane < laneCount; ++lane) {
        auto at = [&](float t) {
            return Vec3{lanes[lane], p.y + v.y * t + 0.5f * lost.gravity * t * t, p.z + v.z * t};
        };
        Vec3 a = at(0);
        float skip = lane == 0 ? lost.radius : 0.0f;  // the ball's own lane starts outside it
        for (int i = 1; i <= lost.chords; ++i) {
            Vec3 b = at(lost.lookAhead * static_cast<float>(i) / static_cast<float>(lost.chords));
            Vec3 d = b - a;
            float length = d.length();
            if (length > skip) {
                Vec3 dir = d / length;
                // The ray is shortened by what it skips, so it still ends at the chord's end: 5
                // long with 1 skipped casts 4. A hit means something can catch the ball, and the
                // count starts over.
                if (world->raycast(a + dir * skip, dir, length - skip)) {
                    lostFrames_ = 0;
                    return false;
                }
            }
            a = b;
            skip = 0;
        }
    }
    // One empty look is not enough: with lost.frames at 3, the third in a row gives the ball up.
    return ++lostFrames_ >= lost.frames;
}

void Character::UpdateRotation() {
    // Rotation keeps falling below zero between updates, and the clamp stops the ball from rolling
    // backwards.
    double r = std::max(0.0, rotation);
    platform::Transform& t = model ? model->transform() : transform();
    if (r > 0)
        t.setLocalRotation(platform::Quat::fromAxisAngle({1, 0, 0}, static_cast<float>(r)) *
                           t.localRotation());
    rotation -= rotationDecreaseFactor;
}

void Character::UpdateContent() {
    // Takes over the position and not the rotation, so the sparks under it do not turn with the
    // ball's roll.
    if (content) content->transform().setPosition(transform().position());
    if (flyTime > 0) {
        flyTime += 1;
        // Counting from 1, the effect starts on the 40th update in the air, so short hops do not
        // set it off.
        if (flyTime > 40) StartBurn();
    }
}

void Character::Update() {
    if (pause.state || !states.create) return;
    Element::Update();
    UpdateRotation();
    UpdateContent();
    UpdateTrails();
}

void Character::UpdateTrails() {
    const float speedNow = Velocity().length();
    // Caps the trail's length in the world. With a trailTime of 0.5 and a trailLength of 10, a
    // speed of 40 would leave 20, so the time drops to 0.25; at a speed of 10 it stays 0.5.
    const float time = speedNow * trailTime > trailLength ? trailLength / speedNow : trailTime;
    for (platform::TrailRenderer* t : {trail1, trail2})
        if (t) t->time = time;
}

void Character::StartBurn() {
    // UpdateContent calls this on every update of a long flight, and the flag lets only the first
    // one through.
    if (hasBurn) return;
    hasBurn = true;
    if (flyParticles) flyParticles->play();
    // The trails give way to the flight effect, and StopFlyBurn brings them back.
    if (trail1) trail1->object().setActive(false);
    if (trail2) trail2->object().setActive(false);
}

void Character::StopFlyBurn() {
    // Cleared before the early return, so a flight too short to burn also ends its count.
    flyTime = 0;
    if (!hasBurn) return;
    if (effType == EffType::LIGHT) {
        for (platform::ParticleSystem* l : {uvLight1, uvLight2, uvLight3})
            if (l) {
                // The flashes are moved to the ball first, so they go off where the flight ended.
                l->transform().setPosition(transform().position());
                l->play();
            }
    }
    hasBurn = false;
    if (flyParticles) flyParticles->stop();
    if (hitParticles) hitParticles->play();
    if (trail1) trail1->object().setActive(true);
    if (trail2) trail2->object().setActive(true);
}

}  // namespace Kestrow::Application
