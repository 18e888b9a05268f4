#pragma once

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace dv {

// A value between minValue and maxValue shown by a fill rect and a handle; pressing or dragging on it
// sets the value under the finger.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Its anchors are driven: it spans from the start to the value.
    Ref<RectTransform> fillRect;
    // Its anchors are driven: it sits at the value. Its parent is the area the finger is read in.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    unsigned pointerEvents() const override { return kPointerDownBit | kPointerUpBit | kDragBits; }
    bool dragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    void OnEnable() override;
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void setFromPointer(Vec2 screen);
    bool horizontalAxis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

}  // namespace dv
