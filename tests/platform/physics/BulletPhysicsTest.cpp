#include "platform/physics/BulletPhysics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records contact hooks as "enter FLOOR", "trigger-exit GEM"; a run of stays is kept once.
struct ContactLog : Component {
    std::vector<std::string> events;
    std::vector<Collision> enters;
    std::function<void(const std::string&)> onEvent;
    void put(std::string e) {
        if (e.rfind("stay", 0) == 0 || e.rfind("trigger-stay", 0) == 0) {
            if (!events.empty() && events.back() == e) return;
        }
        events.push_back(e);
        if (onEvent) onEvent(events.back());
    }
    void onCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        put("enter " + c.other->tag());
    }
    void onCollisionStay(const Collision& c) override { put("stay " + c.other->tag()); }
    void onCollisionExit(const Collision& c) override { put("exit " + c.other->tag()); }
    void onTriggerEnter(Collider& o) override { put("trigger-enter " + o.object().tag()); }
    void onTriggerStay(Collider& o) override { put("trigger-stay " + o.object().tag()); }
    void onTriggerExit(Collider& o) override { put("trigger-exit " + o.object().tag()); }
};

// Sets the body's velocity every physics step, as the run's ball does.
struct Driver : Component {
    Vec3 velocity{};
    bool keepY = true;
    void onFixedUpdate() override {
        auto* rb = object().getComponent<Rigidbody>();
        float y = rb->velocity.y;
        rb->velocity = velocity;
        if (keepY) rb->velocity.y = y;
    }
};

struct PhysicsTest : ::testing::Test {
    Engine engine;
    BulletPhysics& physics = BulletPhysics::install(engine);

    Object* box(const char* tag, Vec3 position, Vec3 size, bool trigger = false, Object* parent = nullptr) {
        Object* o = engine.createObject(tag, parent);
        o->setTag(tag);
        o->transform().setLocalPosition(position);
        auto& c = o->addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    Object* ball(Vec3 position, float radius = 0.5f) {
        Object* o = engine.createObject("ball");
        o->setTag("BALL");
        o->transform().setLocalPosition(position);
        o->addComponent<Rigidbody>();
        o->addComponent<SphereCollider>().radius = radius;
        return o;
    }
    void frames(int n) { engine.runFrames(n, kFrame); }
};
using Physics_Bodies = PhysicsTest;
using Physics_Contacts = PhysicsTest;
using Physics_Colliders = PhysicsTest;

}  // namespace

TEST_F(Physics_Bodies, FallingSphereLandsOnABoxAndRests) {
    box("FLOOR", {0, 0, 0}, {10, 1, 10});
    Object* b = ball({0, 5, 0});
    auto& log = b->addComponent<ContactLog>();
    frames(180);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity.length(), 0.0f, 0.05f);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter FLOOR", "stay FLOOR"}));
    // The normal points from the floor to the ball; the floor approached the ball from below.
    EXPECT_NEAR(log.enters[0].normal.y, 1.0f, 1e-3f);
    EXPECT_GT(log.enters[0].relativeVelocity.y, 5.0f);
    EXPECT_NEAR(log.enters[0].point.y, 0.5f, 0.05f);
}

TEST_F(Physics_Contacts, EnterStayExitOnBothObjectsAndOnTheBodyOfAChildCollider) {
    Object* floor = box("FLOOR", {0, 0, 0}, {10, 1, 10});
    auto& floorLog = floor->addComponent<ContactLog>();
    // The shape sits on a child, as with a ball whose mesh and collider hang under the body.
    Object* body = engine.createObject("body");
    body->setTag("BALL");
    body->transform().setLocalPosition({0, 3, 0});
    body->addComponent<Rigidbody>();
    auto& bodyLog = body->addComponent<ContactLog>();
    Object* shape = engine.createObject("shape", body);
    shape->setTag("BALL");
    shape->addComponent<SphereCollider>();
    auto& shapeLog = shape->addComponent<ContactLog>();

    frames(90);
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.05f);
    body->transform().setPosition({0, 20, 0});  // game code moves the body away
    frames(2);
    std::vector<std::string> expected{"enter FLOOR", "stay FLOOR", "exit FLOOR"};
    EXPECT_EQ(bodyLog.events, expected);
    EXPECT_EQ(shapeLog.events, expected);
    EXPECT_EQ(floorLog.events, (std::vector<std::string>{"enter BALL", "stay BALL", "exit BALL"}));
    ASSERT_EQ(floorLog.enters.size(), 1u);
    EXPECT_NEAR(floorLog.enters[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(floorLog.enters[0].rigidbody, body->getComponent<Rigidbody>());
}

TEST_F(Physics_Contacts, TriggerReportsEnterAndExitWithoutPushing) {
    Object* gem = box("GEM", {0, 0, 5}, {2, 2, 2}, true);
    auto& gemLog = gem->addComponent<ContactLog>();
    Object* b = ball({0, 0, 0});
    b->getComponent<Rigidbody>()->useGravity = false;
    b->addComponent<Driver>().velocity = {0, 0, 10};
    auto& log = b->addComponent<ContactLog>();
    frames(60);
    EXPECT_NEAR(b->transform().position().z, 10.0f, 0.3f);
    EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity.z, 10.0f, 1e-3f);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"trigger-enter GEM", "trigger-stay GEM", "trigger-exit GEM"}));
    EXPECT_EQ(gemLog.events,
              (std::vector<std::string>{"trigger-enter BALL", "trigger-stay BALL", "trigger-exit BALL"}));
}

TEST_F(Physics_Colliders, StaticCollidersFollowMovesResizesAndParents) {
    Object* piece = engine.createObject("piece");
    Object* plate = box("PLATE", {0, 0, 0}, {6, 1, 6}, false, piece);
    auto hitY = [&](float x, float z) {
        RaycastHit hit = physics.raycast({x, 50, z}, {0, -1, 0}, 100);
        return hit ? hit.point.y : -1000.0f;
    };
    EXPECT_NEAR(hitY(0, 0), 0.5f, 1e-3f);
    RaycastHit hit = physics.raycast({0, 50, 0}, {0, -2, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, plate);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);

    piece->transform().setLocalPosition({20, 0, 0});  // the pool reuses the piece elsewhere
    EXPECT_EQ(hitY(0, 0), -1000.0f);
    EXPECT_NEAR(hitY(20, 0), 0.5f, 1e-3f);

    auto* c = plate->getComponent<BoxCollider>();
    c->size = {6, 2, 30};
    c->center = {0, -0.8f, 15};
    EXPECT_NEAR(hitY(20, 25), 0.2f, 1e-3f);
    piece->transform().setLocalScale({1, 2, 1});
    EXPECT_NEAR(hitY(20, 25), 0.4f, 1e-3f);

    // A body dropped on the moved piece lands on it.
    Object* b = ball({20, 5, 10});
    frames(120);
    EXPECT_NEAR(b->transform().position().y, 0.9f, 0.05f);
}

TEST_F(Physics_Colliders, DeactivatingRemovesTheColliderAndRaisesExit) {
    Object* floor = box("FLOOR", {0, 0, 0}, {10, 1, 10});
    Object* b = ball({0, 1, 0});
    auto& log = b->addComponent<ContactLog>();
    frames(30);
    floor->setActive(false);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter FLOOR", "stay FLOOR", "exit FLOOR"}));
    EXPECT_FALSE(physics.raycast({3, 50, 0}, {0, -1, 0}, 100));
    frames(30);
    EXPECT_LT(b->transform().position().y, 0.0f);  // nothing holds it any more
    EXPECT_EQ(log.events.size(), 3u);

    b->transform().setPosition({0, 3, 0});
    b->getComponent<Rigidbody>()->velocity = {};
    floor->setActive(true);
    frames(60);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(log.events.back(), "stay FLOOR");

    // Disabling the component alone does the same.
    floor->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(log.events.back(), "exit FLOOR");
    EXPECT_EQ(physics.colliderCount(), 1u);
}

// Pieces put back in their pool leave their Bullet objects behind, and the next pieces take
// them: each as the shape it is now (a sphere never keeps a box's form), of its current size.
TEST_F(Physics_Colliders, PiecesTakenAgainReuseTheBulletObjectsOfThosePutBack) {
    Object* plate = box("PLATE", {0, 0, 0}, {2, 1, 2});
    Object* gem = engine.createObject("gem");
    gem->transform().setLocalPosition({5, 0, 0});
    auto& trigger = gem->addComponent<SphereCollider>();
    trigger.isTrigger = true;
    frames(2);
    EXPECT_EQ(physics.spareCount(), 0u);
    plate->setActive(false);
    gem->setActive(false);
    frames(1);
    EXPECT_EQ(physics.spareCount(), 4u);  // two objects, a box and a sphere
    auto hitY = [&](float x) {
        RaycastHit hit = physics.raycast({x, 50, 0}, {0, -1, 0}, 100);
        return hit ? hit.point.y : -1000.0f;
    };
    EXPECT_EQ(hitY(0), -1000.0f);

    Object* dome = engine.createObject("dome");
    dome->transform().setLocalPosition({10, 0, 0});
    dome->addComponent<SphereCollider>().radius = 2.0f;
    plate->getComponent<BoxCollider>()->size = {2, 3, 2};
    plate->setActive(true);
    frames(1);
    EXPECT_EQ(physics.spareCount(), 0u);
    EXPECT_NEAR(hitY(10), 2.0f, 1e-3f);
    EXPECT_NEAR(hitY(0), 1.5f, 1e-3f);
    EXPECT_EQ(hitY(5), -1000.0f);
    Object* b = ball({10, 4, 0.2f});
    frames(30);
    EXPECT_GT(b->transform().position().y, 1.0f) << "the reused sphere is solid again";
}

TEST_F(Physics_Contacts, DestroyingOrHidingObjectsInsideHooksIsSafe) {
    // A gem hidden by its pickup hook (pool return), a block destroyed by a hook, and the ball
    // itself destroyed while it touches the floor.
    box("FLOOR", {0, 0, 0}, {10, 1, 40});
    Object* gem = box("GEM", {0, 1, 3}, {1, 1, 1}, true);
    Object* block = box("BLOCK", {0, 1, 8}, {4, 1, 1});
    std::vector<std::string> blockEvents;  // the block's log goes with the block
    block->addComponent<ContactLog>().onEvent = [&](const std::string& e) { blockEvents.push_back(e); };
    Object* b = ball({0, 1, 0});
    b->addComponent<Driver>().velocity = {0, 0, 8};
    auto& log = b->addComponent<ContactLog>();
    log.onEvent = [&](const std::string& e) {
        if (e == "trigger-enter GEM") gem->setActive(false);
        if (e == "enter BLOCK") block->destroy();
    };
    frames(90);
    auto count = [&](const std::string& e) { return std::count(log.events.begin(), log.events.end(), e); };
    EXPECT_EQ(count("trigger-enter GEM"), 1);
    EXPECT_EQ(count("trigger-exit GEM"), 1);
    EXPECT_EQ(count("enter BLOCK"), 1);
    EXPECT_EQ(count("exit BLOCK"), 1);
    // The block's own hooks stop once it is destroyed; the ball still hears the exit.
    EXPECT_EQ(blockEvents, (std::vector<std::string>{"enter BALL"}));
    EXPECT_GT(b->transform().position().z, 9.0f);  // the block went before it could stop the ball

    Object* floor = engine.find("FLOOR");
    auto& floorLog = floor->addComponent<ContactLog>();
    frames(2);
    b->destroy();
    frames(2);
    EXPECT_EQ(floorLog.events.back(), "exit BALL");
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(Physics_Bodies, KinematicSwitchVelocityGravityAndFlagsAreObeyed) {
    box("FLOOR", {0, 0, 0}, {10, 1, 200});
    Object* b = ball({0, 1, 0});
    auto* rb = b->getComponent<Rigidbody>();
    frames(20);

    // Frozen: a kinematic body stays where game code puts it.
    rb->isKinematic = true;
    frames(30);
    b->transform().setPosition({0, 4, 2});
    frames(30);
    EXPECT_EQ(b->transform().position(), (Vec3{0, 4, 2}));

    // Resumed with a velocity set directly, gravity off: a straight line.
    rb->isKinematic = false;
    rb->useGravity = false;
    rb->velocity = {0, 0, 6};
    frames(60);
    EXPECT_NEAR(b->transform().position().z, 8.0f, 0.1f);
    EXPECT_NEAR(b->transform().position().y, 4.0f, 1e-3f);

    // Gravity back, stronger: it falls onto the floor and rolls on at the speed set each step.
    rb->useGravity = true;
    physics.setGravity({0, -30, 0});
    auto& driver = b->addComponent<Driver>();
    driver.velocity = {0, 0, 12};
    frames(60);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(rb->velocity.z, 12.0f, 0.5f);
    float z = b->transform().position().z;
    frames(60);
    EXPECT_NEAR(b->transform().position().z - z, 12.0f, 0.5f);
    EXPECT_GT(rb->angularVelocity.length(), 1.0f);  // rolling

    rb->freezeRotation = true;
    frames(10);
    EXPECT_EQ(rb->angularVelocity, Vec3{});
}

TEST(Physics_Install, LateInstallAdoptsActiveComponentsAndLeavingWorldDetachesThem) {
    Engine engine;
    Object* floor = engine.createObject("floor");
    floor->addComponent<BoxCollider>().size = {10, 1, 10};
    Object* b = engine.createObject("ball");
    b->transform().setLocalPosition({0, 3, 0});
    b->addComponent<Rigidbody>();
    b->addComponent<SphereCollider>();
    BulletPhysics& physics = BulletPhysics::install(engine);
    EXPECT_EQ(physics.colliderCount(), 2u);
    EXPECT_EQ(physics.bodyCount(), 1u);
    engine.runFrames(90, kFrame);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
    // The world goes first; the components outlive it without touching it.
    engine.setPhysics(nullptr);
    floor->setActive(false);
    b->destroy();
    engine.runFrames(2, kFrame);
}

TEST_F(Physics_Bodies, FastBallRollsOverSeamsAndStopsAtAThinWall) {
    // A track of touching plates: the ball stays on it at run speeds instead of hopping at seams.
    physics.setGravity({0, -30, 0});
    for (int i = 0; i < 150; ++i) box("PLATE", {0, 0, i * 4.0f}, {6, 1, 4});
    Object* b = ball({0, 1, 0});
    auto& driver = b->addComponent<Driver>();
    auto& log = b->addComponent<ContactLog>();
    for (float speed : {20.0f, 60.0f, 100.0f}) {
        driver.velocity = {0, 0, speed};
        float lowest = 10, highest = -10;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            lowest = std::min(lowest, b->transform().position().y);
            highest = std::max(highest, b->transform().position().y);
        }
        EXPECT_GT(lowest, 0.98f) << speed;
        EXPECT_LT(highest, 1.02f) << speed;
    }
    EXPECT_GT(std::count(log.events.begin(), log.events.end(), "exit PLATE"),
              40);  // 180 units of 4-unit plates

    // At 150 units a second the ball moves 2.5 a step; a wall 0.2 thick still stops it.
    Object* wall = box("WALL", {0, 2, 560}, {6, 3, 0.2f});
    b->transform().setPosition({0, 1, 540});
    driver.velocity = {0, 0, 150};
    frames(30);
    EXPECT_LT(b->transform().position().z, 560.0f);
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), "enter WALL"), log.events.end());
    (void)wall;
}

TEST_F(Physics_Bodies, CollidersOnABodyAndItsChildrenFormOneShapeThatFollowsIt) {
    // Shapes first, the body added afterwards: the static colliders join it.
    Object* root = engine.createObject("cart");
    root->addComponent<BoxCollider>().center = {0, 0, 0};
    Object* wheel = engine.createObject("wheel", root);
    wheel->transform().setLocalPosition({3, 0, 0});
    wheel->addComponent<SphereCollider>().radius = 0.5f;
    engine.runFrames(1, kFrame);
    EXPECT_EQ(physics.raycast({3, 10, 0}, {0, -1, 0}, 20).rigidbody, nullptr);

    auto& rb = root->addComponent<Rigidbody>();
    rb.isKinematic = true;
    frames(1);
    RaycastHit hit = physics.raycast({3, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, wheel);
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    root->transform().setLocalPosition({0, 5, 0});  // a kinematic body goes where it is put
    wheel->transform().setLocalPosition({-3, 0, 0});
    frames(1);
    EXPECT_EQ(root->transform().position(), (Vec3{0, 5, 0}));
    EXPECT_FALSE(physics.raycast({3, 10, 0}, {0, -1, 0}, 20));
    hit = physics.raycast({-3, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, wheel);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_EQ(physics.raycast({0, 10, 0}, {0, -1, 0}, 20).object, root);

    // Dynamic again, it falls as one piece onto a floor.
    box("FLOOR", {0, -10, 0}, {20, 1, 20});
    rb.isKinematic = false;
    frames(120);
    EXPECT_LT(root->transform().position().y, -8.0f);
    EXPECT_GT(root->transform().position().y, -9.6f);
    EXPECT_NEAR((wheel->transform().position() - root->transform().position()).length(), 3.0f, 1e-3f);
}

TEST_F(Physics_Contacts, FreezingABodyAsKinematicRaisesNothing) {
    box("FLOOR", {0, 0, 0}, {10, 1, 10});
    box("PLATE", {0, 1, 0}, {6, 1, 6}, true);
    Object* b = ball({0, 1, 0});
    auto& log = b->addComponent<ContactLog>();
    frames(10);
    auto* rb = b->getComponent<Rigidbody>();
    rb->isKinematic = true;  // the run is paused
    frames(30);
    rb->isKinematic = false;
    frames(10);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "trigger-enter PLATE"), 1);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "trigger-exit PLATE"), 0);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "exit FLOOR"), 0);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "enter FLOOR"), 1);
    // Moved while frozen, it leaves the floor; a kinematic body starts no solid contact.
    rb->isKinematic = true;
    b->transform().setPosition({0, 5, 0});
    frames(2);
    b->transform().setPosition({0, 0.9f, 0});
    frames(2);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "exit FLOOR"), 1);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "enter FLOOR"), 1);
    rb->isKinematic = false;
    frames(30);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "enter FLOOR"), 2);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
}
