// The run scene "Application": camera rig, lights, fog, the touch area, the pools with their
// templates, the generator, the ball, the steering and the environment. Every value the scene
// sets is named in `kTuning` below.
#include "run/RunScene.h"

#include "rewards/Item.h"
#include "run/RunScreensUi.h"
#include "run/popups/RunPopups.h"

#include <cmath>
#include <string>
#include <string_view>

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
    float farClip = 700;
    float fogStart = 160, fogEnd = 520;
    int lengthOfDeath = 100;
    float diskJumpRate = 0.35f;
    Vec3 pillarScale{1, 1, 1};            // side pillars of themes 0..3 (8 across, 400 deep)
    Vec3 sceneryScale{1.5f, 1.5f, 1.5f};  // trees, rocks, crystals and clouds of theme 4
    int streaksPerFrame = 3;
    float trailTime = 0.2f, trailWidth = 0.3f;  // the ball's two trails
    Vec3 streakLook{0.25f, 0.12f, 1};           // a speed streak's quad within the scale it is given
};
const Tuning kTuning;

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

// Copies made per pool when the scene loads, so that runs do not build objects: about the most
// that are live at once over ten minutes of play (pools still grow past these when they must).
// The scenery of theme 4 is made on its first use: most games never need it.
struct PoolSize {
    const char* name;
    int prewarm;
};
constexpr PoolSize kPoolSizes[] = {
    {"decoration1", 120},
    {"plate", 50},
    {"coin", 80},
    {"characterDecoration2", 185},
    {"characterDecoration3", 24},
    {"finishPlate", 1},
    {"tunnels", 6},
    {"tunnelLongLong", 2},
    {"dangerBlock", 33},
    {"thinSlope", 4},
    {"thinSlopeS", 4},
    {"begin", 1},
    {"diskCircle", 6},
    {"diskDiamond", 6},
    {"diskTriangle", 6},
    {"rollerEnd", 3},
    {"plateCircle", 3},
};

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
    float pitch = std::atan2(-d.y, d.z) * 57.29578f;
    Object* o = e.createObject(tag, parent);
    o->setTag(tag);
    o->transform().setLocalPosition(a);
    o->transform().setLocalEulerAngles({pitch, 0, 0});
    auto& c = o->addComponent<BoxCollider>();
    c.center = {0, -0.5f, len / 2};
    c.size = {width, 1, len};
    c.isTrigger = trigger;
}

Object* gemObject(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("Coin", parent);
    o->setTag("COIN");
    auto& coin = node<Entities::Coin>(o, sc);
    mesh(e, o, "Mesh", "Track/Gem", "", true).material.emission = Color{0.15f, 0.3f, 0.35f, 1};
    auto& trig = o->addComponent<SphereCollider>();
    trig.isTrigger = true;
    trig.radius = 0.9f;
    auto& sound = o->addComponent<AudioSource>();
    sound.clip = "Sounds/gem";
    coin.audioSources.coin = &sound;
    return o;
}

Object* platePrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("Plate", parent);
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
    inner->transform().setLocalScale({2.0f / 6.0f * 6, 1, 2});
    auto& pad = inner->addComponent<BoxCollider>();
    pad.isTrigger = true;
    pad.center = {0, 0.5f, 0};
    pad.size = {3, 1, 1};
    mesh(e, inner, "Mesh", "Track/Trampoline");
    tr.element = inner;
    plate.trampoline = &tr;

    Object* b = e.createObject("Boost", o);
    b->setTag("BOOST");
    b->transform().setLocalPosition({0, 0.02f, 5});
    auto& bo = node<Entities::Boost>(b, sc);
    auto& bt = b->addComponent<BoxCollider>();
    bt.isTrigger = true;
    bt.center = {0, 0.5f, 3};
    bt.size = {4, 1, 6};
    mesh(e, b, "Mesh", "Track/Boost");
    plate.boost = &bo;
    return o;
}

Object* finishPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("FinishPlate", parent);
    auto& f = node<Entities::FinishPlate>(o, sc);
    f.meshRender = &mesh(e, o, "Mesh", "Track/FinishPlate");
    box(e, o, "FINISH", {0, 0.5f, 30}, {20, 3, 60}, true);
    box(e, o, "FinishFloor", {0, -1, 30}, {20, 2, 60}, false);
    Object* ps = e.createObject("Win", o);
    ps->transform().setLocalPosition({0, 2, 12});
    ps->transform().setLocalEulerAngles({-90, 0, 0});
    auto& p = ps->addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.burstCount = 80;
    p.emissionRate = 0;
    p.startSpeed = 25;
    p.gravity = 20;
    p.startSize = 0.8f;
    p.coneAngle = 50;
    p.texture = "Effects/glow";
    p.startColor = Color::hex(0xFFE53F);
    f.psGameWin = &p;
    return o;
}

Object* slopePrefab(Engine& e, Object* parent, SlopeController* sc, bool sCurve) {
    Object* o = e.createObject(sCurve ? "ThinSlopeS" : "ThinSlope", parent);
    auto& s = node<Entities::Slope>(o, sc);
    s.leng = sCurve ? TrackMetrics::kThinSlopeSLength : TrackMetrics::kThinSlopeLength;
    s.themeSlot = ThemeSlot::PLATE;
    s.meshRender = &mesh(e, o, "Mesh", sCurve ? "Track/ThinSlopeS" : "Track/ThinSlope");
    s.themed.push_back(s.meshRender);
    along(e, o, "SLOP", {0, 0, 0}, {0, -1.2f * s.leng, s.leng}, sCurve ? 9.0f : 2.4f);
    for (int i = 1; i <= 5; ++i) {
        Object* a = e.createObject("Anchor", o);
        float z = s.leng * i / 6.0f;
        a->transform().setLocalPosition(
            {sCurve ? std::sin(z / s.leng * 6.2832f) * 4 : 0, -1.2f * z + 1.2f, z});
        s.poss.push_back(a);
    }
    if (sCurve) box(e, o, "JUMP", {0, -1.2f * s.leng + 1, s.leng - 1}, {10, 4, 2}, true);
    return o;
}

Object* tunnelPrefab(Engine& e, Object* parent, SlopeController* sc, bool longTunnel) {
    Object* o = e.createObject(longTunnel ? "TunnelLongLong" : "Tunnel", parent);
    float len = longTunnel ? TrackMetrics::kLongTunnelLength : TrackMetrics::kTunnelLength;
    MeshRenderer& road = mesh(e, o, "Mesh", longTunnel ? "Track/TunnelLongLong" : "Track/Tunnel");
    along(e, o, "TUNNEL", {0, -11, -5}, {0, -16 - len, len}, 9);
    box(e, o, "TUNNELTOP", {0, 0, len / 2}, {10, 1, 1}, false, 0);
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
        ob->transform().setLocalPosition({side ? 2.0f : -2.0f, -20, 10});
        ob->transform().setLocalEulerAngles({45, 0, 0});
        ob->transform().setLocalScale({2.5f, 2.5f, 2.5f});
        mesh(e, ob, "Mesh", "Track/DangerBlock", "Track/danger");
        auto& c = ob->addComponent<BoxCollider>();
        c.center = {0, 0.5f, 0};
        (side ? t.right : t.left) = ob;
        ob->setActive(false);
    }
    return o;
}

Object* beginPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("BeginTunnel", parent);
    auto& b = node<Entities::BeginTunnel>(o, sc);
    b.leng = 70;
    b.themeSlot = ThemeSlot::SHAPETUNNEL;
    b.meshRender = &mesh(e, o, "Mesh", "Track/BeginTunnel");
    b.themed.push_back(b.meshRender);
    box(e, o, "BEGIN", {0, -1.5f, -1}, {8, 1, 18}, false);
    // The curved ramp as straight pieces along y = -1 - (z - 8)^2 / 40.
    for (int i = 0; i < 6; ++i) {
        float z0 = 8 + i * 52.0f / 6, z1 = 8 + (i + 1) * 52.0f / 6;
        along(e, o, "Ramp", {0, -1 - (z0 - 8) * (z0 - 8) / 40, z0}, {0, -1 - (z1 - 8) * (z1 - 8) / 40, z1},
              8);
    }
    box(e, o, "JUMP", {0, -69, 61}, {10, 6, 2}, true);
    return o;
}

Object* rollerPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("RollerEnd", parent);
    auto& r = node<Entities::Roller>(o, sc);
    r.leng = TrackMetrics::kRollerLength;
    r.meshRender = &mesh(e, o, "Mesh", "Track/Roller");
    along(e, o, "ROLLER", {0, 0, 0}, {0, -100, 153}, 9);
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
    box(e, o, "DISK", {0, -0.5f, 10}, {20, 1, 20}, false);
    return o;
}

Object* ringPrefab(Engine& e, Object* parent, SlopeController* sc) {
    Object* o = e.createObject("PlateCircle", parent);
    auto& p = node<Entities::PlateCircle>(o, sc);
    p.leng = TrackMetrics::kRingLength;
    p.themeSlot = ThemeSlot::PLATE;
    p.meshRenders.push_back(&mesh(e, o, "Mesh", "Track/Ring"));
    p.themed.push_back(p.meshRenders.back());
    along(e, o, "SLOP", {0, 0, 0}, {0, -1.2f * p.leng, p.leng}, 5);
    box(e, o, "CIRCLE", {0, -1.2f * 25 + 4, 25}, {10, 10, 30}, true);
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
        r.material = {Color::hex(0xFFF3B0), "Effects/landing_spark", false, true, true};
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

Object* simplePrefab(Engine& e, Object* parent, SlopeController* sc, const char* name, int what) {
    Object* o = e.createObject(name, parent);
    switch (what) {
        case 0: {  // boost pad
            o->setTag("BOOST");
            node<Entities::Boost>(o, sc);
            mesh(e, o, "Mesh", "Track/Boost");
            break;
        }
        case 1: {  // danger block
            o->setTag("DANGER");
            node<Entities::DangerBlock>(o, sc);
            mesh(e, o, "Mesh", "Track/DangerBlock", "Track/danger");
            auto& c = o->addComponent<BoxCollider>();
            c.center = {0, 0.5f, 0};
            break;
        }
        case 2: {  // shape tunnels: kept in step with the others, never laid
            auto& t = node<Entities::ShapeTunnel>(o, sc);
            t.leng = TrackMetrics::kTunnelLength;
            t.roadRender = &mesh(e, o, "Mesh", "Track/Tunnel");
            break;
        }
        default:
            node<Entities::CharacterDecoration1>(o, sc);
            break;
    }
    return o;
}

Prefab prefabFor(int pool, SlopeController* sc) {
    switch (pool) {
        case 0:
            return [sc](Engine& e, Object* p) { return decorationPrefab(e, p, sc, 1); };
        case 1:
            return [sc](Engine& e, Object* p) { return decorationPrefab(e, p, sc, 2); };
        case 2:
            return [sc](Engine& e, Object* p) { return decorationPrefab(e, p, sc, 3); };
        case 3:
            return [sc](Engine& e, Object* p) { return decorationPrefab(e, p, sc, 4); };
        case 4:
            return [sc](Engine& e, Object* p) { return decorationPrefab(e, p, sc, 5); };
        case 5:
            return [sc](Engine& e, Object* p) { return platePrefab(e, p, sc); };
        case 6:
            return [sc](Engine& e, Object* p) { return simplePrefab(e, p, sc, "Boost", 0); };
        case 7:
            return [sc](Engine& e, Object* p) { return gemObject(e, p, sc); };
        case 8:
            return [sc](Engine& e, Object* p) { return effectPrefab(e, p, sc, 1); };
        case 9:
            return [sc](Engine& e, Object* p) { return effectPrefab(e, p, sc, 2); };
        case 10:
            return [sc](Engine& e, Object* p) { return effectPrefab(e, p, sc, 3); };
        case 11:
            return [sc](Engine& e, Object* p) { return simplePrefab(e, p, sc, "Currency", 3); };
        case 12:
            return [sc](Engine& e, Object* p) { return simplePrefab(e, p, sc, "WheelParticle", 3); };
        case 13:
            return [sc](Engine& e, Object* p) { return finishPrefab(e, p, sc); };
        case 14:
            return [sc](Engine& e, Object* p) { return tunnelPrefab(e, p, sc, false); };
        case 15:
        case 16:
        case 17:
            return [sc](Engine& e, Object* p) { return simplePrefab(e, p, sc, "ShapeTunnel", 2); };
        case 18:
            return [sc](Engine& e, Object* p) { return tunnelPrefab(e, p, sc, true); };
        case 19:
            return [sc](Engine& e, Object* p) { return simplePrefab(e, p, sc, "DangerBlock", 1); };
        case 20:
            return [sc](Engine& e, Object* p) { return slopePrefab(e, p, sc, false); };
        case 21:
            return [sc](Engine& e, Object* p) { return slopePrefab(e, p, sc, true); };
        case 22:
            return [sc](Engine& e, Object* p) { return beginPrefab(e, p, sc); };
        case 23:
            return [sc](Engine& e, Object* p) { return diskPrefab(e, p, sc, 0); };
        case 24:
            return [sc](Engine& e, Object* p) { return diskPrefab(e, p, sc, 1); };
        case 25:
            return [sc](Engine& e, Object* p) { return diskPrefab(e, p, sc, 2); };
        case 26:
            return [sc](Engine& e, Object* p) { return rollerPrefab(e, p, sc); };
        default:
            return [sc](Engine& e, Object* p) { return ringPrefab(e, p, sc); };
    }
}

ParticleSystem& effect(Engine& e, Object* parent, const char* name, int fly, Color color) {
    Object* o = e.createObject(name, parent);
    auto& p = o->addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.emissionRate = 40;
    p.lifetime = 0.5f;
    p.startSpeed = 3;
    p.startSize = 0.9f;
    p.coneAngle = 180;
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
    auto& body = o->addComponent<Rigidbody>();
    body.mass = kTuning.ballMass;
    body.freezeRotation = true;
    body.isKinematic = true;  // until the game starts
    auto& shape = o->addComponent<SphereCollider>();
    shape.radius = 1;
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
        t->transform().setLocalPosition({i ? 0.6f : -0.6f, 0, 0});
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
    ringObj->transform().setLocalPosition({0, -0.9f, 0});
    ringObj->transform().setLocalEulerAngles({90, 0, 0});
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
    if (PhysicsWorld* world = PhysicsWorld::of(e)) world->setGravity(kTuning.gravity);
    RenderSettings& rs = scene.renderSettings();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStart = kTuning.fogStart;
    rs.fogEnd = kTuning.fogEnd;
    rs.fogColor = Color::black();
    rs.ambientLight = {0.6f, 0.6f, 0.65f, 1};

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
    env.streaksPerFrame = kTuning.streaksPerFrame;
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
    camObj->transform().setLocalPosition({0, 9, -2});
    camObj->transform().setLocalEulerAngles({kTuning.cameraPitch, 0, 0});
    auto& cam = camObj->addComponent<Camera>();
    cam.fieldOfView = 70;
    cam.farClip = kTuning.farClip;
    cam.background = Color::black();
    auto& camNode = camObj->addComponent<Kestrow::Node>();
    camNode.autocreate = true;
    sc.cameras = {&rig, &camNode};
    sc.cameraMain = &cam;
    Object* sun = e.createObject("Light");
    sun->transform().setLocalEulerAngles({50, -30, 0});
    sun->addComponent<Light>().intensity = 1.0f;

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
    if (ui->foreground) ui->foreground->transform().setAsLastSibling();

    buildBall(e, &sc, nullptr);

    // Pools, one object each under "Elements".
    Object* poolsObj = e.createObject("Elements");
    for (int i = 0; i < Elements::kPoolCount; ++i) {
        Object* p = e.createObject(Elements::Names()[static_cast<size_t>(i)], poolsObj);
        auto& pool = p->addComponent<Kestrow::Pool>();
        pool.reference = prefabFor(i, &sc);
        *elements.Slot(i) = &pool;
        for (const PoolSize& size : kPoolSizes) {
            if (std::string_view(size.name) != Elements::Names()[static_cast<size_t>(i)]) continue;
            for (int k = 0; k < size.prewarm; ++k) pool.CreateElement();
        }
    }
}

}  // namespace

void RegisterRunScene(Engine& engine) {
    engine.scenes().registerScene("Application", [](Engine& e, Scene& s) { buildScene(e, s); });
}

}  // namespace Kestrow::Application
