#pragma once

#include "game/play/player/TriggerType.hpp"

#include "engine/core/Component.hpp"

// Moves a field-edge trigger inward by one ball radius when the scene starts.
class SetTriggerPos : public dv::Component {
  public:
    TriggerType triggerType = TriggerType::Left;

    void Start() override;
};
