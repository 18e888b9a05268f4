#pragma once

#include "engine/physics/Collider2D.hpp"

namespace dv {

// A circle; the radius grows with the larger of the transform's lossy scale x and y.
class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    // The radius in world units, as scaled now.
    float worldRadius() const;

    Bounds2D bounds() const override;

  protected:
    ShapeKind shapeKind() const override { return ShapeKind::Circle; }
    void writeShape(b2Shape& shape, const ShapeFrame& frame) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace dv
