#pragma once

#include "engine/core/Component.hpp"
#include "game/stages/SelectStage.hpp"

#include <optional>
#include <string>

// A run as the stage list starts one.
struct RunRequest {
    int stageNo = 1;
    // The stage button's boss mark (every sixth stage).
    bool isBoss = false;
    // The catalogue position of the character to play with; the record's choice when unset.
    std::optional<int> characterIndex;
};

// Writes the character choice into the player record and starts the stage through the stage list's
// SelectStage, with the game's stage table, behind the loading cover like a stage button does.
void StartRun(const RunRequest& request);

// Starts its request on its first frame: the opening of a run straight from the command line.
class RunStarter : public dv::Component {
  public:
    RunRequest request;

    void Start() override;
};
