#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class CanvasGroup;
}

// Base of the home screen's menu panels. Opening and closing go through the home controller, which
// swaps its own widgets for the panel (CtrHome::SetHomeUI); PlayManager::panelBase names the open one.
class PanelBase : public dv::Component {
  public:
    bool isOpen = false;
    // The panel's root group, faded and scaled as one.
    dv::Ref<dv::CanvasGroup> canvasGroup;

    // Hidden at once: alpha 0, scale 0.95.
    virtual void UIReset();
    // Panels fill themselves here.
    virtual void SetData();
    virtual void Open();
    virtual void Back();
    virtual void Close();

    // The back key closes the panel.
    void Update() override;
};
