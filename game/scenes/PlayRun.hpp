#pragma once

#include "engine/core/Component.hpp"
#include "game/stages/RunRequest.hpp"
#include "game/stages/SelectStage.hpp"

#include <optional>
#include <string>

// Writes the character choice into the player record and starts the stage through the stage list's
// SelectStage, with the game's stage table, behind the loading cover like a stage button does.
void StartRun(const RunRequest& request);

// Starts its request on its first frame: the opening of a run straight from the command line.
class RunStarter : public dv::Component {
  public:
    RunRequest request;

    void Start() override;
};
