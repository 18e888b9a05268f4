#pragma once

#include "engine/core/Component.hpp"

// Base of every scene controller. On creation it becomes the scene's current controller
// (PlayManager::currentBase); on its first frame it applies the app's system settings. A controller
// that overrides Awake gives up the registration; one that overrides Start gives up the settings
// unless it calls CtrBase::Start().
class CtrBase : public dv::Component {
  public:
    void Awake() override;

  protected:
    void Start() override;
};
