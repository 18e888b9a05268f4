/*
 * Scrolls a content rect inside a viewport by dragging, coasting and springing back. The drag
 * handlers place the content under the finger, and LateUpdate does the rest: it springs or coasts
 * while no drag is on, samples the velocity during one and reports changes through onValueChanged.
 * Both boxes are measured in the viewport's local space, and offsetFor turns them into the
 * correction that OnDrag and LateUpdate share. LateUpdate has to sample the velocity before it
 * overwrites prevPosition_.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"

#include <cmath>
#include <limits>

namespace dv {

namespace {

// How far an over-stretched elastic view follows the finger: less and less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Approaches viewSize as the stretch grows: in a view of 100, a stretch of 100 gives (1 - 1 /
    // 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards the target (the usual SmoothDamp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target; landing exactly on it with zero velocity prevents
    // oscillation.
    if ((originalTarget - current > 0) == (out > originalTarget)) {
        out = originalTarget;
        velocity = dt > 0 ? (out - originalTarget) / dt : 0;
    }
    return out;
}

// The reference overload lets per-axis loops write to x (0) or y (1); the const one also accepts
// temporaries such as size().
float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// May return null when there is neither a viewport nor a RectTransform on this object, so callers
// check it.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return componentCast<RectTransform>(&transform());
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    // Going through world space takes in the content's own scale and rotation; the loop then boxes
    // the four transformed corners.
    Affine2 toView = view->localToWorld().inverse() * c->localToWorld();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : c->GetLocalCorners()) {
        Vec2 p = toView.apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view stays at its pivot's side instead of floating to the middle.
    Bounds viewBox = viewBounds();
    Vec2 size = b.size(), centre = (b.min + b.max) * 0.5f, excess = viewBox.size() - size;
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (at(excess, axis) > 0) {
            // Grows the box to the view's size on the side away from the pivot. With a view of
            // 0..100, content at 60..100 and pivot 1, the excess is 60, the centre moves from 80
            // to 50 and the box becomes 0..100, so offsetFor sees nothing to correct.
            at(centre, axis) -= at(excess, axis) * (at(pivot, axis) - 0.5f);
            at(size, axis) = at(viewBox.size(), axis);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that brings the content back to the view's edges once it has moved by delta; zero
// when no gap shows. With a view of 0..100 and content at -20..150, a delta of 30 puts the left
// edge at 10, so the offset is -10. The 0.001 tolerance keeps rounding noise from counting as a
// gap.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = viewBounds(), c = contentBounds();
    if (horizontal) {
        float minOffset = view.min.x - (c.min.x + delta.x);
        float maxOffset = view.max.x - (c.max.x + delta.x);
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = view.min.y - (c.min.y + delta.y);
        float maxOffset = view.max.y - (c.max.y + delta.y);
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 current = c->anchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    c->setAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* view = viewRect();
    if (!view || !content) return;
    velocity_ = {};
    pointerStartLocal_ = view->ScreenToLocal(data.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* view = viewRect();
    if (!dragging_ || !view || !content) return;
    Vec2 local = view->ScreenToLocal(data.position);
    // Measured from the start of the drag rather than from the last event, so the rubber-band
    // reduction does not build up from one event to the next.
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    // contentBounds reflects where the content is now, so offsetFor needs the move still to be
    // made, not the absolute position.
    Vec2 offset = offsetFor(position - content->anchoredPosition());
    position += offset;
    // Adding the offset has pinned the content to the edge; this gives part of the stretch back.
    // An offset of -100 in a view of 100 leaves the content about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        Vec2 viewSize = viewBounds().size();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewSize.y);
    }
    setContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // velocity_ is left alone, so LateUpdate can coast on from the last drag speed.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time, so scrolling does not depend on the game's time scale. The check below also
    // protects the division by dt.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = offsetFor({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis picks its own mode: one can spring back while the other still coasts.
            if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                float speed = at(velocity_, axis);
                float start = at(position, axis);
                at(position, axis) = smoothDamp(start, start + at(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(velocity_, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second however many frames that took. Speeds under 1
                // unit per second become 0 so that coasting ends.
                at(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(at(velocity_, axis)) < 1) at(velocity_, axis) = 0;
                at(position, axis) += at(velocity_, axis) * dt;
            } else {
                at(velocity_, axis) = 0;
            }
        }
        // Corrects the position before it is applied, so a clamped view does not show a frame
        // beyond its edge.
        if (movementType == MovementType::Clamped) position += offsetFor(position - c->anchoredPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia) {
        Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the newest speed instead of taking it whole, which evens out jerky input; at
        // 60 frames per second each sample weighs about 1/6.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    Bounds view = viewBounds(), bounds = contentBounds();
    Vec2 now = c->anchoredPosition();
    if (!havePrev_ || view != prevView_ || bounds != prevContent_ || now != prevPosition_) {
        // The first pass only records the state and raises no event. The values stored below were
        // read before the listeners run, so a move made by a listener is noticed on the next
        // LateUpdate.
        if (havePrev_) onValueChanged.Invoke(normalizedPosition());
        prevView_ = view;
        prevContent_ = bounds;
        prevPosition_ = now;
        havePrev_ = true;
    }
}

float ScrollRect::normalized(int axis) const {
    Bounds view = viewBounds(), c = contentBounds();
    float hidden = at(c.size(), axis) - at(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return at(view.min, axis) > at(c.min, axis) + 0.001f ? 1.0f : 0.0f;
    return (at(view.min, axis) - at(c.min, axis)) / hidden;
}

// Inverse of normalized. With a view of 0..100 and content at -150..150, 200 units are hidden; a
// value of 0.25 wants the lower edge at -50, so the content moves by +100. The value is not
// clamped, and the position is set directly, so this also works on an axis that is locked for
// dragging.
void ScrollRect::setNormalized(int axis, float value) {
    RectTransform* cr = content.get();
    if (!cr) return;
    Bounds view = viewBounds(), c = contentBounds();
    float hidden = at(c.size(), axis) - at(view.size(), axis);
    float wantedMin = at(view.min, axis) - value * hidden;
    Vec2 position = cr->anchoredPosition();
    float next = at(position, axis) + wantedMin - at(c.min, axis);
    if (std::fabs(next - at(position, axis)) > 0.01f) {
        at(position, axis) = next;
        cr->setAnchoredPosition(position);
        // Stops any coasting, which would otherwise carry the content away from the requested
        // place.
        at(velocity_, axis) = 0;
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}
void ScrollRect::setVerticalNormalizedPosition(float value) {
    setNormalized(1, value);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float value) {
    setNormalized(0, value);
}

}  // namespace dv
