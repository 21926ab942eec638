#include "platform/physics/BulletPhysics.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// Kinds of Bullet objects, kept in their second user index.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

constexpr float kMinExtent = 1e-4f;
constexpr int kMaxObjects = 8192;
constexpr Vec3 kWorldExtent{1e6f, 1e6f, 1e6f};
constexpr float kMaxMargin = 0.04f;

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Bullet multiplies the two surfaces' values; square roots make that their geometric mean,
// close to the average that game content is tuned for.
btScalar surfaceValue(float v) {
    return std::sqrt(std::max(0.0f, v));
}

// Bullet damps by (1 - d)^dt; drag as game code means it slows by 1 / (1 + drag·dt) per step.
btScalar dampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// A ball rolling across the seam of two touching boxes meets the front edge of the next box
// ahead of its lowest point, and its spin throws it up. An edge contact of a sphere on a static
// box whose normal is within 25° of a face normal becomes a contact with that face's plane right
// below the sphere's centre, so seams roll smoothly; steeper (real) corners are left alone.
bool smoothBoxEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                    const btCollisionObjectWrapper* wrap1, int, int) {
    auto isStaticBox = [](const btCollisionObjectWrapper* w) {
        return w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
               (w->getCollisionObject()->getCollisionFlags() &
                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    };
    auto isSphere = [](const btCollisionObjectWrapper* w) {
        return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    };
    const btCollisionObjectWrapper* box;
    const btCollisionObjectWrapper* sphere;
    if (isStaticBox(wrap1) && isSphere(wrap0)) {
        box = wrap1;
        sphere = wrap0;
    } else if (isStaticBox(wrap0) && isSphere(wrap1)) {
        box = wrap0;
        sphere = wrap1;
    } else {
        return false;
    }
    const btMatrix3x3& basis = box->getWorldTransform().getBasis();
    btVector3 center = sphere->getWorldTransform().getOrigin();
    btScalar radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
    // The normal points from B to A; which of the two is the sphere follows from its direction.
    bool sphereIsA = point.m_normalWorldOnB.dot(center - box->getWorldTransform().getOrigin()) > 0;
    btVector3 out = sphereIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    btVector3 local = out * basis;  // into the box's frame
    int axis = local.absolute().maxAxis();
    btScalar alignment = btFabs(local[axis]);
    constexpr btScalar kCos25 = 0.906f;
    if (alignment < kCos25 || alignment > 0.99999f) return false;
    btVector3 face(0, 0, 0);
    face[axis] = local[axis] > 0 ? 1 : -1;
    btVector3 normal = basis * face;  // out of the box
    btVector3 onBox = sphereIsA ? point.m_positionWorldOnB : point.m_positionWorldOnA;
    btScalar height = (center - onBox).dot(normal);
    btVector3 planePoint = center - normal * height;
    btVector3 spherePoint = center - normal * radius;
    point.m_distance1 = height - radius;
    const btTransform& sphereFrame = sphere->getCollisionObject()->getWorldTransform();
    const btTransform& boxFrame = box->getCollisionObject()->getWorldTransform();
    if (sphereIsA) {
        point.m_normalWorldOnB = normal;
        point.m_positionWorldOnA = spherePoint;
        point.m_positionWorldOnB = planePoint;
        point.m_localPointA = sphereFrame.invXform(spherePoint);
        point.m_localPointB = boxFrame.invXform(planePoint);
    } else {
        point.m_normalWorldOnB = -normal;
        point.m_positionWorldOnA = planePoint;
        point.m_positionWorldOnB = spherePoint;
        point.m_localPointA = boxFrame.invXform(planePoint);
        point.m_localPointB = sphereFrame.invXform(spherePoint);
    }
    return false;
}

}  // namespace

namespace {
// Bullet's heap is routed to its pool before the first Bullet object of the process is made.
// Bullet's own default pools hold 4096 contact manifolds (3.6 MB) and 4096 collision algorithms
// from the start; a run or a hub touches a few dozen pairs at once. Past the pool, Bullet takes
// what it needs from the heap (our pool, reused once warm).
std::unique_ptr<btDefaultCollisionConfiguration> makeConfiguration() {
    BulletMemory::install();
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}
}  // namespace

BulletPhysics::BulletPhysics(Engine& engine)
    : engine_(engine),
      configuration_(makeConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      // Sweep and prune over fixed handles: moving pooled pieces around costs no allocations, which
      // the tree broadphase pays each time a moved piece settles back into its static tree.
      broadphase_(std::make_unique<bt32BitAxisSweep3>(toBt(-kWorldExtent), toBt(kWorldExtent),
                                                      static_cast<unsigned>(kMaxObjects))),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      emptyShape_(std::make_unique<btEmptyShape>()) {
    world_->setGravity(toBt(gravity_));
    gContactAddedCallback = smoothBoxEdges;
    // The general convex algorithm gives a rolling sphere on a box flipped and tilted normals now
    // and then, and the ball sinks in; the exact sphere-box test keeps it on the surface.
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    // A breaking threshold relative to the shape lets a long plate keep stale points under a
    // rolling ball, which then sinks into it; one small threshold for all pairs.
    dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() &
                                    ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
    // Static pieces are moved by us, one AABB at a time; the rest need no refresh every step.
    world_->setForceUpdateAllAabbs(false);
    colliders_.reserve(512);
    bodies_.reserve(16);
    freeColliders_.reserve(512);
    pendingFree_.reserve(64);
    spareObjects_.reserve(512);
    spareBoxes_.reserve(512);
    spareSpheres_.reserve(512);
    events_.reserve(256);
    adoptExisting(engine);
}

BulletPhysics::~BulletPhysics() {
    for (ColliderEntry& e : colliders_) {
        if (e.collider && e.live) {
            e.collider->world_ = nullptr;
            e.collider->physicsSlot_ = -1;
        }
        if (e.object) {
            world_->removeCollisionObject(e.object);
            delete e.object;
        }
    }
    for (BodyEntry& b : bodies_) {
        if (b.live && b.rigidbody) {
            b.rigidbody->world_ = nullptr;
            b.rigidbody->physicsSlot_ = -1;
        }
        if (b.body) {
            if (b.inWorld) world_->removeRigidBody(b.body);
            delete b.body;
        }
        delete b.compound;
    }
    for (ColliderEntry& e : colliders_) delete e.shape;
    for (btCollisionObject* o : spareObjects_) delete o;
    for (btBoxShape* b : spareBoxes_) delete b;
    for (btSphereShape* b : spareSpheres_) delete b;
    world_.reset();
}

void BulletPhysics::reserveColliders(int count) {
    // A collider in play is a collision object, its shape, a broadphase proxy, nodes of the
    // ray-cast tree and, while it touches another, a pair with its algorithm and manifold. Made
    // once in touching twos (far below the world) and dropped, they leave Bullet's pool and its
    // arrays ready for the game's colliders.
    if (count <= reservedColliders_) return;
    colliders_.reserve(static_cast<size_t>(count));
    freeColliders_.reserve(static_cast<size_t>(count));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    objects.reserve(static_cast<size_t>(count));
    shapes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 2)
            shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        else
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        btTransform t;
        t.setIdentity();
        t.setOrigin(
            btVector3(static_cast<btScalar>(i / 2) * 4 - 0.5f * kWorldExtent.x, -0.5f * kWorldExtent.y, 0));
        o->setWorldTransform(t);
        // Not as static objects, which the broadphase never pairs with each other.
        world_->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(o));
    }
    world_->performDiscreteCollisionDetection();
    world_->getSimulationIslandManager()->updateActivationState(world_.get(), dispatcher_.get());
    for (auto& o : objects) world_->removeCollisionObject(o.get());
    reservedColliders_ = count;
}

BulletPhysics& BulletPhysics::install(Engine& engine) {
    auto owned = std::make_unique<BulletPhysics>(engine);
    BulletPhysics& ref = *owned;
    engine.setPhysics(std::move(owned));
    return ref;
}

void BulletPhysics::adoptExisting(Engine& engine) {
    // Components that became active before the world was installed register now.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& o : scene->objects()) {
            o->getComponents<Rigidbody>(bodies);
            o->getComponents<Collider>(colliders);
        }
    }
    for (Rigidbody* b : bodies) {
        if (b->isActiveAndEnabled()) addBody(*b);
    }
    for (Collider* c : colliders) {
        if (c->isActiveAndEnabled()) addCollider(*c);
    }
}

void BulletPhysics::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(toBt(gravity));
    for (BodyEntry& b : bodies_) {
        if (b.live && b.body && !b.kinematic) b.body->activate(true);
    }
}

// ---- registration ----

void BulletPhysics::addCollider(Collider& collider) {
    if (collider.world_) return;
    int slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    e = ColliderEntry{};
    e.collider = &collider;
    e.box = dynamic_cast<BoxCollider*>(&collider);
    e.sphere = dynamic_cast<SphereCollider*>(&collider);
    e.live = true;
    e.needsAttach = true;
    collider.world_ = this;
    collider.physicsSlot_ = slot;
    ++liveColliders_;
}

void BulletPhysics::removeCollider(Collider& collider, bool notify) {
    int slot = collider.physicsSlot_;
    if (slot < 0 || collider.world_ != this) return;
    collider.world_ = nullptr;
    collider.physicsSlot_ = -1;
    contacts_.forget(slot, notify ? &events_ : nullptr);
    detachCollider(slot, true);
    colliders_[static_cast<size_t>(slot)].live = false;
    --liveColliders_;
    if (delivering_) {
        // The entry stays readable for the exits queued behind the current event.
        pendingFree_.push_back(slot);
        return;
    }
    if (notify && !events_.empty()) {
        pendingFree_.push_back(slot);
        deliver();  // exits now, while both objects are still alive
        return;
    }
    releaseSlot(slot);
}

void BulletPhysics::releaseSlot(int slot) {
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    keepShape(e.shape);
    e = ColliderEntry{};
    e.live = false;
    freeColliders_.push_back(slot);
}

void BulletPhysics::addBody(Rigidbody& rigidbody) {
    if (rigidbody.world_) return;
    if (bodyByObject_.count(&rigidbody.object())) {
        LOG_WARN("object '%s' has a second active Rigidbody; it is ignored",
                 rigidbody.object().name().c_str());
        return;
    }
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    std::vector<int> keep = std::move(b.colliders);
    keep.clear();
    b = BodyEntry{};
    b.colliders = std::move(keep);
    b.rigidbody = &rigidbody;
    b.object = &rigidbody.object();
    b.live = true;
    b.rebuild = true;
    b.kinematic = rigidbody.isKinematic;
    b.useGravity = rigidbody.useGravity;
    b.freezeRotation = rigidbody.freezeRotation;
    b.mass = rigidbody.mass;
    bodyByObject_[b.object] = slot;
    rigidbody.world_ = this;
    rigidbody.physicsSlot_ = slot;
    ++liveBodies_;
    // Colliders on its object and below now belong to it.
    for (ColliderEntry& e : colliders_) {
        if (e.live && !e.needsAttach && ownerOf(e.collider->object()) == slot) e.needsAttach = true;
    }
}

void BulletPhysics::removeBody(Rigidbody& rigidbody, bool /*notify*/) {
    // Contacts belong to colliders, which stay (as static ones) until they go themselves.
    int slot = rigidbody.physicsSlot_;
    if (slot < 0 || rigidbody.world_ != this) return;
    rigidbody.world_ = nullptr;
    rigidbody.physicsSlot_ = -1;
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    for (ColliderEntry& e : colliders_) {
        if (!e.live || e.body != slot) continue;
        if (e.object) {
            world_->removeCollisionObject(e.object);
            keepObject(e.object);
            e.object = nullptr;
        }
        e.body = -1;
        e.childIndex = -1;
        e.needsAttach = true;
    }
    b.colliders.clear();
    if (b.body) {
        if (b.inWorld) world_->removeRigidBody(b.body);
        delete b.body;
        b.body = nullptr;
    }
    delete b.compound;
    b.compound = nullptr;
    b.inWorld = false;
    b.live = false;
    b.rigidbody = nullptr;
    bodyByObject_.erase(b.object);
    b.object = nullptr;
    freeBodies_.push_back(slot);
    --liveBodies_;
}

bool BulletPhysics::roomForObject() {
    if (world_->getNumCollisionObjects() < kMaxObjects - 1) return true;
    if (!warnedFull_)
        LOG_ERROR("physics world is full (%d objects); further colliders are ignored", kMaxObjects);
    warnedFull_ = true;
    return false;
}

float BulletPhysics::innerRadius(const ColliderEntry& e) {
    if (e.sphere) return std::fabs(e.radius) * std::max({e.scale.x, e.scale.y, e.scale.z});
    Vec3 half = absolute(e.size.scaled(e.scale)) * 0.5f;
    return std::max(kMinExtent, std::min({half.x, half.y, half.z}));
}

int BulletPhysics::ownerOf(const Object& object) const {
    if (bodyByObject_.empty()) return -1;
    for (const Object* o = &object; o; o = o->parent()) {
        auto it = bodyByObject_.find(o);
        if (it != bodyByObject_.end()) return it->second;
    }
    return -1;
}

// ---- building Bullet objects ----

bool BulletPhysics::updateShape(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.center = c.center;
    e.scale = absolute(c.transform().lossyScale());
    e.friction = c.friction;
    e.bounciness = c.bounciness;
    if (e.box) {
        e.size = e.box->size;
        auto* box = static_cast<btBoxShape*>(e.shape);
        Vec3 half = absolute(e.size.scaled(e.scale)) * 0.5f;
        half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
        // A margin larger than a quarter of the thinnest side would round the box away.
        float margin = std::min(kMaxMargin, 0.25f * std::min({half.x, half.y, half.z}));
        box->setMargin(margin);
        box->setImplicitShapeDimensions(toBt(half - Vec3{margin, margin, margin}));
    } else if (e.sphere) {
        e.radius = e.sphere->radius;
        float s = std::max({e.scale.x, e.scale.y, e.scale.z});
        static_cast<btSphereShape*>(e.shape)->setUnscaledRadius(
            std::max(std::fabs(e.radius) * s, kMinExtent));
    }
    if (e.object) {
        e.object->setFriction(surfaceValue(e.friction));
        e.object->setRestitution(surfaceValue(e.bounciness));
    }
    return true;
}

void BulletPhysics::placeOwnObject(ColliderEntry& e) {
    Transform& t = e.collider->transform();
    btTransform w = toBt(t.worldMatrix().transformPoint(e.center), t.rotation());
    e.object->setWorldTransform(w);
    e.object->setInterpolationWorldTransform(w);
    if (e.object->getBroadphaseHandle()) world_->updateSingleAabb(e.object);
}

void BulletPhysics::computeLocal(const ColliderEntry& e, const BodyEntry& b, Vec3& position,
                                 Quat& rotation) const {
    Transform& ct = e.collider->transform();
    Transform& bt = b.object->transform();
    Quat inverse = bt.rotation().inverse();
    position = inverse.rotate(ct.worldMatrix().transformPoint(e.center) - bt.position());
    rotation = inverse * ct.rotation();
}

void BulletPhysics::attachCollider(int slot) {
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    e.needsAttach = false;
    e.version = e.collider->transform().version();
    e.trigger = e.collider->isTrigger;
    if (!e.shape) {
        if (e.box || e.sphere) {
            e.shape = takeShape(e.box != nullptr);
        } else {
            if (!warnedShape_)
                LOG_WARN("collider on '%s' has no shape the physics knows; it is ignored",
                         e.collider->object().name().c_str());
            warnedShape_ = true;
            return;
        }
        e.shape->setUserIndex(slot);
    }
    int owner = ownerOf(e.collider->object());
    e.body = owner;
    if (owner < 0 || e.trigger) {
        e.object = takeObject();
        e.object->setCollisionShape(e.shape);
        e.object->setUserIndex(slot);
        e.object->setUserIndex2(kColliderObject);
        int flags = 0;
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger riding on a body moves with it and must meet static pieces too.
        flags |= owner >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (owner < 0 && !e.trigger && e.box) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        e.object->setCollisionFlags(flags);
        // Static pieces sleep so that Bullet leaves their bounds alone; we refresh them on moves.
        e.object->setActivationState(owner >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        updateShape(e);
        placeOwnObject(e);
        if (!roomForObject()) {
            keepObject(e.object);
            e.object = nullptr;
            return;
        }
        if (owner >= 0) {
            world_->addCollisionObject(e.object, btBroadphaseProxy::DefaultFilter,
                                       btBroadphaseProxy::AllFilter);
        } else {
            world_->addCollisionObject(e.object, btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        return;
    }
    updateShape(e);
    BodyEntry& b = bodies_[static_cast<size_t>(owner)];
    e.childIndex = static_cast<int>(b.colliders.size());
    b.colliders.push_back(slot);
    b.rebuild = true;
}

btCollisionObject* BulletPhysics::takeObject() {
    if (spareObjects_.empty()) return new btCollisionObject();
    btCollisionObject* o = spareObjects_.back();
    spareObjects_.pop_back();
    // Made again where it lies: exactly the state of a new one, without the heap.
    o->~btCollisionObject();
    return new (o) btCollisionObject();
}

void BulletPhysics::keepObject(btCollisionObject* object) {
    if (object) spareObjects_.push_back(object);
}

btCollisionShape* BulletPhysics::takeShape(bool box) {
    if (box) {
        if (spareBoxes_.empty()) return new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
        btBoxShape* b = spareBoxes_.back();
        spareBoxes_.pop_back();
        b->~btBoxShape();
        return new (b) btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
    }
    if (spareSpheres_.empty()) return new btSphereShape(0.5f);
    btSphereShape* s = spareSpheres_.back();
    spareSpheres_.pop_back();
    s->~btSphereShape();
    return new (s) btSphereShape(0.5f);
}

void BulletPhysics::keepShape(btCollisionShape* shape) {
    if (!shape) return;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        spareBoxes_.push_back(static_cast<btBoxShape*>(shape));
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        spareSpheres_.push_back(static_cast<btSphereShape*>(shape));
    } else {
        delete shape;
    }
}

void BulletPhysics::detachCollider(int slot, bool rebuildBodyNow) {
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    if (e.object) {
        world_->removeCollisionObject(e.object);
        keepObject(e.object);
        e.object = nullptr;
    } else if (e.body >= 0 && e.childIndex >= 0) {
        int owner = e.body;
        BodyEntry& b = bodies_[static_cast<size_t>(owner)];
        std::erase(b.colliders, slot);
        for (size_t i = 0; i < b.colliders.size(); ++i)
            colliders_[static_cast<size_t>(b.colliders[i])].childIndex = static_cast<int>(i);
        b.rebuild = true;
        e.body = -1;
        e.childIndex = -1;
        // The body lets go of this shape before the shape may be freed.
        if (rebuildBodyNow) rebuildBody(owner);
    }
    e.body = -1;
    e.childIndex = -1;
}

void BulletPhysics::rebuildBody(int slot) {
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    Rigidbody& rb = *b.rigidbody;
    b.rebuild = false;
    if (b.inWorld) {
        world_->removeRigidBody(b.body);
        b.inWorld = false;
    }

    btCollisionShape* shape = emptyShape_.get();
    const ColliderEntry* single = nullptr;
    if (b.colliders.size() == 1) {
        const ColliderEntry& e = colliders_[static_cast<size_t>(b.colliders[0])];
        if (&e.collider->object() == b.object && e.center == Vec3{}) single = &e;
    }
    if (single) {
        shape = single->shape;
    } else if (!b.colliders.empty()) {
        if (!b.compound) b.compound = new btCompoundShape(false, static_cast<int>(b.colliders.size()));
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        for (int ci : b.colliders) {
            ColliderEntry& e = colliders_[static_cast<size_t>(ci)];
            computeLocal(e, b, e.localPosition, e.localRotation);
            b.compound->addChildShape(toBt(e.localPosition, e.localRotation), e.shape);
        }
        shape = b.compound;
    }

    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    btScalar mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (shape == emptyShape_.get()) {
            inertia = btVector3(1, 1, 1) * (0.4f * mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = new btRigidBody(info);
        b.body->setUserIndex(slot);
        b.body->setUserIndex2(kBodyObject);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (shape == emptyShape_.get()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    // Bodies never sleep: a sleeping ball would float when the pooled piece under it moves away or
    // is hidden, and Bullet does not wake bodies for static objects.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->setDeactivationTime(0);
    b.body->updateInertiaTensor();

    const ColliderEntry* first =
        b.colliders.empty() ? nullptr : &colliders_[static_cast<size_t>(b.colliders[0])];
    b.body->setFriction(surfaceValue(first ? first->friction : 0.5f));
    b.body->setRestitution(surfaceValue(first ? first->bounciness : 0.0f));

    // Fast bodies sweep against thin pieces instead of passing through them. The swept sphere
    // sits well inside the body, so that the floor it rolls on does not stop the sweep.
    if (!b.kinematic && !b.colliders.empty()) {
        float inner = 1e9f;
        for (int ci : b.colliders) inner = std::min(inner, innerRadius(colliders_[static_cast<size_t>(ci)]));
        b.body->setCcdMotionThreshold(inner * 0.5f);
        b.body->setCcdSweptSphereRadius(inner * 0.5f);
    } else {
        b.body->setCcdMotionThreshold(0);
    }

    Transform& t = b.object->transform();
    btTransform w = toBt(t.position(), t.rotation());
    b.body->setWorldTransform(w);
    b.body->setInterpolationWorldTransform(w);
    b.version = t.version();

    applyBodyFlags(b);
    if (!roomForObject()) return;
    // A kinematic body still meets static triggers (a frozen ball stays inside its trigger).
    if (b.kinematic) {
        world_->addRigidBody(b.body, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->addRigidBody(b.body);
    }
    b.inWorld = true;
    if (!b.useGravity) b.body->setGravity(btVector3(0, 0, 0));

    if (b.kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.body->setLinearVelocity(toBt(rb.velocity));
        b.body->setAngularVelocity(b.freezeRotation ? btVector3(0, 0, 0) : toBt(rb.angularVelocity));
    }
    b.lastVelocity = rb.velocity;
    b.lastAngularVelocity = rb.angularVelocity;
}

void BulletPhysics::applyBodyFlags(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    b.useGravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    int flags = b.body->getFlags();
    if (b.useGravity) {
        b.body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(toBt(gravity_));
    } else {
        b.body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    b.body->setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    if (b.freezeRotation) b.body->setAngularVelocity(btVector3(0, 0, 0));
    if (!b.kinematic) b.body->activate(true);
}

// ---- each step ----

void BulletPhysics::sync(bool pushMotion, float dt) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i].live) syncCollider(static_cast<int>(i));
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i].live) syncBody(static_cast<int>(i), pushMotion, dt);
    }
}

void BulletPhysics::syncCollider(int slot) {
    ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    const Collider& c = *e.collider;
    uint32_t version = c.transform().version();
    bool moved = version != e.version;
    if (!e.needsAttach) {
        if (c.isTrigger != e.trigger) e.needsAttach = true;
        // Moves include re-parenting, which may put the collider under another body.
        else if (moved && ownerOf(c.object()) != e.body)
            e.needsAttach = true;
    }
    if (e.needsAttach) {
        detachCollider(slot, false);
        attachCollider(slot);
        return;
    }
    if (!e.shape) return;
    e.version = version;
    bool changed = c.center != e.center || c.friction != e.friction || c.bounciness != e.bounciness ||
                   (e.box && e.box->size != e.size) || (e.sphere && e.sphere->radius != e.radius) ||
                   (moved && absolute(c.transform().lossyScale()) != e.scale);
    if (changed) {
        updateShape(e);
        if (e.object) {
            placeOwnObject(e);
        } else if (e.body >= 0) {
            bodies_[static_cast<size_t>(e.body)].rebuild = true;
        }
        return;
    }
    if (!moved) return;
    if (e.object) {
        placeOwnObject(e);
    } else if (e.body >= 0) {
        BodyEntry& b = bodies_[static_cast<size_t>(e.body)];
        if (&c.object() == b.object || !b.compound || b.rebuild) return;
        Vec3 p;
        Quat r;
        computeLocal(e, b, p, r);
        if (p == e.localPosition && r == e.localRotation) return;
        e.localPosition = p;
        e.localRotation = r;
        b.compound->updateChildTransform(e.childIndex, toBt(p, r), true);
        if (b.body) b.body->activate(true);
    }
}

void BulletPhysics::syncBody(int slot, bool pushMotion, float dt) {
    BodyEntry& b = bodies_[static_cast<size_t>(slot)];
    Rigidbody& rb = *b.rigidbody;
    if (b.rebuild || rb.isKinematic != b.kinematic || rb.mass != b.mass) rebuildBody(slot);
    if (rb.useGravity != b.useGravity || rb.freezeRotation != b.freezeRotation) applyBodyFlags(b);
    if (!b.inWorld) return;  // the world was full
    if (pushMotion && (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep)) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dampingStep = dt;
        b.body->setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    }
    // Game code moved the object (steering, teleports, a kinematic body's tween).
    Transform& t = b.object->transform();
    if (t.version() != b.version) {
        btTransform w = toBt(t.position(), t.rotation());
        b.body->setWorldTransform(w);
        b.body->setInterpolationWorldTransform(w);
        b.version = t.version();
        if (!b.kinematic) b.body->activate(true);
        world_->updateSingleAabb(b.body);
    }
    if (!pushMotion) return;
    if (b.kinematic) {
        b.stepVelocity = {};
        return;
    }
    bool forces = rb.pendingForce != Vec3{} || rb.pendingTorque != Vec3{};
    if (forces || rb.velocity != b.lastVelocity || rb.angularVelocity != b.lastAngularVelocity)
        b.body->activate(true);
    b.body->setLinearVelocity(toBt(rb.velocity));
    b.body->setAngularVelocity(b.freezeRotation ? btVector3(0, 0, 0) : toBt(rb.angularVelocity));
    if (forces) {
        b.body->applyCentralForce(toBt(rb.pendingForce));
        if (!b.freezeRotation) b.body->applyTorque(toBt(rb.pendingTorque));
        rb.pendingForce = {};
        rb.pendingTorque = {};
    }
    b.stepVelocity = rb.velocity;
}

void BulletPhysics::step(float dt) {
    if (!(dt > 0.0f)) return;
    sync(true, dt);
    // One fixed step per call: the engine runs the fixed-step loop itself.
    world_->stepSimulation(dt, 0);
    pullBodies();
    gatherContacts();
    deliver();
}

void BulletPhysics::pullBodies() {
    for (BodyEntry& b : bodies_) {
        if (!b.live || !b.inWorld || b.kinematic) continue;
        Rigidbody& rb = *b.rigidbody;
        if (b.body->isActive()) {
            const btTransform& w = b.body->getWorldTransform();
            Transform& t = b.object->transform();
            t.setPosition(fromBt(w.getOrigin()));
            Quat q = fromBt(w.getRotation());
            if (q != t.rotation()) t.setRotation(q);
            b.version = t.version();
        }
        rb.velocity = fromBt(b.body->getLinearVelocity());
        rb.angularVelocity = fromBt(b.body->getAngularVelocity());
        b.lastVelocity = rb.velocity;
        b.lastAngularVelocity = rb.angularVelocity;
    }
}

}  // namespace platform
