#pragma once

namespace dv {
class Engine;
class Scene;
}  // namespace dv

// Registers the eleven scenes of the game under their names (Data::scene_*).
void RegisterScenes(dv::Engine& engine);

// One builder per scene.
void BuildSplash(dv::Scene& scene);
void BuildTitle(dv::Scene& scene);
void BuildHome(dv::Scene& scene);
void BuildHomeTuto(dv::Scene& scene);
void BuildHomeTuto2(dv::Scene& scene);
void BuildPlay(dv::Scene& scene);
void BuildPlay8(dv::Scene& scene);
void BuildPlay10(dv::Scene& scene);
void BuildPlayTuto(dv::Scene& scene);
void BuildResult(dv::Scene& scene);
void BuildResultTuto(dv::Scene& scene);
