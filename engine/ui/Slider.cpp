/*
 * Keeps a value within limits and mirrors it in the anchors of a fill and a handle. Pointer input
 * becomes a fraction of an area, then a value, and passes through set, which stores it, updates
 * the visuals and notifies last.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

namespace dv {

float Slider::clampValue(float v) const {
    // Sorted because minValue may be the larger one, which Clamp should not have to handle.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) {
        // Refreshed even for an equal value, since the limits or the direction may have changed;
        // no event is sent.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
    // Works with swapped limits too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) {
    setValue(math::Lerp(minValue, maxValue, math::Clamp01(n)));
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontalAxis() ? 0 : 1;
    auto along = [&](Vec2 v, float x) {
        if (axis == 0)
            v.x = x;
        else
            v.y = x;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Reversed directions grow from the far end: at n = 0.3 the fill spans 0.7 to 1 and the
        // handle sits at 0.7. The anchors across the axis keep their values.
        if (reversed()) {
            lo = along(lo, 1 - n);
            hi = along(hi, 1);
        } else {
            lo = along(lo, 0);
            hi = along(hi, n);
        }
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        handle->setAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::setFromPointer(Vec2 screen) {
    // Reads the finger in the handle's parent, then the fill's parent, then the slider's own rect.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area) {
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    }
    if (!area) area = componentCast<RectTransform>(&transform());
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    // Where r.x is -100 and the width 200, a local x of 50 gives 0.75, or 0.25 once reversed. An
    // empty area gives 0 instead of dividing by zero.
    float t = horizontalAxis() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                               : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = math::Clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base goes first, so the press is reported before the value changes.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) setFromPointer(data.position);
}

void Slider::OnBeginDrag(const PointerEventData& data) {
    if (IsInteractable()) setFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) setFromPointer(data.position);
}

}  // namespace dv
