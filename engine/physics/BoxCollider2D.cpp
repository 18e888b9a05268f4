#include "engine/physics/BoxCollider2D.hpp"

#include "engine/physics/Box2DConvert.hpp"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
// Box2D cannot work with an empty shape; a box scaled to nothing shrinks to this half-extent.
constexpr float kMinHalfExtent = 0.001f;
}  // namespace

void BoxCollider2D::setSize(Vec2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    refreshShape();
}

void BoxCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = std::max(0.0f, radius);
    refreshShape();
}

Bounds2D BoxCollider2D::bounds() const {
    const Affine2& m = transform().localToWorld();
    Vec2 half = size_ * 0.5f;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner :
         {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        Vec2 p = m.apply(offset() + corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec3 s = transform().lossyScale();
    float edge = edgeRadius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    return Bounds2D::FromMinMax(lo - Vec2{edge, edge}, hi + Vec2{edge, edge});
}

void BoxCollider2D::writeShape(b2Shape& shape, const ShapeFrame& frame) const {
    auto& polygon = static_cast<b2PolygonShape&>(shape);
    float hx = std::max(kMinHalfExtent, size_.x * 0.5f * frame.scale.x);
    float hy = std::max(kMinHalfExtent, size_.y * 0.5f * frame.scale.y);
    polygon.SetAsBox(hx, hy, ToB2(frame.toBody.apply(offset())), frame.angle);
    // Box2D keeps a thin skin around polygons; the edge radius adds to it.
    polygon.m_radius = b2_polygonRadius + edgeRadius_ * std::max(frame.scale.x, frame.scale.y);
}

}  // namespace dv
