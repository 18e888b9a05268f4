/*
 * Ties each scene name to the function that builds that scene. The builders are handed to the
 * engine as functions, not called here, so a new scene needs a name, a builder and a line in this
 * list.
 */
#include "game/scenes/Scenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/frame/Data.hpp"

void RegisterScenes(dv::Engine& engine) {
    engine.registerScene(Data::scene_splash, BuildSplash);
    engine.registerScene(Data::scene_title, BuildTitle);
    engine.registerScene(Data::scene_home, BuildHome);
    engine.registerScene(Data::scene_home_Tuto, BuildHomeTuto);
    engine.registerScene(Data::scene_home_Tuto2, BuildHomeTuto2);
    engine.registerScene(Data::scene_play, BuildPlay);
    engine.registerScene(Data::scene_play8Line, BuildPlay8);
    engine.registerScene(Data::scene_play10Line, BuildPlay10);
    engine.registerScene(Data::scene_tutoPlay, BuildPlayTuto);
    engine.registerScene(Data::scene_result, BuildResult);
    engine.registerScene(Data::scene_tutoResult, BuildResultTuto);
}
