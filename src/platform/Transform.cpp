/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters go through markDirty(), which flags the whole subtree, and worldMatrix()
 * rebuilds a flagged matrix the next time it is read. rotation() and lossyScale() do not use that
 * cache: they walk up the parents on each call.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/Object.h"

namespace platform {

void Transform::setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat r) {
    localRotation_ = r;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markDirty();
}

void Transform::markDirty() {
    // Versions of the whole subtree move too: physics compares them to push moved bodies.
    ++version_;
    dirty_ = true;
    // The walk does not stop at a child that is already dirty: its version must still grow, even
    // if nobody read its matrix since the last change.
    for (Transform* c : children_) c->markDirty();
}

uint32_t Transform::version() const {
    return version_;
}

const Mat4& Transform::worldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        // The parent refreshes its own cache inside this call, so a stale chain is rebuilt from
        // the top down.
        world_ = parent_ ? parent_->worldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    return parent_ ? worldMatrix().translation() : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().transformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

void Transform::detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // World values are read before detach(), while they still follow from the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        // World scale 2 under a parent of scale 4 gives local scale 0.5; a zero parent axis gives
        // 0 instead of a division by zero.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        markDirty();
        setRotation(worldRot);
        setPosition(worldPos);
    }
    // Needed without keepWorld too: the local values stay, but the world transform now follows
    // another parent.
    markDirty();
    owner_->onParentChanged();
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, so the size is the last slot: among 4 children, index 4 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

// The search starts at this node, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace platform
