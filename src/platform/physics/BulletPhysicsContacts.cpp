// Contacts, their hooks and ray casts of BulletPhysics.
#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Stored in a Bullet object's second user index, these tell whether its first user index is a
// collider slot or a body slot; colliderAt reads both.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Solid contacts count while the surfaces are this close; triggers only when they overlap.
constexpr float kContactOffset = 0.02f;

// Closest hit, skipping triggers unless asked, and remembering the child of a compound.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The base class filters by collision group first. Objects without contact response are
        // the triggers, so the flag alone decides here, with no lookup of the collider entry.
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports only hits nearer than the closest so far, so the last index stored
        // belongs to the final hit. A hit without shape info resets it to -1, or the child of an
        // earlier, farther compound would be applied to the wrong object.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool hitTriggers;
    int childIndex = -1;
};

}  // namespace

// Turns a Bullet object and child index into a collider slot, or -1 when nothing matches. A
// collider's own object carries the slot directly; a body is resolved through its compound, whose
// child shapes carry the slots. The slot may no longer be live, so callers check that themselves.
int BulletPhysics::colliderAt(const btCollisionObject* object, int childIndex) const {
    int index = object->getUserIndex();
    if (object->getUserIndex2() == kColliderObject) return index;
    if (object->getUserIndex2() != kBodyObject || index < 0 || index >= static_cast<int>(bodies_.size()))
        return -1;
    const BodyEntry& b = bodies_[static_cast<size_t>(index)];
    if (b.colliders.empty()) return -1;
    if (b.compound && object->getCollisionShape() == b.compound && childIndex >= 0 &&
        childIndex < b.compound->getNumChildShapes())
        return b.compound->getChildShape(childIndex)->getUserIndex();
    // Without a usable child index the first solid collider stands for the whole body.
    return b.colliders[0];
}

// Feeds every usable manifold point to the tracker, which merges the points of a pair and appends
// the resulting events to events_ for deliver.
void BulletPhysics::gatherContacts() {
    contacts_.beginStep();
    int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            int a = colliderAt(objectA, point.m_index0);
            int b = colliderAt(objectB, point.m_index1);
            if (a < 0 || b < 0 || a == b) continue;
            const ColliderEntry& ea = colliders_[static_cast<size_t>(a)];
            const ColliderEntry& eb = colliders_[static_cast<size_t>(b)];
            if (!ea.live || !eb.live) continue;
            if (ea.body >= 0 && ea.body == eb.body) continue;  // parts of one body
            bool trigger = ea.trigger || eb.trigger;
            // Solid contacts start only with a simulated body on one side; a body frozen as
            // kinematic keeps the contacts it had, so pausing and resuming raises nothing.
            bool dynamicA = ea.body >= 0 && !bodies_[static_cast<size_t>(ea.body)].kinematic;
            bool dynamicB = eb.body >= 0 && !bodies_[static_cast<size_t>(eb.body)].kinematic;
            bool keepOnly = !trigger && !dynamicA && !dynamicB;
            float distance = point.getDistance();
            // Distance is negative when the surfaces overlap. A gap of 0.01 is a contact between
            // two solids (limit 0.02) but not with a trigger (limit 0).
            if (distance > (trigger ? 0.0f : kContactOffset)) continue;
            // Velocities from before the step, because the current ones may already include the
            // bounce. A static collider counts as at rest.
            Vec3 va = ea.body >= 0 ? bodies_[static_cast<size_t>(ea.body)].stepVelocity : Vec3{};
            Vec3 vb = eb.body >= 0 ? bodies_[static_cast<size_t>(eb.body)].stepVelocity : Vec3{};
            Vec3 at = (fromBt(point.getPositionWorldOnA()) + fromBt(point.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal on B points from B towards A, and vb - va is b's motion as seen from
            // a. The tracker expects exactly these directions and flips both when it swaps the
            // slots.
            contacts_.add(a, b, trigger, distance, at, fromBt(point.m_normalWorldOnB), vb - va, keepOnly);
        }
    }
    contacts_.endStep(events_);
}

// Raises the queued events on both sides of each pair. Hooks may remove colliders, which queues
// exits and releases slots while this loop runs, so a nested call returns at once and the outer
// loop goes on until the queue is empty.
void BulletPhysics::deliver() {
    if (delivering_) return;  // the running loop picks up what hooks queue
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent event = events_[i];  // hooks may queue more and move the vector
        if (event.kind != ContactEvent::Kind::Exit) {
            // A hook earlier in this step removed one side: its exit is queued instead.
            if (!colliders_[static_cast<size_t>(event.pair.a)].live ||
                !colliders_[static_cast<size_t>(event.pair.b)].live)
                continue;
        }
        deliverSide(event.pair.a, event.pair.b, event, false);
        deliverSide(event.pair.b, event.pair.a, event, true);
    }
    events_.clear();
    delivering_ = false;
    // Slots are released only after the loop: a slot reused earlier could make a queued event
    // reach a collider that had no part in the contact.
    for (int slot : pendingFree_) releaseSlot(slot);
    pendingFree_.clear();
}

// Calls the hooks of one side. The pair is stored as seen from its lower slot a; `swapped` marks
// the call for b.
void BulletPhysics::deliverSide(int self, int other, const ContactEvent& event, bool swapped) {
    Collider* mine = colliders_[static_cast<size_t>(self)].collider;
    Collider* theirs = colliders_[static_cast<size_t>(other)].collider;
    if (!mine || !theirs) return;
    int myBody = colliders_[static_cast<size_t>(self)].body;
    int theirBody = colliders_[static_cast<size_t>(other)].body;
    // The collider's own object comes first, then the Rigidbody's object if it is a different one.
    // The check keeps an object that holds both from getting the event twice.
    Object* receivers[2] = {&mine->object(), nullptr};
    if (myBody >= 0 && bodies_[static_cast<size_t>(myBody)].object != receivers[0])
        receivers[1] = bodies_[static_cast<size_t>(myBody)].object;

    Collision collision;
    if (!event.pair.trigger) {
        collision.other = &theirs->object();
        collision.collider = theirs;
        collision.rigidbody = theirBody >= 0 ? bodies_[static_cast<size_t>(theirBody)].rigidbody : nullptr;
        collision.point = event.pair.point;
        // The stored normal points from b towards a, which is already "other towards this" for a.
        // If a moves at (0, -3, 0) and b rests, a is given a relative velocity of (0, 3, 0) and b
        // gets (0, -3, 0).
        collision.normal = swapped ? -event.pair.normal : event.pair.normal;
        collision.relativeVelocity = swapped ? -event.pair.relativeVelocity : event.pair.relativeVelocity;
    }
    for (Object* receiver : receivers) {
        // Tested for each receiver in turn, since hooks of the first may have destroyed the
        // second.
        if (!receiver || receiver->isDestroyed()) continue;
        const auto& components = receiver->components();
        // By index: a hook may add components to its own object.
        for (size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k].get();
            // Read just before each call, so a component switched off by an earlier hook is
            // skipped.
            if (!c->isActiveAndEnabled()) continue;
            if (event.pair.trigger) {
                switch (event.kind) {
                    case ContactEvent::Kind::Enter:
                        c->onTriggerEnter(*theirs);
                        break;
                    case ContactEvent::Kind::Stay:
                        c->onTriggerStay(*theirs);
                        break;
                    case ContactEvent::Kind::Exit:
                        c->onTriggerExit(*theirs);
                        break;
                }
            } else {
                switch (event.kind) {
                    case ContactEvent::Kind::Enter:
                        c->onCollisionEnter(collision);
                        break;
                    case ContactEvent::Kind::Stay:
                        c->onCollisionStay(collision);
                        break;
                    case ContactEvent::Kind::Exit:
                        c->onCollisionExit(collision);
                        break;
                }
            }
        }
    }
}

RaycastHit BulletPhysics::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) {
    float length = direction.length();
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return {};
    maxDistance = std::min(maxDistance, 1e6f);  // an "infinite" ray stays finite for Bullet
    // Pieces moved since the last step are where game code put them.
    sync(false, 0.0f);
    btVector3 from = toBt(origin);
    // Dividing by the length makes maxDistance a world distance for any direction: (0, 0, 2) with
    // maxDistance 10 is scaled by 5 and ends 10 units away.
    btVector3 to = toBt(origin + direction * (maxDistance / length));
    RayCallback callback(from, to, hitTriggers);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return {};
    // The ray hits a Bullet object; the slot leads back to the collider, which for a compound body
    // is the child that was struck.
    int slot = colliderAt(callback.m_collisionObject, callback.childIndex);
    if (slot < 0 || !colliders_[static_cast<size_t>(slot)].live) return {};
    const ColliderEntry& e = colliders_[static_cast<size_t>(slot)];
    RaycastHit hit;
    hit.collider = e.collider;
    hit.object = &e.collider->object();
    hit.rigidbody = e.body >= 0 ? bodies_[static_cast<size_t>(e.body)].rigidbody : nullptr;
    hit.point = fromBt(callback.m_hitPointWorld);
    hit.normal = fromBt(callback.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 10 unit ray gives 2.5. It must use
    // the clamped maxDistance, the length that was really cast.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace platform
