#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <optional>

namespace dv {

enum class SpriteDrawMode { Simple, Sliced };

// Draws one sprite at its transform (position, rotation, lossy scale), around the sprite's pivot.
class SpriteRenderer : public Renderer {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units before the transform's scale; unset means the sprite's own world size. Sliced sprites
    // keep their borders at the sprite's pixels-per-unit whatever the size.
    std::optional<Vec2> size;

    Vec2 drawSize() const;

    void Render(const WorldView& view) override;
};

}  // namespace dv
