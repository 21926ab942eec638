#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btBoxShape;
class btSphereShape;
class btCompoundShape;
class btRigidBody;
struct btCollisionAlgorithmCreateFunc;

namespace platform {

class Object;
class BoxCollider;
class SphereCollider;

// The physics backend on Bullet. Colliders without a Rigidbody above them are static objects
// (moved when their Transform moves); a Rigidbody becomes a dynamic or kinematic body made of the
// solid colliders on its object and children; triggers are objects without contact response.
// Each step pushes what game code changed, simulates one fixed step, pulls the bodies back into
// their Transforms and Rigidbodies and raises the contact hooks on both objects (and on the
// Rigidbody's object when a collider sits on its child).
class BulletPhysics final : public PhysicsWorld {
public:
    explicit BulletPhysics(Engine& engine);
    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    // Makes a world and installs it in the engine; the engine owns it.
    static BulletPhysics& install(Engine& engine);

    void step(float dt) override;

    void setGravity(Vec3 gravity) override;
    Vec3 gravity() const override { return gravity_; }
    RaycastHit raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers = false) override;
    void reserveColliders(int count) override;

    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider, bool notify) override;
    void addBody(Rigidbody& body) override;
    void removeBody(Rigidbody& body, bool notify) override;

    // For tests and reports.
    size_t colliderCount() const { return liveColliders_; }
    // Bullet objects and shapes kept from colliders that went away, for the next ones.
    size_t spareCount() const { return spareObjects_.size() + spareBoxes_.size() + spareSpheres_.size(); }
    size_t bodyCount() const { return liveBodies_; }
    size_t contactCount() const { return contacts_.pairs().size(); }

private:
    struct ColliderEntry {
        Collider* collider = nullptr;
        BoxCollider* box = nullptr;  // the collider's kind, found once
        SphereCollider* sphere = nullptr;
        bool live = false;
        bool needsAttach = true;              // (re)attach at the next sync: new, owner or trigger changed
        int body = -1;                        // owning body slot, -1 for a static collider
        int childIndex = -1;                  // index in the body's solid shape list
        btCollisionObject* object = nullptr;  // own object: static solids and all triggers
        btCollisionShape* shape = nullptr;
        uint32_t version = 0;
        // Values the shape was built from, compared each step.
        bool trigger = false;
        Vec3 center{};
        Vec3 size{};
        float radius = 0.0f;
        Vec3 scale{};
        float friction = 0.0f;
        float bounciness = 0.0f;
        Vec3 localPosition{};  // relative to the body, for colliders on a body's children
        Quat localRotation{};
    };

    struct BodyEntry {
        Rigidbody* rigidbody = nullptr;
        Object* object = nullptr;
        bool live = false;
        bool inWorld = false;
        bool rebuild = true;
        btRigidBody* body = nullptr;
        btCompoundShape* compound = nullptr;
        std::vector<int> colliders;  // solid colliders in compound order
        uint32_t version = 0;
        Vec3 lastVelocity{};  // as pulled, to tell game writes from our own
        Vec3 lastAngularVelocity{};
        Vec3 stepVelocity{};  // before the step, for relative velocities of new contacts
        float mass = 0.0f;
        float drag = -1.0f;
        float angularDrag = -1.0f;
        float dampingStep = 0.0f;
        bool kinematic = false;
        bool useGravity = true;
        bool freezeRotation = false;
    };

    void adoptExisting(Engine& engine);
    void sync(bool pushMotion, float dt);
    void syncCollider(int slot);
    void syncBody(int slot, bool pushMotion, float dt);
    void attachCollider(int slot);
    btCollisionObject* takeObject();
    void keepObject(btCollisionObject* object);
    btCollisionShape* takeShape(bool box);
    void keepShape(btCollisionShape* shape);
    void detachCollider(int slot, bool rebuildBodyNow);
    void rebuildBody(int slot);
    void applyBodyFlags(BodyEntry& b);
    void placeOwnObject(ColliderEntry& e);
    bool updateShape(ColliderEntry& e);
    int ownerOf(const Object& object) const;
    static float innerRadius(const ColliderEntry& e);
    bool roomForObject();
    void computeLocal(const ColliderEntry& e, const BodyEntry& b, Vec3& position, Quat& rotation) const;
    void pullBodies();
    void gatherContacts();
    int colliderAt(const btCollisionObject* object, int childIndex) const;
    void deliver();
    void deliverSide(int self, int other, const ContactEvent& event, bool swapped);
    void releaseSlot(int slot);

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> emptyShape_;  // for bodies without solid colliders
    Vec3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<ColliderEntry> colliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeColliders_;
    std::vector<int> freeBodies_;
    std::vector<int> pendingFree_;  // collider slots released during delivery
    // Bullet objects of colliders that went away (a pooled piece put back, a trigger that turned
    // solid), made again in place for the next collider: pieces coming back from their pools
    // take these instead of new ones.
    std::vector<btCollisionObject*> spareObjects_;
    std::vector<btBoxShape*> spareBoxes_;
    std::vector<btSphereShape*> spareSpheres_;
    std::unordered_map<const Object*, int> bodyByObject_;
    int reservedColliders_ = 0;
    size_t liveColliders_ = 0;
    size_t liveBodies_ = 0;

    ContactTracker contacts_;
    std::vector<ContactEvent> events_;
    bool delivering_ = false;
    bool warnedShape_ = false;
    bool warnedFull_ = false;
};

}  // namespace platform
