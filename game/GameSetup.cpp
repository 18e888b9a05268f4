#include "game/GameSetup.hpp"

GameSetup SetUpGame(dv::Engine&, const Options&) {
    GameSetup setup;
    setup.firstScene = "Demo";
    return setup;
}
