#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/TextLayout.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

struct SDL_Texture;

namespace dv {

// A string drawn once into a texture with its layout. The texture is null when there is no renderer
// (logic tests) or after the renderer went away; the sizes stay right either way.
class RenderedText {
  public:
    RenderedText(TextLayout layout, int padding);
    ~RenderedText();
    RenderedText(const RenderedText&) = delete;
    RenderedText& operator=(const RenderedText&) = delete;

    SDL_Texture* texture() const { return texture_; }
    // Texture size: the layout's box plus the outline padding on every side.
    int width() const { return width_; }
    int height() const { return height_; }
    int padding() const { return padding_; }
    const TextLayout& layout() const { return layout_; }
    std::size_t bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }

  private:
    friend class TextRenderer;
    TextLayout layout_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0, padding_ = 0;
};

// A short number (digits, signs, separators; one line) ready to draw a character at a time from cached
// one-character textures. Numbers change on every hit and every frame of a count-up; drawn this way a
// new number rasterises (and allocates) nothing once its characters were seen.
struct GlyphLine {
    static constexpr std::size_t kMostGlyphs = 12;
    std::array<std::shared_ptr<const RenderedText>, kMostGlyphs> glyphs;
    std::array<float, kMostGlyphs> pens{};  // each character's left edge from the box's, in pixels
    // What the line was made for, so that a number drawn unchanged frame after frame is made once.
    std::array<char, kMostGlyphs> text{};
    TextStyle style;
    std::size_t count = 0;
    float width = 0, height = 0;  // the layout box, outline excluded
    int padding = 0;              // outline pixels around the box
};

// Turns strings into cached textures. The cache is keyed by everything that changes the pixels (text,
// size, colour, style, wrap width, alignment, outline) and drops the least recently used entries beyond
// its limits, so memory stays bounded however many different numbers the game shows.
// Alpha is not part of the key: it is applied when drawing, so fades reuse the texture.
class TextRenderer {
  public:
    static constexpr std::size_t kDefaultMaxEntries = 1024;
    static constexpr std::size_t kDefaultMaxBytes = std::size_t(48) << 20;

    // The cached texture for the string (made now on a miss). Never null.
    static std::shared_ptr<const RenderedText> Render(std::string_view text, const TextStyle& style);
    // Layout only; no texture, no cache entry.
    static TextLayout Measure(std::string_view text, const TextStyle& style) {
        return LayoutText(text, style);
    }

    // Draws with the top-left of the texture at `topLeft` (SDL pixels, outline padding included).
    // `angleDeg` turns clockwise on screen about `pivot` (normalised in the texture, origin top-left).
    static void Draw(const RenderedText& text, Vec2 topLeft, Color tint = Color::White(), float angleDeg = 0,
                     Vec2 pivot = {0.5f, 0.5f}, float scale = 1);

    // Fills `line` when the text can be drawn a character at a time (see GlyphLine); false otherwise.
    static bool PrepareGlyphLine(std::string_view text, const TextStyle& style, GlyphLine& line);
    // Draws it with the layout box's top-left at `boxTopLeft` (SDL pixels), scaled, unrotated.
    static void DrawGlyphLine(const GlyphLine& line, Vec2 boxTopLeft, float scale, Color tint);

    static void SetCacheLimits(std::size_t maxEntries, std::size_t maxBytes);
    static std::size_t cachedEntries();
    static std::size_t cachedBytes();
    // Destroys every text texture, cached or still held; call before the renderer goes away.
    static void ReleaseTextures();
    static void ClearCache();
};

}  // namespace dv
