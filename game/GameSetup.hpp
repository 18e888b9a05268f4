#pragma once

#include "engine/core/Engine.hpp"
#include "game/RunOptions.hpp"

#include <functional>
#include <string>

// What the game hands the app after registering its scenes.
struct GameSetup {
    std::string firstScene;
    // Asked after the last frame; a non-zero answer becomes the process exit code.
    std::function<int()> exitCode;
};

// Registers every scene and template of the game and applies the command line's run options.
GameSetup SetUpGame(dv::Engine& engine, const RunOptions& options);
