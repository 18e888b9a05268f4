#pragma once

#include "Levels.hpp"
#include "Wave.hpp"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct ClipEntry {
    // The asset name: the file is `<name>.wav` and the game plays it by exactly this name.
    std::string name;
    Level level;
    std::function<Wave()> make;
};

// Every clip the game ships, effects first, then the music loops. This is the one list of names:
// the game's sound table and scene music must name only clips found here.
const std::vector<ClipEntry>& AllClips();

}  // namespace soundgen
