#pragma once

#include "engine/render/TextLayout.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>
#include <string>

namespace dv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label in a rect. Sizes are canvas units; the text is rasterised at the canvas's pixel size so it
// stays crisp at any window size (a scale tween stretches the texture instead of re-rasterising).
// Rich text (<size=N>, <color=#RRGGBB>) is on by default.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rect's height (the first line always shows).
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrinks the size (whole units, bestFitMaxSize down to bestFitMinSize) until the text fits the rect.
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    // A dark rim around every glyph, drawn under the text.
    bool outline = false;
    float outlineWidth = 4;
    Color outlineColor = Color::Black();

    // The size actually used (bestFit may shrink it).
    float resolvedFontSize() const;
    // Canvas units: one line as wide as the text wants; the height when wrapped at the rect's width.
    float preferredWidth() const;
    float preferredHeight() const;

    // Where the text ends (right of its last character, centre of the last line), local canvas units,
    // and that line's height: an input field puts its caret there.
    Vec2 EndOfText(float* lineHeight = nullptr) const;

    void Draw(const UiDrawContext& context) override;

  private:
    struct Prepared {
        std::shared_ptr<const RenderedText> rendered;
        float pixelsPerUnit = 1;
        int visibleHeight = 0;  // texture rows shown (Truncate)
    };
    TextStyle styleAt(float pixelsPerUnit, float size) const;
    float canvasScale() const;
    Prepared prepare(float pixelsPerUnit) const;
    // Top-left of the texture (outline padding included) in local canvas units.
    Vec2 textureOrigin(const Prepared& p) const;
    bool drawGlyphLine(const UiDrawContext& context, float alpha);

    std::string text_;
    // bestFit result, kept while the inputs stay the same.
    struct FitInputs {
        float width = -1, height = -1, pixelsPerUnit = 0, minSize = 0, maxSize = 0, lineSpacing = 0;
        bool wrap = false, outline = false;
        bool operator==(const FitInputs&) const = default;
    };
    mutable FitInputs fitInputs_;
    mutable std::string fitText_;
    mutable float fitSize_ = 0;
    GlyphLine glyphs_;  // kept so that its slots are reused frame after frame
};

}  // namespace dv
