#pragma once

namespace dv {

// Registers the engine's generic sprites ("white", "circle", "ring", "particle_soft", "rounded_rect",
// "panel", "pill", "shadow_soft"). SpriteAtlas calls it before its first use.
void RegisterBuiltinSprites();

}  // namespace dv
