#pragma once

#include "engine/render/RenderSystem.hpp"

// The names of the player's data folder: the platform's per-user folder, and the fallback in the
// temporary folder.
inline constexpr const char* kGameFolderName = "DragonVolley";
inline constexpr const char* kGameTempFolderName = "dragon-volley";

// The game's window: its title, and its palette's deep-to-panel gradient behind every scene that does
// not paint its own backdrop.
dv::RenderSettings GameRenderSettings(bool headless, int width = 540, int height = 960);
