/*
 * Draws text placed in the world by laying it out at the camera's pixel density and applying the
 * transform's own scale and rotation to the finished textures. Upright text that can be assembled
 * from cached single characters takes the glyph path; the rest is drawn as one cached texture for
 * the whole string. Both paths align the box without its outline on the transform's position and
 * leave fading to the draw tint.
 */
#include "engine/render/TextMesh.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextRenderer.hpp"

#include <cmath>

namespace dv {

namespace {

float horizontalFactor(TextAlignment a) {
    return a == TextAlignment::Left ? 0 : a == TextAlignment::Center ? 0.5f : 1;
}

float verticalFactor(TextVerticalAlignment a) {
    return a == TextVerticalAlignment::Top ? 0 : a == TextVerticalAlignment::Middle ? 0.5f : 1;
}

}  // namespace

TextStyle TextMesh::styleAt(float pixelsPerUnit) const {
    TextStyle s;
    s.fontSize = fontSize * pixelsPerUnit;
    s.color = color.withAlpha(1);  // alpha is applied when drawing, so fades reuse the texture
    s.richText = richText;
    s.wrapWidth = wrapWidth > 0 ? wrapWidth * pixelsPerUnit : 0;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    // An enabled outline never rounds away: width 0.04 gives 4 pixels at 100 pixels per unit, and
    // at 10 the 0.4 is raised to 1.
    s.outline = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit))) : 0;
    s.outlineColor = outlineColor;
    s.tagScale = pixelsPerUnit;
    return s;
}

// Fonts are laid out at whole pixel sizes, so the result can vary slightly with the density.
Vec2 TextMesh::Measure(float pixelsPerUnit) const {
    if (pixelsPerUnit <= 0) return {};
    TextLayout layout = LayoutText(text, styleAt(pixelsPerUnit));
    return Vec2{layout.width, layout.height} / pixelsPerUnit;
}

void TextMesh::Render(const WorldView& view) {
    if (text.empty() || color.a <= 0 || view.pixelsPerUnit <= 0) return;
    const TextStyle style = styleAt(view.pixelsPerUnit);
    Affine2 toPixels = view.worldToPixels * transform().localToWorld();
    Vec2 axis = toPixels.applyVector({1, 0});
    // The transform's scale without the camera's: an axis 150 pixels long at 100 pixels per unit
    // gives 1.5.
    float drawScale = axis.length() / view.pixelsPerUnit;
    if (drawScale <= 1e-6f) return;
    // Glyph lines can't be turned or mirrored, so the axis must point right and be nearly level.
    // PrepareGlyphLine runs last because it fills glyphs_, and its refusal falls through to the
    // whole-string texture.
    if (std::fabs(axis.y) <= 1e-3f * std::fabs(axis.x) && axis.x > 0 &&
        TextRenderer::PrepareGlyphLine(text, style, glyphs_)) {
        renderGlyphs(view, toPixels.apply({0, 0}), drawScale);
        return;
    }
    auto rendered = TextRenderer::Render(text, style);
    if (!rendered->texture()) return;
    float w = float(rendered->width()), h = float(rendered->height());
    // The anchor point of the box (outline padding excluded) sits on the transform's position.
    int pad = rendered->padding();
    Vec2 anchor{pad + rendered->layout().width * horizontalFactor(alignment),
                pad + rendered->layout().height * verticalFactor(verticalAlignment)};
    Vec2 origin = toPixels.apply({0, 0});
    float angle = std::atan2(axis.y, axis.x) * kRad2Deg;
    Rect dst{origin.x - anchor.x * drawScale, origin.y - anchor.y * drawScale, w * drawScale, h * drawScale};
    float reach = std::max(dst.width, dst.height);
    if (!view.visible(origin.x - reach, origin.y - reach, origin.x + reach, origin.y + reach)) return;
    // At natural size and unrotated, whole-pixel positions keep linear filtering from blurring the
    // text.
    if (std::fabs(angle) < 1e-3f && std::fabs(drawScale - 1) < 1e-4f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        angle = 0;
    }
    // The pivot is a fraction of the padded texture; a texture exists only for a positive width
    // and height, so the divisions hold.
    Vec2 pivot{anchor.x / w, anchor.y / h};
    Graphics::drawTexture(rendered->texture(), SDL_Rect{0, 0, rendered->width(), rendered->height()}, dst,
                          Color(1, 1, 1, color.a), angle, pivot);
}

// Expects glyphs_ to have just been prepared for the current text and style.
void TextMesh::renderGlyphs(const WorldView& view, Vec2 origin, float drawScale) {
    const GlyphLine& line = glyphs_;
    float left = origin.x - line.width * horizontalFactor(alignment) * drawScale;
    float top = origin.y - line.height * verticalFactor(verticalAlignment) * drawScale;
    // The line's size excludes the outline, so the visibility test adds it; DrawGlyphLine
    // subtracts it again by itself, so left and top must stay unpadded.
    const float pad = float(line.padding) * drawScale;
    if (!view.visible(left - pad, top - pad, left + line.width * drawScale + pad,
                      top + line.height * drawScale + pad)) {
        return;
    }
    if (std::fabs(drawScale - 1) < 1e-4f) {
        left = std::round(left);
        top = std::round(top);
    }
    TextRenderer::DrawGlyphLine(line, {left, top}, drawScale, Color(1, 1, 1, color.a));
}

}  // namespace dv
