#pragma once

#include <cstdint>
#include <optional>

// What the game is asked to do at start-up: the part of the command line the game itself reads.
// The app fills it (its own options extend it with what only the app reads: frames, folders,
// screenshots, the ads stand-in's mode).
struct RunOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    // With autoplay: play this many runs of the whole game, from the splash on.
    std::optional<int> runs;
    std::optional<int> stage;
    bool boss = false;
    std::optional<int> character;
    std::optional<int> speed;  // 1, 2 or 4: the bot keeps its volleys at this speed
};
