#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/PhysicsMaterial2D.hpp"

#include <cstddef>
#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;

namespace dv {

class PhysicsWorld;
class Rigidbody2D;

// Where a collider's shape sits on the body that carries it: collider-local points map to body-local
// points through `toBody`; `scale` is the collider's lossy scale (absolute) and `angle` its rotation
// relative to the body, in radians.
struct ShapeFrame {
    Affine2 toBody;
    Vec2 scale{1, 1};
    float angle = 0;
};

// A shape in the physics world. It rides on the nearest enabled Rigidbody2D on its object or a parent;
// without one it gets a static body of its own that follows the object's world transform (position,
// rotation and lossy scale) before every step and every query.
//
// The shape exists while the collider is enabled and its object active: created in OnEnable, destroyed
// in OnDisable. A collider on a child of a rigidbody keeps the placement it had when it attached;
// disable and enable it to re-read a moved child.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // In the collider's local space (scaled with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void setSharedMaterial(const PhysicsMaterial2D& material);

    // Null for a collider on its own static body.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Whether that rigidbody sits on another object (a parent of this one): without reading it.
    bool ridesOnAnotherObject() const { return ridesElsewhere_; }
    // True while the shape is in the world.
    bool isAttached() const { return fixture_ != nullptr; }
    // World-space box around the shape as the transform places it now.
    virtual Bounds2D bounds() const = 0;
    // Whether a world point lies inside the shape as the world last placed it.
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    enum class ShapeKind { Circle, Polygon };
    virtual ShapeKind shapeKind() const = 0;
    // Writes the shape, placed by `frame`, into `shape` (a b2CircleShape or b2PolygonShape as
    // shapeKind says). Called when the fixture is made and again when the size or scale changes.
    virtual void writeShape(b2Shape& shape, const ShapeFrame& frame) const = 0;
    // Call after a size setter: re-reads the shape in place.
    void refreshShape();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactRecorder;

    void attach();
    // Removes the fixture (and the own static body).
    void detach();
    // Moves this collider to the body it belongs on now (after a rigidbody came or went).
    void reattach();
    ShapeFrame frameOn(Vec2 bodyPosition, float bodyAngle) const;
    // Rewrites the shape after a scale change; answers whether it did.
    bool refreshIfScaleChanged(Vec2 bodyPosition, float bodyAngle);
    void applyMaterial();
    // Own static body: follows the transform. Answers whether the body moved.
    void syncOwnBody();

    bool isTrigger_ = false;
    Vec2 offset_{};
    PhysicsMaterial2D material_{};

    PhysicsWorld* world_ = nullptr;  // set while attached
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    Rigidbody2D* rigidbody_ = nullptr;
    bool ridesElsewhere_ = false;
    Vec2 builtScale_{1, 1};            // the lossy scale the shape was written for
    int filteredLayer_ = 0;            // the layer the fixture's contacts were filtered with
    std::uint64_t syncedVersion_ = 0;  // own body: the transform version last copied
    std::size_t staticIndex_ = static_cast<std::size_t>(-1);  // slot in the world's static list
    // Contact events may name this collider until the world has finished this many deliveries.
    std::uint64_t namedUntil_ = 0;
};

}  // namespace dv
