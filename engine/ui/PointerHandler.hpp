#pragma once

namespace dv {

// Which pointer handlers of a component the event system delivers (a bit mask).
enum PointerEventBits : unsigned {
    kPointerDownBit = 1u << 0,
    kPointerUpBit = 1u << 1,
    kPointerClickBit = 1u << 2,
    kDragBits = 1u << 3,  // OnBeginDrag, OnDrag and OnEndDrag
};

// Mixed into a Component that takes pointer events on a UI element. The event system hands each event
// to the nearest object, from the element under the pointer up through its parents, that has an enabled
// component handling it (a Text inside a Button: the Button gets the click).
//
//   struct TapToContinue : Component, PointerHandler {
//       unsigned pointerEvents() const override { return kPointerClickBit; }
//       void OnPointerClick(const PointerEventData&) override { ... }
//   };
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual unsigned pointerEvents() const = 0;
    // Drags start at once instead of after the drag threshold (sliders follow the finger from the press).
    virtual bool dragsWithoutThreshold() const { return false; }
    // The press landed on this handler's drag area (before the drag threshold is known): a scroll view
    // stops its inertia here. Called on the nearest drag handler of the pressed element.
    virtual void OnPotentialDrag() {}
};

}  // namespace dv
