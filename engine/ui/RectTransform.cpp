/*
 * Computes a rectangle from anchors, pivot, sizeDelta and the parent's rectangle, and supplies the
 * local matrix that Transform builds on. Sizes are not stored: size climbs the parents until it
 * meets a canvas-driven root or a parent that is no RectTransform. Setters store a value and mark
 * the transform dirty, skipping unchanged values, while the position lives in Transform's
 * localPosition. On a canvas-driven root, the screen size and scale replace the anchors, pivot and
 * sizeDelta.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

void RectTransform::setAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    markDirty();
}

void RectTransform::setAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    markDirty();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    markDirty();
}

void RectTransform::setPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    markDirty();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Only x and y belong to the layout; z is carried over unchanged.
    Vec3 p = localPosition();
    if (p.x == v.x && p.y == v.y) return;
    setLocalPosition({v.x, v.y, p.z});
}

void RectTransform::setSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    markDirty();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // The opposite corner is read before anything is written, since it depends on both size and
    // position. With pivot 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives
    // size 80 and position 10, so the maximum stays at 50.
    Vec2 max = offsetMax();
    Vec2 size = max - v;
    Vec2 pos{v.x + size.x * pivot_.x, v.y + size.y * pivot_.y};
    setSizeDelta(size);
    setAnchoredPosition(pos);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    Vec2 size = v - min;
    Vec2 pos{min.x + size.x * pivot_.x, min.y + size.y * pivot_.y};
    setSizeDelta(size);
    setAnchoredPosition(pos);
}

// Writes the fields directly instead of through the setters, so the element is not marked dirty
// once per property.
void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    Vec3 p = localPosition();
    setLocalPosition({anchoredPosition.x, anchoredPosition.y, p.z});  // marks dirty
}

void RectTransform::Stretch() {
    Set({0, 0}, {1, 1}, pivot_, {0, 0}, {0, 0});
}

RectTransform* RectTransform::parentRect() const {
    return componentCast<RectTransform>(parent());
}

Vec2 RectTransform::size() const {
    // The root's size in canvas units: a screen 540 pixels wide at scale 0.5 is 1080 units.
    if (canvasDriven_) return canvasScreen_ / canvasScale_;
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // With anchors 0 and 1, a parent 300 wide and a sizeDelta of -20, the width is 280. Equal
    // anchors cancel the parent's part, leaving sizeDelta alone.
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // A driven root uses a centred pivot whatever pivot_ holds, matching computeLocal, which puts
    // its origin at the middle of the screen.
    Vec2 pv = canvasDriven_ ? Vec2{0.5f, 0.5f} : pivot_;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    Vec2 d = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // Solves the formula in size for sizeDelta: to be 250 wide across a full 300 span, it
        // becomes -50.
        d.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        d.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    setSizeDelta(d);
}

Affine2 RectTransform::computeLocal() const {
    Vec3 s = localScale();
    if (canvasDriven_) {
        return Affine2::TRS(canvasScreen_ * 0.5f, 0, {canvasScale_ * s.x, canvasScale_ * s.y});
    }
    // Under a plain Transform the parent rect stays all zero, so the anchors have no effect and
    // the position counts from the parent's origin.
    Rect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    Vec2 anchorLo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 anchorHi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // The pivot also picks the point between the two anchors that the position is measured from.
    // Anchors at 0 and 1 in a parent spanning -100 to 100, with pivot 0.25, put it at -50.
    Vec2 reference{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot_.x,
                   anchorLo.y + (anchorHi.y - anchorLo.y) * pivot_.y};
    Vec3 p = localPosition();
    return Affine2::TRS({reference.x + p.x, reference.y + p.y}, localEulerZ(), {s.x, s.y});
}

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
            Vec2{r.x + r.width, r.y}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Affine2& m = localToWorld();
    for (auto& c : corners) c = m.apply(c);
    return corners;
}

// For a rotated element this box is larger than the element itself; ContainsScreenPoint gives the
// exact test.
Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Affine2& m = localToWorld();
    // A collapsed element (scale 0 mid-tween) covers nothing.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
    // Takes the point back into local space, where the rect is upright, so rotation needs no
    // special handling. The determinant check above must come first, as a collapsed matrix has no
    // inverse.
    return rect().contains(m.inverse().apply(screen));
}

void RectTransform::DriveAsCanvas(Vec2 screenSize, float scale) {
    // size divides by this scale, so it is kept above zero. Clamping before the comparison lets
    // repeated calls with scale 0 match the stored value and return early.
    scale = scale > 1e-6f ? scale : 1e-6f;
    if (canvasDriven_ && canvasScreen_ == screenSize && canvasScale_ == scale) return;
    canvasDriven_ = true;
    canvasScreen_ = screenSize;
    canvasScale_ = scale;
    markDirty();
}

void RectTransform::StopDrivingAsCanvas() {
    if (!canvasDriven_) return;
    // The anchors, pivot and sizeDelta were left alone while the canvas drove the element, so they
    // take effect again from here.
    canvasDriven_ = false;
    markDirty();
}

}  // namespace dv
