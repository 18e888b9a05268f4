#pragma once

#include "game/RunOptions.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for: the game's run options and what only the app reads.
struct Options : RunOptions {
    std::optional<int> frames;  // stop after this many frames
    std::string dataDir;
    std::string scene;
    std::string screenshot;    // PNG written after the last frame
    std::string ads = "fill";  // fill | noload | noshow | failopen
    std::string record;        // the run's seed and aims are written here
    std::string replay;        // a recorded run to play back headless
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
