#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
class RectTransform;
}  // namespace dv

// Base of the popups: a popup exists while it is open and destroys itself when closed;
// PlayManager::isPopupOn is true in between (the home screen's back key reads it).
class PopupBase : public dv::Component {
  public:
    // The popup's root group.
    dv::Ref<dv::CanvasGroup> canvasGroup;
    // The popup's frame, scaled in.
    dv::Ref<dv::RectTransform> popup;

    // Fades the group in and scales the frame up, both over 0.15 s.
    void Open();
    virtual void Close();
};
