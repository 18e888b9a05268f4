#include "game/scenes/Scenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/frame/Data.hpp"

void RegisterScenes(dv::Engine& engine) {
    engine.RegisterScene(Data::scene_splash, BuildSplash);
    engine.RegisterScene(Data::scene_title, BuildTitle);
    engine.RegisterScene(Data::scene_home, BuildHome);
    engine.RegisterScene(Data::scene_home_Tuto, BuildHomeTuto);
    engine.RegisterScene(Data::scene_home_Tuto2, BuildHomeTuto2);
    engine.RegisterScene(Data::scene_play, BuildPlay);
    engine.RegisterScene(Data::scene_play8Line, BuildPlay8);
    engine.RegisterScene(Data::scene_play10Line, BuildPlay10);
    engine.RegisterScene(Data::scene_tutoPlay, BuildPlayTuto);
    engine.RegisterScene(Data::scene_result, BuildResult);
    engine.RegisterScene(Data::scene_tutoResult, BuildResultTuto);
}
