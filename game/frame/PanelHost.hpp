#pragma once

namespace dv {
class CanvasGroup;
}

// The screen a menu panel opens over: it sets its own widgets aside while the panel shows and brings
// them back when the panel closes. The home implements it; a scene controller answers it through
// CtrBase::panelHost(), so the panels need not know which screen they are on.
class PanelHost {
  public:
    // true brings the screen's widgets back (closing `targetGroup` first when given), false hides them
    // and then shows `targetGroup` when given; `t` seconds each.
    virtual void SetHomeUI(bool value, dv::CanvasGroup* targetGroup, float t) = 0;

  protected:
    ~PanelHost() = default;
};
