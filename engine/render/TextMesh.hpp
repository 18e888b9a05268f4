#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextRenderer.hpp"

#include <string>

namespace dv {

// Text in the world (block numbers, floating damage numbers), drawn by the world pass in sortingOrder
// with the sprites. Sizes are world units; the text is rasterised at the camera's pixel size and the
// transform's scale and rotation stretch and turn that texture (a punch tween does not re-rasterise).
class TextMesh : public Renderer {
  public:
    std::string text;
    float fontSize = 0.4f;  // world units
    Color color = Color::White();
    bool richText = true;
    TextAlignment alignment = TextAlignment::Center;
    // Where the transform's position sits on the text box.
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    float wrapWidth = 0;  // world units; 0: no wrapping
    float lineSpacing = 1;
    bool outline = false;
    float outlineWidth = 0.04f;  // world units
    Color outlineColor = Color::Black();

    // The text box in world units (before the transform's scale) at the given camera pixel density.
    Vec2 Measure(float pixelsPerUnit) const;

    void Render(const WorldView& view) override;

  private:
    TextStyle styleAt(float pixelsPerUnit) const;
    void renderGlyphs(const WorldView& view, Vec2 origin, float drawScale);

    GlyphLine glyphs_;  // kept so that its slots are reused frame after frame
};

}  // namespace dv
