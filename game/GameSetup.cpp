#include "game/GameSetup.hpp"

#include "game/frame/Data.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/services/Localpush.hpp"

GameSetup SetUpGame(dv::Engine& engine, const Options&) {
    RegisterOverlayTemplates();
    RegisterScenes(engine);

    GameSetup setup;
    setup.firstScene = Data::scene_splash;
    setup.onApplicationFocus = [](bool hasFocus) {
        for (Localpush* push : dv::FindObjectsOfType<Localpush>()) push->OnApplicationFocus(hasFocus);
    };
    setup.onApplicationPause = [](bool pauseStatus) {
        for (Localpush* push : dv::FindObjectsOfType<Localpush>()) push->OnApplicationPause(pauseStatus);
    };
    setup.onApplicationQuit = [] {
        for (Localpush* push : dv::FindObjectsOfType<Localpush>()) push->OnApplicationQuit();
    };
    return setup;
}
