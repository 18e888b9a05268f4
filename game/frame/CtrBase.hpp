#pragma once

#include "engine/core/Component.hpp"

class PanelHost;

// Base of every scene controller. On creation it becomes the scene's current controller
// (PlayManager::currentBase); on its first frame it applies the app's system settings. A controller
// that overrides Awake gives up the registration; one that overrides Start gives up the settings
// unless it calls CtrBase::Start().
class CtrBase : public dv::Component {
  public:
    void Awake() override;
    // The screen menu panels open over, when this controller's scene has one.
    virtual PanelHost* panelHost() { return nullptr; }

  protected:
    void Start() override;
};
