#pragma once

#include "engine/core/Math.hpp"
#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The groups RegisterGameArt is made of. Each registers its painters with the atlas and appends the
// names it registered.
namespace art {

using SpriteNameList = std::vector<std::string>;

void Add(SpriteNameList& names, std::string name, int width, int height,
         std::function<void(ArtCanvas&)> paint, float pixelsPerUnit = 100, dv::Vec2 pivot = {0.5f, 0.5f},
         std::array<float, 4> border = {0, 0, 0, 0});

// The rocket, designed nose up on 96 x 192; the play field and its icon share it.
void PaintRocket(ArtCanvas& canvas, const ArtFrame& frame);

void RegisterFieldArt(SpriteNameList& names);
void RegisterCharacterArt(SpriteNameList& names);
void RegisterEnemyArt(SpriteNameList& names);
void RegisterIconArt(SpriteNameList& names);
// The four eggs, as icons and large for the hatching overlay; RegisterIconArt calls it.
void RegisterEggArt(SpriteNameList& names);
void RegisterUiArt(SpriteNameList& names);
void RegisterBackgroundArt(SpriteNameList& names);

}  // namespace art
