#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Font.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dv {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// How a string becomes pixels. Sizes are output pixels.
struct TextStyle {
    float fontSize = 32;
    Color color = Color::White();
    bool richText = true;
    float wrapWidth = 0;  // 0: lines break only at '\n'
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;  // multiple of the natural line height
    int outline = 0;        // pixels of outline around every glyph, drawn under the fill
    Color outlineColor = Color::Black();
    // <size=N> values are multiplied by this (the UI passes its canvas scale: tags are in canvas units).
    float tagScale = 1;

    bool operator==(const TextStyle&) const = default;
};

// One piece of a line drawn with one face, size, colour and style.
struct PlacedRun {
    FontFace face = FontFace::Primary;
    int pixelSize = 0;
    int ttfStyle = 0;  // TTF_STYLE_* mask
    Color color;
    std::string text;
    float x = 0;  // left edge from the layout's left, in pixels
    float y = 0;  // top of the font's box from the layout's top (baseline - ascent)
    float width = 0;
};

struct TextLine {
    float top = 0;
    float height = 0;    // the font box of the tallest run
    float baseline = 0;  // from the layout's top
    float width = 0;     // without trailing spaces
    float left = 0;      // where the line starts after alignment
};

// The whole string placed on lines. The box is the widest line by the lines' total height, without
// the outline (which adds `outline` pixels on every side when drawn).
struct TextLayout {
    std::vector<PlacedRun> runs;
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
    // Right edge of the last line's text (an input caret goes there).
    float endX = 0;
};

// Lays the string out with the style; works without a renderer. An empty string answers one empty line
// of the base size (so the caret of an empty input field has a height).
TextLayout LayoutText(std::string_view text, const TextStyle& style);

}  // namespace dv
