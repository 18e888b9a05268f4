#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Canvas32.hpp"
#include "engine/render/Sprite.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace dv {

// Every sprite of the game, painted by code into a few texture pages. Painters are registered by name
// (the engine's generic sprites are always there: "white", "circle", "ring", "particle_soft",
// "rounded_rect", "panel", "pill", "shadow_soft"; the round ones are one world unit across, the sliced
// ones use 100 pixels per unit); Build paints and packs them all and uploads the pages.
// A sprite registered after Build is painted onto an extra page the next time it is looked up.
class SpriteAtlas {
  public:
    // Draws every registered sprite into atlas pages on the given renderer (called once at start-up
    // by RenderSystem; also works on a software renderer in tests).
    static void Build(SDL_Renderer* renderer);
    // nullptr + one warning per unknown name. Before Build the sprite is answered with no texture
    // (sizes and borders are already right, so logic tests can read them).
    static const Sprite* Get(std::string_view name);
    // Register a sprite painter before Build (the game adds its characters, icons...):
    // the painter draws into a w x h RGBA canvas (premultiplied not required).
    // Registering a name again replaces its painter.
    static void Register(std::string name, int width, int height, std::function<void(Canvas32&)> paint,
                         float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f},
                         std::array<float, 4> border = {0, 0, 0, 0});
    static bool IsBuilt();
    static bool Has(std::string_view name);

    // Paints again everything on the last renderer (after many late registrations, to repack).
    static void Rebuild();
    // Lets go of the textures; called by RenderSystem before its renderer goes away. Sprites stay.
    static void Release();
    static int pageCount();

    // --- for the renderer ---
    // The painted pixels of an atlas sprite (ARGB8888, rect.w x rect.h), empty before it is painted.
    static std::span<const std::uint32_t> PixelsOf(const Sprite& sprite);
    // Bumped whenever a sprite's pixels may have changed (caches of derived images compare it).
    static std::uint64_t version();
};

}  // namespace dv
