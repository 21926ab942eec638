#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class Object;

// Position, rotation and scale of an Object relative to its parent, with ordered children and a
// cached world matrix that is recomputed only after a change above or at this node.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }

    const Mat4& worldMatrix() const;

    Transform* parent() const { return parent_; }
    // keepWorld keeps the world position, rotation and scale (as far as a TRS can).
    void setParent(Transform* parent, bool keepWorld = false);
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, for a parent that takes pooled pieces while in play.
    void reserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_[static_cast<size_t>(i)]; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Descendant by a path of names separated by '/', e.g. "Panel/Play".
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Increases on every change of this node's world transform; physics uses it to push moves.
    uint32_t version() const;

private:
    void markDirty();
    void detach();

    Object* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace platform
