#include "game/GameSetup.hpp"

#include "game/frame/Data.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/scenes/Scenes.hpp"

GameSetup SetUpGame(dv::Engine& engine, const Options&) {
    RegisterOverlayTemplates();
    RegisterScenes(engine);

    GameSetup setup;
    setup.firstScene = Data::scene_splash;
    return setup;
}
