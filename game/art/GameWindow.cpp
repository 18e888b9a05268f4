/*
 * Fills the window settings from the caller's size and headless flag plus the game's fixed title
 * and background colours.
 */
#include "game/art/GameWindow.hpp"

#include "game/art/Palette.hpp"

dv::RenderSettings GameRenderSettings(bool headless, int width, int height) {
    dv::RenderSettings settings;
    settings.headless = headless;
    settings.width = width;
    settings.height = height;
    settings.title = "Dragon Volley";
    settings.backgroundTop = palette::kDeep;
    settings.backgroundBottom = palette::kPanel;
    return settings;
}
