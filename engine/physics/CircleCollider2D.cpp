/*
 * Keeps a circle's radius in local units and applies the transform's scale on demand, both for
 * world-space readers and when the Box2D shape is written.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/physics/Box2DConvert.hpp"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
// Box2D cannot work with an empty shape; a collider scaled to nothing shrinks to this.
constexpr float kMinRadius = 0.001f;
}  // namespace

void CircleCollider2D::setRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    refreshShape();
}

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform().lossyScale();
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds2D CircleCollider2D::bounds() const {
    float r = worldRadius();
    return {transform().TransformPoint(offset()), {r, r}};
}

void CircleCollider2D::writeShape(b2Shape& shape, const ShapeFrame& frame) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(frame.toBody.apply(offset()));
    // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 at scale (2,
    // 3) gives 1.5.
    circle.m_radius = std::max(kMinRadius, radius_ * std::max(frame.scale.x, frame.scale.y));
}

}  // namespace dv
