#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <typeinfo>
#include <vector>

namespace dv {

// A 2D affine map: world = [a c; b d] * local + t.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 inverse() const;
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

// Position, rotation about the screen normal (degrees, counter-clockwise) and scale, relative to the
// parent. The z of positions is carried along (used for ordering only). World values are cached and
// recomputed when this transform or an ancestor changed.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Keeps the world position when `worldPositionStays` (the default), like the engines we follow.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localEulerZ() const { return localRotation_; }
    void setLocalEulerZ(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float eulerZ() const;
    void setEulerZ(float degrees);
    // setPosition({x, y, position().z}) without bringing the world map up to date first: for a body
    // that writes its place back every physics step. A plain root transform (a ball) is placed by its
    // local position alone.
    void setPositionXY(Vec2 p) {
        if (!parent_ && typeid(*this) == typeid(Transform)) {
            localPosition_ = {p.x, p.y, localPosition_.z};
            markDirty();
            return;
        }
        setPositionXYUnder(p);
    }
    Vec3 lossyScale() const;

    // Directions in world space.
    Vec2 up() const;
    Vec2 right() const;
    void Translate(Vec3 delta) { setPosition(position() + delta); }
    void Rotate(float degrees) { setLocalEulerZ(localRotation_ + degrees); }

    const Affine2& localToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

    // Bumped whenever the world transform may have changed; lets colliders and renderers skip work.
    std::uint64_t worldVersion() const { return parent_ ? worldVersionUnder() : version_; }

  protected:
    // UI transforms add their own layout on top of the local map.
    virtual Affine2 computeLocal() const;
    void markDirty();

  private:
    void setPositionXYUnder(Vec2 p);
    std::uint64_t worldVersionUnder() const;

    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void detachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_{};
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 1;
};

}  // namespace dv
