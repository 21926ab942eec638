// The run scene "Application": camera rig, lights, fog, the touch area, the pools with their
// templates, the generator, the ball, the steering and the environment. Every value the scene
// sets is named in `kTuning` below.
#include "run/RunScene.h"

#include "rewards/Item.h"
#include "run/RunScreensUi.h"
#include "run/popups/RunPopups.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "content/ThemePalette.h"
#include "content/TrackMeshes.h"
#include "framework/Pool.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/Character.h"
#include "run/Control.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/Generator.h"
#include "run/RunScreens.h"
#include "run/RunTasks.h"
#include "run/SkyBackdrop.h"
#include "run/SlopeController.h"
#include "run/TouchArea.h"
#include "run/UICorlorController.h"
#include "run/entities/BeginTunnel.h"
#include "run/entities/Boost.h"
#include "run/entities/CharacterDecoration1.h"
#include "run/entities/CharacterDecoration2.h"
#include "run/entities/CharacterDecoration3.h"
#include "run/entities/Coin.h"
#include "run/entities/DangerBlock.h"
#include "run/entities/Decoration.h"
#include "run/entities/Disk.h"
#include "run/entities/FinishPlate.h"
#include "run/entities/Plate.h"
#include "run/entities/PlateCircle.h"
#include "run/entities/Roller.h"
#include "run/entities/ShapeTunnel.h"
#include "run/entities/Slope.h"
#include "run/entities/Trampoline.h"
#include "run/entities/Tunnel.h"
#include "run/entities/TunnelLongLong.h"
#include "run/generators/Plate.h"

namespace Kestrow::Application {

using namespace platform;
using content::TrackMetrics;

namespace {

// Everything the scene tunes, in one place.
struct Tuning {
    float generatorDistance = 420;  // look-ahead of the track in front of the camera
    Generators::Plate::Settings plate = {
        {true, 1, 4, {1, 1, 1}, {10, 0, 0}},  // plates: active, sizes, segment scale, track half-width
        {true, 1, 3, 40, 24},                 // decorations: count range, first offset, spacing
    };
    double speedStart = 45;
    double speedMin = 35;
    double speedDecreaseFactor = 0.15;
    double rotationDecreaseFactor = 0.5;
    float steerScale = 45;  // pixels of drag per unit
    float steerFactor = 5;  // frames per slide
    float cameraPositionRange = 9;
    float cameraPositionFactor = 0.8f;
    float elementPositionRange = 14;
    Vec3 gravity{0, -200, 0};
    float ballMass = 1;
    float ballFriction = 0;
    Vec3 cameraOffset{0, 7, -1};  // added to the camera's (0, 9, -2) above and behind the ball
    float cameraPitch = 62;       // degrees down: the ball low on screen, the track ahead above it
    float skyDistance = 600;  // sky backdrop: past the fog's end, inside the far clip
    float farClip = 602;      // just past the sky, which hides everything beyond it
    float skyMargin = 1.04f;  // its size past the view's edges, at any field of view
    float fogStart = 160, fogEnd = 520;
    int lengthOfDeath = 100;
    float diskJumpRate = 0.35f;
    Vec3 pillarScale{1, 1, 1};            // side pillars of themes 0..3 (8 across, 400 deep)
    Vec3 sceneryScale{1.5f, 1.5f, 1.5f};  // trees, rocks, crystals and clouds of theme 4
    int streaksPerFrame = 3;
    int cameraChildren = 200;                   // the sky and every pooled speed streak at once
    float trailTime = 0.2f, trailWidth = 0.3f;  // the ball's two trails,
    float trailLength = 8;                      // never longer than this, however fast
    // Seconds without a gem after which the gem sound's rising pitch starts again at 1: gems in
    // one row come a tenth of a second apart, rows of them a few tenths.
    double gemPitchPause = 1.0;
    Vec3 streakLook{0.25f, 0.12f, 1};  // a speed streak's quad within the scale it is given
    // Tweens kept ready when the scene loads: about twice the most that play at once, so that a
    // busy stretch of track does not grow the pool in the middle of a game.
    int tweenSlots = 1536;
    int colliderSlots = 256;  // likewise colliders in play: about three times the most seen

    struct View {
        Vec3 cameraLocal{0, 9, -2};  // where the run places the main camera inside its holder
        float fieldOfView = 70;
        Vec3 sunAngles{50, -30, 0};
        float sunIntensity = 1;
        Color ambient{0.6f, 0.6f, 0.65f, 1};
    } view;

    // The win moment at the finish gate; `celebration` is the time from the first touch of the
    // finish plate to GAMEWIN, which the finish screen follows.
    struct Win {
        double celebration = 2.0;
        float stopZ = 36;  // the ball brakes to rest this far along the plate, past the gate
        // The camera waits until it has passed over the gate, then draws back and looks up.
        Vec3 cameraLocal{0, 4, -19};  // with the holder: 11 over the ball and 20 behind it
        float cameraPitch = 12;       // the ball low on screen, the sky over the plate's end
        double cameraDelay = 0.35, cameraTime = 0.9;
        // Two confetti cannons at the plate's sides, shooting up and in over the ball.
        Vec3 confettiAt{8.5f, 0.5f, 44};
        float confettiTilt = 28;  // degrees from straight up, inward
        int confettiCount = 60;
        float confettiSpeed = 21, confettiDrag = 0.35f, confettiGravity = 12, confettiSize = 0.75f;
        float confettiLifetime = 2.0f, confettiCone = 20;
        uint32_t confettiColors[6] = {0xFF4FA3, 0xFFD23F, 0x3FE0FF, 0x7CE85A, 0xB38CFF, 0xFF8A3F};
        // Fireworks bursting one after another over the far end of the plate.
        Vec3 fireworkAt[3] = {{-8, 10, 58}, {8, 12, 62}, {0, 9, 55}};
        uint32_t fireworkColors[3] = {0xFFD23F, 0xFF5FB8, 0x5FE8FF};
        int fireworkCount = 70;
        float fireworkSpeed = 16, fireworkDrag = 0.08f, fireworkGravity = 4, fireworkSize = 1.6f;
        float fireworkLifetime = 1.0f;
        double fireworksStart = 0.25, fireworksGap = 0.35;
    } win;

    struct Ball {
        float radius = 1;
        float trailX = 0.6f;            // the two trails, either side of the centre
        Vec3 landingRing{0, -0.9f, 0};  // the landing ring under the ball, lying flat
        Vec3 landingRingAngles{90, 0, 0};
        float effectRate = 40;        // the ball's effect particles: per second,
        float effectLifetime = 0.5f;  // seconds,
        float effectSpeed = 3;        // units per second,
        float effectSize = 0.9f;      // and size, thrown all around
        float effectCone = 180;
        // A fall with no track along the ball's way for a few frames ends the run at once.
        Character::Lost lost{.fallSpeed = 30, .below = 2, .lookAhead = 2.0f, .chords = 8, .frames = 4};
    } ball;

    struct Pieces {
        // Children that a piece taking pooled gems and blocks keeps room for: its own parts and
        // twice the gems and blocks it is given, as a reused piece may still hold the last ones.
        int plateChildren = 16;       // mesh, colliders, trampoline, boost and up to four gems
        int tunnelChildren = 16;      // road, colliders, two side blocks and up to four gems
        int longTunnelChildren = 64;  // road, colliders, up to eight gems and eighteen blocks

        Vec3 trampolineScale{2, 1, 2};  // the pad at full plate width; Fit() narrows it
        Vec3 trampolineCenter{0, 0.5f, 0}, trampolineSize{3, 1, 1};
        Vec3 boostPosition{0, 0.02f, 5};  // just above the plate, so the arrow is not z-fighting
        Vec3 boostCenter{0, 0.5f, 3}, boostSize{4, 1, 6};

        Vec3 finishCenter{0, 0.5f, 30}, finishSize{20, 3, 60};  // the "FINISH" trigger
        Vec3 finishFloorCenter{0, -1, 30}, finishFloorSize{20, 2, 60};
        Vec3 winBurstPosition{0, 2, 12}, winBurstAngles{-90, 0, 0};  // confetti straight up
        int winBurstCount = 80;
        float winBurstSpeed = 25, winBurstGravity = 20, winBurstSize = 0.8f, winBurstCone = 50;
        uint32_t winBurstColor = 0xFFE53F;

        float slopeDrop = 1.2f;  // thin slopes and rings drop 1.2 for each unit ahead
        float thinSlopeWidth = 2.4f, sCurveWidth = 9;
        int slopeAnchors = 5;           // bot waypoints, evenly between the two ends
        float sCurveSwing = 4;          // sideways reach of the S curve's one full wave
        Vec3 sCurveJumpSize{10, 4, 2};  // the "JUMP" trigger at the S curve's end

        Vec3 tunnelEntry{0, -11, -5};  // the tunnel floor starts under the mouth
        float tunnelExitDrop = 16, tunnelWidth = 9;
        Vec3 tunnelTopSize{10, 1, 1};
        Vec3 tunnelBlock{2, -20, 10};  // side blocks: x either side, y and z inside
        float tunnelBlockPitch = 45, tunnelBlockScale = 2.5f;
        Vec3 blockCenter{0, 0.5f, 0};

        float beginLength = 70;
        Vec3 beginCenter{0, -1.5f, -1}, beginSize{8, 1, 18};
        int rampPieces = 6;  // straight pieces along y = -1 - (z - start)^2 / curve
        float rampStart = 8, rampLength = 52, rampCurve = 40, rampWidth = 8;
        Vec3 beginJumpCenter{0, -69, 61}, beginJumpSize{10, 6, 2};

        Vec3 rollerEnd{0, -100, 153};
        float rollerWidth = 9;
        Vec3 diskCenter{0, -0.5f, 10}, diskSize{20, 1, 20};
        float ringWidth = 5;
        float ringTriggerZ = 25, ringTriggerLift = 4;  // the "CIRCLE" trigger around the loop
        Vec3 ringTriggerSize{10, 10, 30};

        Color gemGlow{0.15f, 0.3f, 0.35f, 1};
        float gemRadius = 0.9f;
        uint32_t sparkColor = 0xFFF3B0;
    } pieces;
};
const Tuning kTuning;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTurn = 6.2832f;  // one full wave, in radians

// The collection's store cards: what each one holds and what unlocks it.
std::vector<Item> StoreCards() {
    using S = Item::State;
    using A = Item::Action;
    using C = Item::Category;
    auto card = [](S state, A action, C category, int index, int price, int missions, int video) {
        Item i;
        i.state = state;
        i.action = action;
        i.category = category;
        i.type = Item::Type::BALL;
        i.index = index;
        i.price = price;
        i.missions = missions;
        i.video = video;
        return i;
    };
    return {
        card(S::LOCKED, A::NONE, C::CURRENCY, 6, 60, 0, 0),
        card(S::LOCKED, A::RANDOM, C::CURRENCY, 11, 120, 0, 0),
        card(S::LOCKED, A::NONE, C::VIDEO, 9, 0, 0, 3),
        card(S::LOCKED, A::NONE, C::MISSION, 15, 80, 3, 0),
        card(S::NORMAL, A::RANK, C::RANK, 25, 0, 0, 0),
        card(S::LOCKED, A::FACEBOOK, C::SOCIAL, 18, 0, 0, 0),
    };
}
constexpr int kStoreCardColumns = 3;

constexpr float kPlatePitch = 39.8056f;   // atan(10 / 12): one segment drops 10 over 12
constexpr float kSlopePitch = 50.1944f;   // atan(1.2)
constexpr float kRollerPitch = 30.4655f;  // atan(100 / 170)

template <class T>
T& node(Object* o, SlopeController* sc) {
    T& n = o->addComponent<T>();
    if constexpr (std::is_base_of_v<Entity, T>) n.controller = sc;
    return n;
}

MeshRenderer& mesh(Engine& e, Object* parent, const char* name, std::string path, const char* texture = "",
                   bool lit = false) {
    Object* o = e.createObject(name, parent);
    auto& r = o->addComponent<MeshRenderer>();
    r.mesh = std::move(path);
    r.material.texture = texture;
    r.material.lit = lit;
    return r;
}

BoxCollider& box(Engine& e, Object* parent, const char* tag, Vec3 center, Vec3 size, bool trigger,
                 float pitch = 0) {
    Object* o = e.createObject(tag, parent);
    o->setTag(tag);
    o->transform().setLocalEulerAngles({pitch, 0, 0});
    auto& b = o->addComponent<BoxCollider>();
    b.center = center;
    b.size = size;
    b.isTrigger = trigger;
    return b;
}

// A collider along a straight stretch from `a` to `b` (local), `width` wide, its top on the line.
void along(Engine& e, Object* parent, const char* tag, Vec3 a, Vec3 b, float width, bool trigger = false) {
    Vec3 d = b - a;
    float len = std::sqrt(d.y * d.y + d.z * d.z);
    float pitch = std::atan2(-d.y, d.z) * kDegreesPerRadian;
    Object* o = e.createObject(tag, parent);
    o->setTag(tag);
    o->transform().setLocalPosition(a);
    o->transform().setLocalEulerAngles({pitch, 0, 0});
    auto& c = o->addComponent<BoxCollider>();
    // One unit thick, its top on the line.
    c.center = {0, -0.5f, len / 2};
    c.size = {width, 1, len};
    c.isTrigger = trigger;
}

Object* gemObject(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("Coin", parent);
    o->setTag("COIN");
    auto& coin = node<Entities::Coin>(o, sc);
    mesh(e, o, "Mesh", "Track/Gem", "", true).material.emission = kTuning.pieces.gemGlow;
    auto& trig = o->addComponent<SphereCollider>();
    trig.isTrigger = true;
    trig.radius = kTuning.pieces.gemRadius;
    auto& sound = o->addComponent<AudioSource>();
    sound.clip = "Sounds/gem";
    coin.audioSources.coin = &sound;
    return o;
}

Object* platePrefab(Engine& e, Object* parent, SlopeController* sc) {
    const Tuning::Pieces& k = kTuning.pieces;
    Object* o = e.createObject("Plate", parent);
    o->transform().reserveChildren(k.plateChildren);
    o->transform().setLocalEulerAngles({kPlatePitch, 0, 0});
    auto& plate = node<Entities::Plate>(o, sc);
    plate.lengthOfDeath = kTuning.lengthOfDeath;
    plate.themeSlot = ThemeSlot::PLATE;
    plate.themed.push_back(&mesh(e, o, "Mesh", "Track/Plate"));
    // The solid collider and the "PLATE" trigger sit on one object: its tag is the trigger's.
    Object* body = e.createObject("Colliders", o);
    body->setTag("PLATE");
    plate.collider1 = &body->addComponent<BoxCollider>();
    plate.collider2 = &body->addComponent<BoxCollider>();
    plate.collider2->isTrigger = true;
    plate.EnableColliders(1);

    Object* t = e.createObject("Trampoline", o);
    auto& tr = node<Entities::Trampoline>(t, sc);
    Object* inner = e.createObject("Element", t);
    inner->setTag("TRAMPOLINE");
    inner->transform().setLocalScale(k.trampolineScale);
    auto& pad = inner->addComponent<BoxCollider>();
    pad.isTrigger = true;
    pad.center = k.trampolineCenter;
    pad.size = k.trampolineSize;
    mesh(e, inner, "Mesh", "Track/Trampoline");
    tr.element = inner;
    plate.trampoline = &tr;

    Object* b = e.createObject("Boost", o);
    b->setTag("BOOST");
    b->transform().setLocalPosition(k.boostPosition);
    auto& bo = node<Entities::Boost>(b, sc);
    auto& bt = b->addComponent<BoxCollider>();
    bt.isTrigger = true;
    bt.center = k.boostCenter;
    bt.size = k.boostSize;
    mesh(e, b, "Mesh", "Track/Boost");
    plate.boost = &bo;
    return o;
}

Object* finishPrefab(Engine& e, Object* parent, SlopeController* sc) {
    const Tuning::Pieces& k = kTuning.pieces;
    Object* o = e.createObject("FinishPlate", parent);
    auto& f = node<Entities::FinishPlate>(o, sc);
    f.meshRender = &mesh(e, o, "Mesh", "Track/FinishPlate");
    box(e, o, "FINISH", k.finishCenter, k.finishSize, true);
    box(e, o, "FinishFloor", k.finishFloorCenter, k.finishFloorSize, false);
    Object* ps = e.createObject("Win", o);
    ps->transform().setLocalPosition(k.winBurstPosition);
    ps->transform().setLocalEulerAngles(k.winBurstAngles);
    auto& p = ps->addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.burstCount = k.winBurstCount;
    p.emissionRate = 0;  // one burst only
    p.startSpeed = k.winBurstSpeed;
    p.gravity = k.winBurstGravity;
    p.startSize = k.winBurstSize;
    p.coneAngle = k.winBurstCone;
    p.texture = "Effects/glow";
    p.startColor = Color::hex(k.winBurstColor);
    f.psGameWin = &p;

    const Tuning::Win& w = kTuning.win;
    auto burst = [&](const char* name, Vec3 at, Vec3 angles) -> ParticleSystem& {
        Object* b = e.createObject(name, o);
        b->transform().setLocalPosition(at);
        b->transform().setLocalEulerAngles(angles);
        auto& ps = b->addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.looping = false;
        ps.emissionRate = 0;
        ps.lifetimeVariation = 0.3f;
        ps.sizeVariation = 0.4f;
        return ps;
    };
    for (float side : {1.0f, -1.0f}) {
        ParticleSystem& c = burst("Confetti", {side * w.confettiAt.x, w.confettiAt.y, w.confettiAt.z},
                                  {w.confettiTilt - 90, side * -90, 0});
        c.burstCount = c.maxParticles = w.confettiCount;
        c.startSpeed = w.confettiSpeed;
        c.endSpeedFactor = w.confettiDrag;
        c.gravity = w.confettiGravity;
        c.startSize = c.endSize = w.confettiSize;
        c.lifetime = w.confettiLifetime;
        c.coneAngle = w.confettiCone;
        c.texture = "Effects/confetti";
        c.endColor = Color::white().withAlpha(0.6f);
        for (uint32_t rgb : w.confettiColors) c.palette.push_back(Color::hex(rgb));
        f.confetti.push_back(&c);
    }
    for (size_t i = 0; i < std::size(w.fireworkAt); ++i) {
        ParticleSystem& fw = burst("Firework", w.fireworkAt[i], {});
        fw.burstCount = fw.maxParticles = w.fireworkCount;
        fw.startSpeed = w.fireworkSpeed;
        fw.endSpeedFactor = w.fireworkDrag;
        fw.gravity = w.fireworkGravity;
        fw.startSize = w.fireworkSize;
        fw.endSize = w.fireworkSize * 0.3f;
        fw.lifetime = w.fireworkLifetime;
        fw.coneAngle = 180;
        fw.texture = "Effects/glow";
        fw.startColor = Color::hex(w.fireworkColors[i]);
        fw.endColor = fw.startColor.withAlpha(0);
        fw.seed = 777u + static_cast<uint32_t>(i);
        f.fireworks.push_back(&fw);
        auto& bang = o->addComponent<AudioSource>();
        bang.clip = "Sounds/firework";
        f.bangs.push_back(&bang);
    }
    f.fireworksStart = w.fireworksStart;
    f.fireworksGap = w.fireworksGap;
    auto& fanfare = o->addComponent<AudioSource>();
    fanfare.clip = "Sounds/win";
    f.fanfare = &fanfare;
    return o;
}

Object* slopePrefab(Engine& e, Object* parent, SlopeController* sc, bool sCurve) {
    Object* o = e.createObject(sCurve ? "ThinSlopeS" : "ThinSlope", parent);
    auto& s = node<Entities::Slope>(o, sc);
    s.leng = sCurve ? TrackMetrics::kThinSlopeSLength : TrackMetrics::kThinSlopeLength;
    s.themeSlot = ThemeSlot::PLATE;
    s.meshRender = &mesh(e, o, "Mesh", sCurve ? "Track/ThinSlopeS" : "Track/ThinSlope");
    s.themed.push_back(s.meshRender);
    const Tuning::Pieces& k = kTuning.pieces;
    along(e, o, "SLOP", {0, 0, 0}, {0, -k.slopeDrop * s.leng, s.leng},
          sCurve ? k.sCurveWidth : k.thinSlopeWidth);
    for (int i = 1; i <= k.slopeAnchors; ++i) {
        Object* a = e.createObject("Anchor", o);
        float z = s.leng * static_cast<float>(i) / static_cast<float>(k.slopeAnchors + 1);
        // On the S curve the anchors follow its one wave; they sit one slope step above the floor.
        float x = sCurve ? std::sin(z / s.leng * kTurn) * k.sCurveSwing : 0;
        a->transform().setLocalPosition({x, -k.slopeDrop * z + k.slopeDrop, z});
        s.poss.push_back(a);
    }
    if (sCurve) box(e, o, "JUMP", {0, -k.slopeDrop * s.leng + 1, s.leng - 1}, k.sCurveJumpSize, true);
    return o;
}

Object* tunnelPrefab(Engine& e, Object* parent, SlopeController* sc, bool longTunnel) {
    const Tuning::Pieces& k = kTuning.pieces;
    Object* o = e.createObject(longTunnel ? "TunnelLongLong" : "Tunnel", parent);
    o->transform().reserveChildren(longTunnel ? k.longTunnelChildren : k.tunnelChildren);
    float len = longTunnel ? TrackMetrics::kLongTunnelLength : TrackMetrics::kTunnelLength;
    MeshRenderer& road = mesh(e, o, "Mesh", longTunnel ? "Track/TunnelLongLong" : "Track/Tunnel");
    along(e, o, "TUNNEL", k.tunnelEntry, {0, -k.tunnelExitDrop - len, len}, k.tunnelWidth);
    box(e, o, "TUNNELTOP", {0, 0, len / 2}, k.tunnelTopSize, false, 0);
    if (longTunnel) {
        auto& t = node<Entities::TunnelLongLong>(o, sc);
        t.leng = len;
        t.themeSlot = ThemeSlot::SHAPETUNNEL;
        t.themed.push_back(&road);
        t.landRenders.push_back(&road);
        return o;
    }
    auto& t = node<Entities::Tunnel>(o, sc);
    t.leng = len;
    t.themeSlot = ThemeSlot::SHAPETUNNEL;
    t.themed.push_back(&road);
    t.roadRender = &road;
    for (int side = 0; side < 2; ++side) {
        Object* ob = e.createObject(side ? "Right" : "Left", o);
        ob->setTag("DANGER");
        ob->transform().setLocalPosition(
            {side ? k.tunnelBlock.x : -k.tunnelBlock.x, k.tunnelBlock.y, k.tunnelBlock.z});
        ob->transform().setLocalEulerAngles({k.tunnelBlockPitch, 0, 0});
        ob->transform().setLocalScale({k.tunnelBlockScale, k.tunnelBlockScale, k.tunnelBlockScale});
        mesh(e, ob, "Mesh", "Track/DangerBlock", "Track/danger");
        auto& c = ob->addComponent<BoxCollider>();
        c.center = k.blockCenter;
        (side ? t.right : t.left) = ob;
        ob->setActive(false);
    }
    return o;
}

Object* beginPrefab(Engine& e, Object* parent, SlopeController* sc) {
    const Tuning::Pieces& k = kTuning.pieces;
    Object* o = e.createObject("BeginTunnel", parent);
    auto& b = node<Entities::BeginTunnel>(o, sc);
    b.leng = k.beginLength;
    b.themeSlot = ThemeSlot::SHAPETUNNEL;
    b.meshRender = &mesh(e, o, "Mesh", "Track/BeginTunnel");
    b.themed.push_back(b.meshRender);
    box(e, o, "BEGIN", k.beginCenter, k.beginSize, false);
    // The curved ramp as straight pieces.
    auto ramp = [&](int i) {
        float z = k.rampStart + static_cast<float>(i) * k.rampLength / static_cast<float>(k.rampPieces);
        float run = z - k.rampStart;
        return Vec3{0, -1 - run * run / k.rampCurve, z};
    };
    for (int i = 0; i < k.rampPieces; ++i) along(e, o, "Ramp", ramp(i), ramp(i + 1), k.rampWidth);
    box(e, o, "JUMP", k.beginJumpCenter, k.beginJumpSize, true);
    return o;
}

Object* rollerPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("RollerEnd", parent);
    auto& r = node<Entities::Roller>(o, sc);
    r.leng = TrackMetrics::kRollerLength;
    r.meshRender = &mesh(e, o, "Mesh", "Track/Roller");
    r.themeSlot = ThemeSlot::PLATE;
    r.themed.push_back(r.meshRender);
    along(e, o, "ROLLER", {0, 0, 0}, kTuning.pieces.rollerEnd, kTuning.pieces.rollerWidth);
    return o;
}

Object* diskPrefab(Engine& e, Object* parent, SlopeController* sc, int kind) {
    static const char* meshes[] = {"Track/DiskCircle", "Track/DiskDiamond", "Track/DiskTriangle"};
    static const ThemeSlot slots[] = {ThemeSlot::DISKCIRCLE, ThemeSlot::DISKDIAMOND, ThemeSlot::DISKTRAN};
    Object* o = e.createObject("Disk", parent);
    auto& d = node<Entities::Disk>(o, sc);
    d.diskType = kind;
    d.leng = TrackMetrics::kDiskLength;
    d.jumpRate = kTuning.diskJumpRate;
    d.themeSlot = slots[kind];
    d.meshRender = &mesh(e, o, "Mesh", meshes[kind]);
    d.themed.push_back(d.meshRender);
    box(e, o, "DISK", kTuning.pieces.diskCenter, kTuning.pieces.diskSize, false);
    return o;
}

Object* ringPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("PlateCircle", parent);
    auto& p = node<Entities::PlateCircle>(o, sc);
    p.leng = TrackMetrics::kRingLength;
    p.themeSlot = ThemeSlot::PLATE;
    p.meshRenders.push_back(&mesh(e, o, "Mesh", "Track/Ring"));
    p.themed.push_back(p.meshRenders.back());
    const Tuning::Pieces& k = kTuning.pieces;
    along(e, o, "SLOP", {0, 0, 0}, {0, -k.slopeDrop * p.leng, p.leng}, k.ringWidth);
    box(e, o, "CIRCLE", {0, -k.slopeDrop * k.ringTriggerZ + k.ringTriggerLift, k.ringTriggerZ},
        k.ringTriggerSize, true);
    return o;
}

Object* decorationPrefab(Engine& e, Object* parent, SlopeController* sc, int kind) {
    Object* o = e.createObject("Decoration", parent);
    auto& d = node<Entities::Decoration>(o, sc);
    d.lengthOfDeath = kTuning.lengthOfDeath;
    Object* inner = e.createObject("Element", o);
    d.element = inner;
    std::string path = "Decorations/" + std::to_string(kind);
    d.meshRender = &mesh(e, inner, "Mesh", path);
    if (kind == 1) {
        d.themeSlot = ThemeSlot::DECORATION;
        d.themed.push_back(d.meshRender);
        inner->transform().setLocalScale(kTuning.pillarScale);
    } else {
        inner->transform().setLocalScale(kTuning.sceneryScale);
    }
    return o;
}

Object* effectPrefab(Engine& e, Object* parent, SlopeController* sc, int kind) {
    Object* o = e.createObject("Effect", parent);
    if (kind == 3) {
        auto& d = node<Entities::CharacterDecoration3>(o, sc);
        Object* inner = e.createObject("Element", o);
        auto& n = inner->addComponent<Kestrow::Node>();
        n.autocreate = true;
        d.element = &n;
        auto& r = inner->addComponent<MeshRenderer>();
        r.mesh = "Effects/LandingSpark";
        r.material = {Color::hex(kTuning.pieces.sparkColor), "Effects/landing_spark", false, true, true};
        return o;
    }
    if (kind == 2) {
        auto& d = node<Entities::CharacterDecoration2>(o, sc);
        Object* look = e.createObject("Look", o);
        look->transform().setLocalScale(kTuning.streakLook);
        auto& r = look->addComponent<MeshRenderer>();
        r.mesh = "Effects/SpeedStreak";
        r.material = {Color::white(), "Effects/speed_streak", false, true, true};
        d.look = &r;
        return o;
    }
    node<Entities::CharacterDecoration1>(o, sc);
    return o;
}

Object* boostPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("Boost", parent);
    o->setTag("BOOST");
    node<Entities::Boost>(o, sc);
    mesh(e, o, "Mesh", "Track/Boost");
    return o;
}

Object* dangerBlockPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("DangerBlock", parent);
    o->setTag("DANGER");
    node<Entities::DangerBlock>(o, sc);
    mesh(e, o, "Mesh", "Track/DangerBlock", "Track/danger");
    o->addComponent<BoxCollider>().center = kTuning.pieces.blockCenter;
    return o;
}

// Shape tunnels have pools like every piece but the generator never lays them.
Object* shapeTunnelPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("ShapeTunnel", parent);
    auto& t = node<Entities::ShapeTunnel>(o, sc);
    t.leng = TrackMetrics::kTunnelLength;
    t.roadRender = &mesh(e, o, "Mesh", "Track/Tunnel");
    return o;
}

// Currency and wheel particles of the run are plain effects.
template <const char* kName>
Object* plainEffectPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject(kName, parent);
    node<Entities::CharacterDecoration1>(o, sc);
    return o;
}
constexpr char kCurrencyName[] = "Currency";
constexpr char kWheelParticleName[] = "WheelParticle";

// A prefab of a kind of piece made by a builder with one more argument (decoration 1 to 5, disk
// 0 to 2, long tunnel or not, S curve or not).
template <auto kBuild, auto kArg>
Object* kindOf(Engine& e, Object* parent, SlopeController* sc) {
    return kBuild(e, parent, sc, kArg);
}

// Every kind of run piece and effect once, in the pools' order: its pool, the copies made when the
// scene loads and its prefab. The copies are about the most that are live at once over ten
// minutes of play, so that runs do not build objects (pools still grow past these when they must);
// the scenery of theme 4 is made on its first use, as most games never need it.
struct PieceKind {
    Kestrow::Pool* Elements::*pool;
    int prewarm;
    Object* (*prefab)(Engine&, Object*, SlopeController*);
};
constexpr PieceKind kPieceKinds[] = {
    {&Elements::decoration1, 120, kindOf<decorationPrefab, 1>},
    {&Elements::decoration2, 0, kindOf<decorationPrefab, 2>},
    {&Elements::decoration3, 0, kindOf<decorationPrefab, 3>},
    {&Elements::decoration4, 0, kindOf<decorationPrefab, 4>},
    {&Elements::decoration5, 0, kindOf<decorationPrefab, 5>},
    {&Elements::plate, 50, platePrefab},
    {&Elements::boost, 0, boostPrefab},
    {&Elements::coin, 80, gemObject},
    {&Elements::characterDecoration1, 0, kindOf<effectPrefab, 1>},
    {&Elements::characterDecoration2, 185, kindOf<effectPrefab, 2>},
    {&Elements::characterDecoration3, 24, kindOf<effectPrefab, 3>},
    {&Elements::currency, 0, plainEffectPrefab<kCurrencyName>},
    {&Elements::wheelParticle, 0, plainEffectPrefab<kWheelParticleName>},
    {&Elements::finishPlate, 1, finishPrefab},
    {&Elements::tunnels, 6, kindOf<tunnelPrefab, false>},
    {&Elements::shpaeTunnel3, 0, shapeTunnelPrefab},
    {&Elements::shpaeTunnel4, 0, shapeTunnelPrefab},
    {&Elements::shpaeTunnel6, 0, shapeTunnelPrefab},
    {&Elements::tunnelLongLong, 2, kindOf<tunnelPrefab, true>},
    {&Elements::dangerBlock, 33, dangerBlockPrefab},
    {&Elements::thinSlope, 4, kindOf<slopePrefab, false>},
    {&Elements::thinSlopeS, 4, kindOf<slopePrefab, true>},
    {&Elements::begin, 1, beginPrefab},
    {&Elements::diskCircle, 6, kindOf<diskPrefab, 0>},
    {&Elements::diskDiamond, 6, kindOf<diskPrefab, 1>},
    {&Elements::diskTriangle, 6, kindOf<diskPrefab, 2>},
    {&Elements::rollerEnd, 3, rollerPrefab},
    {&Elements::plateCircle, 3, ringPrefab},
};
static_assert(std::size(kPieceKinds) == Elements::kPoolCount, "one kind for each pool of Elements");

ParticleSystem& effect(Engine& e, Object* parent, const char* name, int fly, Color color) {
    Object* o = e.createObject(name, parent);
    auto& p = o->addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emissionRate = kTuning.ball.effectRate;
    p.lifetime = kTuning.ball.effectLifetime;
    p.startSpeed = kTuning.ball.effectSpeed;
    p.startSize = kTuning.ball.effectSize;
    p.coneAngle = kTuning.ball.effectCone;
    p.texture = "Effects/fly_" + std::to_string(fly);
    p.startColor = color;
    o->setActive(false);
    return p;
}

void buildBall(Engine& e, SlopeController* sc, Object* root) {
    Object* o = e.createObject("Character", root);
    auto& ball = node<Character>(o, sc);
    ball.autocreate = true;
    ball.speedStart = kTuning.speedStart;
    ball.speedMin = kTuning.speedMin;
    ball.speedDecreaseFactor = kTuning.speedDecreaseFactor;
    ball.rotationDecreaseFactor = kTuning.rotationDecreaseFactor;
    ball.audioSourcesStates.coin.pause = kTuning.gemPitchPause;
    ball.lost = kTuning.ball.lost;
    ball.lost.gravity = kTuning.gravity.y;
    ball.lost.radius = kTuning.ball.radius;
    ball.winDelay = kTuning.win.celebration;
    ball.winStopZ = kTuning.win.stopZ;
    ball.trailTime = kTuning.trailTime;
    ball.trailLength = kTuning.trailLength;
    auto& body = o->addComponent<Rigidbody>();
    body.mass = kTuning.ballMass;
    body.freezeRotation = true;
    body.isKinematic = true;  // until the game starts
    auto& shape = o->addComponent<SphereCollider>();
    shape.radius = kTuning.ball.radius;
    // The game sets the forward speed each frame: with friction, a ball pushed against the front of
    // a plate would stick there instead of riding up over it.
    shape.friction = kTuning.ballFriction;
    Object* model = e.createObject("Model", o);
    ball.model = model;
    ball.ballMeshFilter = &model->addComponent<MeshRenderer>();
    ball.ballMeshFilter->mesh = "BallParameters/ballMeshes/Character";
    ball.ballMeshFilter->material.texture = "Balls/1";
    ball.meshRenderer = ball.ballMeshFilter;
    Object* dec = e.createObject("Ornament", model);
    ball.decRenderer = ball.decMeshFilter = &dec->addComponent<MeshRenderer>();
    for (int i = 0; i < 2; ++i) {
        Object* t = e.createObject(i ? "Trail2" : "Trail1", o);
        t->transform().setLocalPosition({i ? kTuning.ball.trailX : -kTuning.ball.trailX, 0, 0});
        auto& tr = t->addComponent<TrailRenderer>();
        tr.time = kTuning.trailTime;
        tr.startWidth = kTuning.trailWidth;
        tr.material = {Color::white(), "Effects/trail", false, true, true};
        (i ? ball.trail2 : ball.trail1) = &tr;
    }
    const Color gold = Color::hex(0xFFD23F);
    ball.linghtParticles = &effect(e, o, "Light", 1, Color::hex(0x9FE8FF));
    ball.fireParticles = &effect(e, o, "Fire", 2, Color::hex(0xFF7A2F));
    ball.teleParticles = &effect(e, o, "Tele", 3, Color::hex(0xC07BFF));
    ball.teleFollowParticles = &effect(e, o, "TeleFollow", 3, Color::hex(0xC07BFF));
    ball.teleHitParticles = &effect(e, o, "TeleHit", 3, Color::hex(0xE0B8FF));
    ball.shuiParticles = &effect(e, o, "Shui", 4, Color::hex(0x3FA9FF));
    ball.snowParticles = &effect(e, o, "Snow", 5, Color::white());
    ball.psBianfu = &effect(e, o, "Star", 6, gold);
    ball.musicParticles = &effect(e, o, "Music", 7, Color::hex(0xFF6FD8));
    ball.uvLight1 = &effect(e, root, "UvLight1", 1, Color::hex(0xBFF3FF));
    ball.uvLight2 = &effect(e, root, "UvLight2", 1, Color::hex(0xBFF3FF));
    ball.uvLight3 = &effect(e, root, "UvLight3", 1, Color::hex(0xBFF3FF));

    Object* contentObj = e.createObject("Content", root);
    auto& content = contentObj->addComponent<Kestrow::Node>();
    content.autocreate = true;
    ball.content = &content;
    Object* ringObj = e.createObject("Decoration", contentObj);
    ringObj->transform().setLocalPosition(kTuning.ball.landingRing);
    ringObj->transform().setLocalEulerAngles(kTuning.ball.landingRingAngles);
    auto& ring = ringObj->addComponent<Kestrow::Node>();
    auto& rr = ringObj->addComponent<MeshRenderer>();
    rr.mesh = "Effects/LandingSpark";
    rr.material = {Color::white(), "Effects/landing_ring", false, true, true};
    ball.decoration = &ring;
    for (auto [src, clip] : {std::pair{&ball.audioSources.boost, "Sounds/boost"},
                             std::pair{&ball.audioSources.plate, "Sounds/landing"},
                             std::pair{&ball.audioSources.trampoline, "Sounds/trampoline"}}) {
        auto& a = o->addComponent<AudioSource>();
        a.clip = clip;
        *src = &a;
    }
    sc->character = &ball;
}

void buildScene(Engine& e, Scene& scene) {
    Engine::Batch batch(e);
    e.tweens().reserve(kTuning.tweenSlots);
    if (PhysicsWorld* world = PhysicsWorld::of(e)) {
        world->setGravity(kTuning.gravity);
        world->reserveColliders(kTuning.colliderSlots);
    }
    RenderSettings& rs = scene.renderSettings();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStart = kTuning.fogStart;
    rs.fogEnd = kTuning.fogEnd;
    rs.fogColor = Color::black();
    rs.ambientLight = kTuning.view.ambient;

    Object* rootObj = e.createObject("SlopeController");
    auto& sc = rootObj->addComponent<SlopeController>();
    sc.autocreate = true;
    auto& elements = rootObj->addComponent<Elements>();
    sc.elements = &elements;
    auto& colors = rootObj->addComponent<UICorlorController>();
    sc.uiColorController = &colors;
    for (int i = 0; i < content::ThemePalette::kThemeCount; ++i) {
        colors.colors.push_back(content::ThemePalette::theme(i).ui);
        colors.spTitles.push_back("UI/title_" + std::to_string(i));
    }
    sc.ownedTasks = std::make_unique<RunTasks>();
    sc.tasks = sc.ownedTasks.get();

    // Environment and the parent of every track piece.
    Object* envObj = e.createObject("Environment");
    auto& env = node<Environment>(envObj, &sc);
    env.autocreate = true;
    env.uiColorController = &colors;
    env.colors = content::ThemePalette::skyColors();
    for (int i = 0; i < content::ThemePalette::kThemeCount; ++i)
        env.horizons.push_back(content::ThemePalette::horizon(i, 0));
    env.streaksPerFrame = kTuning.streaksPerFrame;
    env.cameraPitch = kTuning.cameraPitch;
    env.winCameraLocal = kTuning.win.cameraLocal;
    env.winCameraPitch = kTuning.win.cameraPitch;
    env.winCameraDelay = kTuning.win.cameraDelay;
    env.winCameraTime = kTuning.win.cameraTime;
    Object* parentObj = e.createObject("Parent", envObj);
    auto& parent = parentObj->addComponent<Kestrow::Node>();
    parent.autocreate = true;
    env.parent = &parent;
    auto& music = envObj->addComponent<AudioSource>();
    music.music = true;
    music.loop = true;
    env.audio.menu = &music;
    sc.environment = &env;

    // Camera rig: follows the ball; the main camera sits above and behind, looking down the track.
    Object* rigObj = e.createObject("Cameras");
    auto& rig = rigObj->addComponent<Kestrow::Node>();
    rig.autocreate = true;
    // The run places the main camera at (0, 9, -2) in its parent; this holder sets it further back.
    Object* holder = e.createObject("Offset", rigObj);
    holder->transform().setLocalPosition(kTuning.cameraOffset);
    Object* camObj = e.createObject("Main", holder);
    camObj->transform().setLocalPosition(kTuning.view.cameraLocal);
    camObj->transform().setLocalEulerAngles({kTuning.cameraPitch, 0, 0});
    // Speed streaks hang under the camera while they fly: room for all of them from the start.
    camObj->transform().reserveChildren(kTuning.cameraChildren);
    auto& cam = camObj->addComponent<Camera>();
    cam.fieldOfView = kTuning.view.fieldOfView;
    cam.farClip = kTuning.farClip;
    cam.background = Color::black();
    auto& camNode = camObj->addComponent<Kestrow::Node>();
    camNode.autocreate = true;
    sc.cameras = {&rig, &camNode};
    sc.cameraMain = &cam;
    // The sky of the theme: a backdrop filling the view, far beyond the fog.
    Object* skyObj = e.createObject("Sky", camObj);
    skyObj->transform().setLocalPosition({0, 0, kTuning.skyDistance});
    auto& backdrop = skyObj->addComponent<SkyBackdrop>();
    backdrop.camera = &cam;
    backdrop.distance = kTuning.skyDistance;
    backdrop.margin = kTuning.skyMargin;
    auto& sky = skyObj->addComponent<MeshRenderer>();
    sky.mesh = "Sky/Backdrop";
    sky.material.lit = false;
    sky.material.doubleSided = true;
    sky.material.fog = false;
    sky.material.texture = "Sky/0";
    env.sky = &sky;
    Object* sun = e.createObject("Light");
    sun->transform().setLocalEulerAngles(kTuning.view.sunAngles);
    sun->addComponent<Light>().intensity = kTuning.view.sunIntensity;

    // Generator with its plate component.
    Object* genObj = e.createObject("Generator");
    auto& gen = node<Generator>(genObj, &sc);
    gen.autocreate = true;
    gen.distance = kTuning.generatorDistance;
    Object* plateGen = e.createObject("Plate", genObj);
    auto& pg = plateGen->addComponent<Generators::Plate>();
    pg.controller = &sc;
    pg.settings = kTuning.plate;
    gen.components.plate = &pg;
    sc.generator = &gen;

    // Steering and its touch area.
    Object* controlObj = e.createObject("Control");
    auto& control = node<Control>(controlObj, &sc);
    control.autocreate = true;
    control.scale = kTuning.steerScale;
    control.factor = kTuning.steerFactor;
    control.cameraPositionRange = kTuning.cameraPositionRange;
    control.cameraPositionFactor = kTuning.cameraPositionFactor;
    control.elementPositionRange = kTuning.elementPositionRange;
    sc.control = &control;
    env.control = &control;
    Object* canvasObj = e.createObject("Canvas");
    canvasObj->addComponent<RectTransform>();
    sc.canvasScaler = &canvasObj->addComponent<Canvas>();
    Object* touch = e.createObject("TouchArea", canvasObj);
    touch->addComponent<RectTransform>().stretch();
    touch->addComponent<Image>().color = Color::clear();
    touch->addComponent<TouchArea>().control = &control;
    // The screens sit above the touch area; they also hand their fade layers to the environment.
    std::unique_ptr<RunScreensUi> screensUi =
        BuildRunScreens(e, canvasObj, &sc, StoreCards(), kStoreCardColumns);
    RunScreensUi* ui = screensUi.get();
    sc.ownedScreens = std::move(screensUi);
    sc.screens = ui;
    // Popups after the screens, so they draw above them; the fade layer stays on top of all.
    RunPopups* popups = BuildRunPopups(e, canvasObj, &sc);
    ui->popups = popups->AsScreens();
    ui->LinkCards(popups);
    ui->AttachMissions(popups);
    if (ui->foreground) ui->foreground->transform().setAsLastSibling();

    buildBall(e, &sc, nullptr);

    // Pools, one object each under "Elements".
    Object* poolsObj = e.createObject("Elements");
    for (const PieceKind& kind : kPieceKinds) {
        Object* p = e.createObject(Elements::NameOf(kind.pool), poolsObj);
        auto& pool = p->addComponent<Kestrow::Pool>();
        pool.reference = [prefab = kind.prefab, sc = &sc](Engine& en, Object* parent) {
            return prefab(en, parent, sc);
        };
        elements.*kind.pool = &pool;
        for (int k = 0; k < kind.prewarm; ++k) pool.CreateElement();
    }
}

}  // namespace

void RegisterRunScene(Engine& engine) {
    engine.scenes().registerScene("Application", [](Engine& e, Scene& s) { buildScene(e, s); });
}

}  // namespace Kestrow::Application
