#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace dv {

// A scroll view: drag the content inside the viewport; it coasts after release (inertia), slowing by
// decelerationRate per second, and springs back inside its bounds (elastic) or stops at them (clamped).
// Put a RectMask2D on the viewport to clip the content. The content should be a child of the viewport.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // This object's rect when left empty.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 at the bottom of the content .. 1 at its top.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    unsigned pointerEvents() const override { return kDragBits; }
    void OnPotentialDrag() override { velocity_ = {}; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    // Both in the viewport's local space; content smaller than the view is padded out around its pivot.
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Vec2 offsetFor(Vec2 delta) const;
    void setContentPosition(Vec2 position);
    void setNormalized(int axis, float value);
    float normalized(int axis) const;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    Bounds prevView_{}, prevContent_{};
    bool havePrev_ = false;
};

}  // namespace dv
