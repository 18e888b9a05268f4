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
    // Asked once everything has shut down: a line for standard output, written as the app's last (the
    // result a script reads with `tail -1`); empty for none.
    std::function<std::string()> resultLine;
};

// The command line's requests that only the game's data can judge (a character id): what is wrong
// with them, or an empty text. Reads the character catalogue from the asset folder.
std::string CheckGameOptions(const RunOptions& options);

// Registers every scene and template of the game and applies the command line's run options.
GameSetup SetUpGame(dv::Engine& engine, const RunOptions& options);
