#pragma once

#include "engine/physics/Collider2D.hpp"

namespace dv {

// A box, scaled and rotated with its transform. `edgeRadius` rounds the corners and grows the box
// outwards by that much.
class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

    Bounds2D bounds() const override;

  protected:
    ShapeKind shapeKind() const override { return ShapeKind::Polygon; }
    void writeShape(b2Shape& shape, const ShapeFrame& frame) const override;

  private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace dv
