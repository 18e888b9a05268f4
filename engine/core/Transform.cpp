/*
 * Keeps a tree of 2D transforms that store position, rotation and scale relative to the parent and
 * work out world values on demand. A setter stores its local value and calls markDirty, which
 * flags the subtree; the next localToWorld rebuilds the stale maps, parents first, and caches
 * them. World setters convert into the parent's space and then use the local setters. The links
 * run both ways, through parent_ and children_, and must change together; a transform without a
 * parent is listed by its scene instead.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace dv {

namespace {
// Shared by all transforms, so each bump gives a number higher than any handed out before.
// worldVersionUnder depends on that when it takes a maximum over ancestors.
std::uint64_t nextVersion = 1;
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The inverse translation is -t put through the inverted linear part: scale 2 with tx 6 gives
    // scale 0.5 and tx -3, so world 10 returns to local 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform::~Transform() {
    // Children are destroyed by the runtime before their parent; only the link is left to undo.
    for (auto* child : children_) child->parent_ = nullptr;
    detachFromParent();
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the loops that follow parent_ up to null run forever.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Warning("SetParent refused: " + gameObject().name() + " cannot be parented under its own child");
        return;
    }
    // The world values and the active state are read before the links change, because afterwards
    // the same calls answer for the new parent.
    Vec3 worldPos = position();
    float worldRot = eulerZ();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    Scene& scene = gameObject().scene();
    if (!parent_) scene.removeRoot(&gameObject());
    detachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // Children live in their parent's scene.
        Scene& target = parent->gameObject().scene();
        if (&target != &scene) scene.moveTo(gameObject(), target);
    } else {
        scene.addRoot(&gameObject());
    }
    gameObject().onParentChanged(wasActive);
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerZ(worldRot);
        // The local scale is the world scale divided by the new parent's: 3 under a parent of 2
        // becomes 1.5. A parent scale near zero cannot be divided out, so the world value is then
        // stored as it is.
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    } else {
        markDirty();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// The first child with the right name decides: if the rest of the path fails below it, a later
// sibling of the same name is not tried.
Transform* Transform::Find(std::string_view childName) const {
    auto slash = childName.find('/');
    auto head = childName.substr(0, slash);
    for (auto* child : children_) {
        if (child->gameObject().name() == head) {
            return slash == std::string_view::npos ? child : child->Find(childName.substr(slash + 1));
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().rootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject().setRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, against the shortened list: with three children, index 5 becomes
    // 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

// Keeps the rule that everything below a dirty transform is dirty too; localToWorld preserves it
// by cleaning parents before children. The version rises even when the flag was already set, so a
// watcher of worldVersion also notices repeated moves.
void Transform::markDirty() {
    if (dirty_) {
        // Already dirty: descendants were marked when this one was.
        version_ = ++nextVersion;
        return;
    }
    dirty_ = true;
    version_ = ++nextVersion;
    for (auto* child : children_) child->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalEulerZ(float degrees) {
    localRotation_ = degrees;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Affine2 Transform::computeLocal() const {
    return Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

const Affine2& Transform::localToWorld() const {
    if (dirty_) {
        Affine2 local = computeLocal();
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Takes the highest version up to the root, so an ancestor's move shows here even when markDirty
// stopped early and never reached this transform.
std::uint64_t Transform::worldVersionUnder() const {
    std::uint64_t v = version_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

Vec3 Transform::position() const {
    const auto& m = localToWorld();
    float z = localPosition_.z;
    for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    return {m.tx, m.ty, z};
}

// Goes through the inverse of the parent's map: with the parent at x 6 and scale 2, world 10 is
// stored as local 2. The z is not part of the map but a plain sum up the chain, so the ancestors'
// share is subtracted.
void Transform::setPosition(Vec3 p) {
    Vec2 local = parent_ ? parent_->localToWorld().inverse().apply(p.xy()) : p.xy();
    float parentZ = 0;
    for (const Transform* t = parent_; t; t = t->parent_) parentZ += t->localPosition_.z;
    // The UI layout adds its own offset; compare against the computed map to stay exact.
    Affine2 current = computeLocal();
    Vec2 offset{current.tx - localPosition_.x, current.ty - localPosition_.y};
    setLocalPosition({local.x - offset.x, local.y - offset.y, p.z - parentZ});
}

void Transform::setPositionXYUnder(Vec2 p) {
    const bool plain = typeid(*this) == typeid(Transform);
    float z = localPosition_.z;
    for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    // UI transforms add a layout offset that only setPosition knows how to undo.
    if (!plain) {
        setPosition({p.x, p.y, z});
        return;
    }
    // A plain transform's local map places it exactly at its local position: no offset to undo.
    Vec2 local = parent_ ? parent_->localToWorld().inverse().apply(p) : p;
    float parentZ = 0;
    for (const Transform* t = parent_; t; t = t->parent_) parentZ += t->localPosition_.z;
    setLocalPosition({local.x, local.y, z - parentZ});
}

// The sum is not wrapped: 350 degrees under a parent at 20 reads as 370.
float Transform::eulerZ() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::setEulerZ(float degrees) {
    float parentRot = 0;
    for (const Transform* t = parent_; t; t = t->parent_) parentRot += t->localRotation_;
    setLocalEulerZ(degrees - parentRot);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

Vec2 Transform::up() const {
    return localToWorld().applyVector({0, 1}).normalized();
}
Vec2 Transform::right() const {
    return localToWorld().applyVector({1, 0}).normalized();
}

}  // namespace dv
