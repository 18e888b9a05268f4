#pragma once

#include "engine/core/Engine.hpp"

// "Demo": the engine's show scene — sprites, text, a button that bursts particles and plays a sound.
void RegisterDemoScene(dv::Engine& engine);
