#pragma once

#include "game/frame/CtrBase.hpp"

#include <string>

// Stands in for a play scene's controllers until the play field is built: it starts the run's
// counters at zero like a play scene does and finishes the run on a press.
class CtrPlayPlaceholder : public CtrBase {
  public:
    // Where finishing leads.
    std::string nextScene;

    // A play scene's controller does not register as the scene's controller.
    void Awake() override;
    void Click_Finish();
};
