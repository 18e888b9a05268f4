#pragma once

#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <SDL_render.h>

#include <initializer_list>
#include <span>
#include <vector>

namespace dv {

enum class LineTextureMode {
    Stretch,  // a solid strip
    Dotted,   // round dots every `dotSpacing` world units (the aim guide)
};

// A polyline with width and colour varying along its length, triangulated as one strip.
class LineRenderer : public Renderer {
  public:
    bool useWorldSpace = true;  // false: points are in this object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colorGradient = Gradient::Constant(Color::White());
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float dotSpacing = 0.3f;            // world units between dot centres
    float dotOffset = 0;                // slides the dots along the line (animated guides)
    const Sprite* dotSprite = nullptr;  // null: the atlas "circle"

    void setWidth(float width) { startWidth = endWidth = width; }
    void setColors(Color start, Color end) { colorGradient = Gradient::Linear(start, end); }

    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // Copies into the line's own points (no allocation once they have the room).
    void SetPositions(std::span<const Vec3> positions);
    void SetPositions(std::initializer_list<Vec3> positions) {
        SetPositions(std::span<const Vec3>(positions.begin(), positions.size()));
    }

    float widthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }

    void Render(const WorldView& view) override;

  private:
    void renderStrip(const WorldView& view, float totalLength);
    void renderDots(const WorldView& view, float totalLength);
    Vec2 worldPoint(int index) const;

    std::vector<Vec3> points_;
    // Scratch kept between frames so drawing a line does not allocate.
    std::vector<Vec2> worldScratch_;
    std::vector<float> distanceScratch_;
    std::vector<SDL_Vertex> stripVertices_;
    std::vector<int> stripIndices_;
};

}  // namespace dv
