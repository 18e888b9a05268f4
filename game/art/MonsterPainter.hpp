#pragma once

#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtShape.hpp"

// The monsters above the field. Each is designed on a 224 x 224 square; the frame places and scales
// it (bosses are painted larger through the same painters' frame).
namespace art {

inline constexpr int kMonsterKinds = 12;
inline constexpr int kBossKinds = 4;

void PaintMonster(ArtCanvas& canvas, const ArtFrame& frame, int kind);
void PaintBoss(ArtCanvas& canvas, const ArtFrame& frame, int kind);

}  // namespace art
