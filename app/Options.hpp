#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::string screenshot;  // PNG written after the last frame
    bool autoplay = false;
    // With --autoplay: play this many runs of the whole game, from the splash on.
    std::optional<int> runs;
    std::optional<int> stage;
    bool boss = false;
    std::optional<int> character;
    std::string ads = "fill";  // fill | noload | noshow | failopen
    std::optional<int> speed;  // 1, 2 or 4: the bot keeps its volleys at this speed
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
