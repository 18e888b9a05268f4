#pragma once

#include <optional>

// A run as the stage list starts one.
struct RunRequest {
    int stageNo = 1;
    // The stage button's boss mark (every sixth stage).
    bool isBoss = false;
    // The catalogue position of the character to play with; the record's choice when unset.
    std::optional<int> characterIndex;
};
