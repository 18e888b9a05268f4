/*
 * Lays out a label, sizes it to its rect and draws it. Layout and rasterising work in pixels,
 * while results given to callers are divided back into canvas units. Draw first tries
 * drawGlyphLine and falls back to a texture of the whole text, which prepare renders and
 * textureOrigin places. Both routes take their style from styleAt and their size from
 * resolvedFontSize, so they agree with the preferred sizes.
 */
#include "engine/ui/Text.hpp"

#include "engine/render/Graphics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace dv {

namespace {

// Relies on TextAnchor being declared in rows of three: MiddleRight is 5, so its column 5 % 3 = 2
// gives 1 (right) and its row 5 / 3 = 1 gives 0.5 (middle).
float horizontalFactor(TextAnchor a) {
    return (static_cast<int>(a) % 3) * 0.5f;
}
float verticalFactor(TextAnchor a) {
    return (static_cast<int>(a) / 3) * 0.5f;
}  // 0 top, 1 bottom

TextAlignment horizontalOf(TextAnchor a) {
    static constexpr TextAlignment kByColumn[] = {TextAlignment::Left, TextAlignment::Center,
                                                  TextAlignment::Right};
    return kByColumn[static_cast<int>(a) % 3];
}

}  // namespace

float Text::canvasScale() const {
    Canvas* canvas = Canvas::RootOf(gameObject());
    return canvas ? canvas->scaleFactor() : 1;
}

TextStyle Text::styleAt(float pixelsPerUnit, float size) const {
    TextStyle s;
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    s.fontSize = size * pixelsPerUnit;
    s.color = (color() * stateTint()).withAlpha(1);  // alpha is applied when drawing
    s.richText = richText;
    // A width of 0 means no wrapping, so a wrapped label in a collapsed rect gets at least 1
    // pixel.
    s.wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1.0f, r.width * pixelsPerUnit) : 0;
    s.alignment = horizontalOf(alignment);
    s.lineSpacing = lineSpacing;
    // Rounded to whole pixels but at least 1, so a thin outline survives a small canvas: a width
    // of 4 at scale 0.1 would round to 0.
    s.outline = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit))) : 0;
    s.outlineColor = outlineColor;
    s.tagScale = pixelsPerUnit;
    return s;
}

float Text::resolvedFontSize() const {
    if (!bestFit || !rectTransform()) return fontSize;
    float ppu = canvasScale();
    Rect r = rectTransform()->rect();
    const FitInputs inputs{r.width,
                           r.height,
                           ppu,
                           bestFitMinSize,
                           bestFitMaxSize,
                           lineSpacing,
                           horizontalOverflow == HorizontalWrapMode::Wrap,
                           outline};
    // The search below lays the text out several times, so its result is reused while this key and
    // the text match. The cache is mutable because const measuring methods come through here.
    if (inputs == fitInputs_ && text_ == fitText_) return fitSize_;
    auto fits = [&](int size) {
        TextLayout l = LayoutText(text_, styleAt(ppu, float(size)));
        float pad = outline ? 2 * std::lround(outlineWidth * ppu) : 0;
        // Half a pixel of tolerance keeps a rounding difference from rejecting a size that fits.
        // The outline adds its width on both sides.
        bool tall = l.height + pad <= r.height * ppu + 0.5f;
        // Wrapped text is already laid out to the rect's width, so only its height is tested.
        bool wide = horizontalOverflow == HorizontalWrapMode::Wrap || l.width + pad <= r.width * ppu + 0.5f;
        return tall && wide;
    };
    int lo = static_cast<int>(std::ceil(std::max(1.0f, bestFitMinSize)));
    // Keeps the range non-empty when bestFitMaxSize is below bestFitMinSize.
    int hi = std::max(lo, static_cast<int>(std::floor(bestFitMaxSize)));
    // The largest size that fits; the smallest when none does.
    int best = lo;
    // A binary search, which takes for granted that sizes above a failing one fail too. From 10 to
    // 40 it tries 25 first, then 32 or 33 if that fits (26..40 gives 33), or 17 if it does not.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitInputs_ = inputs;
    fitText_ = text_;
    fitSize_ = float(best);
    return fitSize_;
}

float Text::preferredWidth() const {
    float ppu = canvasScale();
    TextStyle s = styleAt(ppu, resolvedFontSize());
    // Drops the wrapping to measure the natural width; the font size still comes from the fit to
    // the rect.
    s.wrapWidth = 0;
    TextLayout l = LayoutText(text_, s);
    return (l.width + 2 * s.outline) / ppu;
}

float Text::preferredHeight() const {
    float ppu = canvasScale();
    TextStyle s = styleAt(ppu, resolvedFontSize());
    TextLayout l = LayoutText(text_, s);
    return (l.height + 2 * s.outline) / ppu;
}

Text::Prepared Text::prepare(float pixelsPerUnit) const {
    Prepared p;
    p.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    p.rendered = TextRenderer::Render(text_, styleAt(p.pixelsPerUnit, resolvedFontSize()));
    p.visibleHeight = p.rendered->height();
    const auto& lines = p.rendered->layout().lines;
    // Counts the lines whose bottom stays within the rect. Three lines of 30 pixels in a height of
    // 70 leave two, as the third would end at 90. Counting starts at 1, so the first line stays
    // even when it is too tall.
    if (verticalOverflow == VerticalWrapMode::Truncate && lines.size() > 1 && rectTransform()) {
        float limit = rectTransform()->rect().height * p.pixelsPerUnit + 0.5f;
        std::size_t shown = 1;
        while (shown < lines.size() && lines[shown].top + lines[shown].height <= limit) ++shown;
        if (shown < lines.size()) {
            const TextLine& last = lines[shown - 1];
            // Cuts below the last shown line and keeps room for the padding at top and bottom.
            p.visibleHeight = static_cast<int>(std::ceil(last.top + last.height)) + 2 * p.rendered->padding();
        }
    }
    return p;
}

// Callers check rectTransform() first. The text itself is aligned, without its padding, so an
// outline does not shift the glyphs; the padding is then added outwards, left and up, as local y
// grows upwards.
Vec2 Text::textureOrigin(const Prepared& p) const {
    Rect r = rectTransform()->rect();
    float ppu = p.pixelsPerUnit;
    float pad = p.rendered->padding() / ppu;
    float w = p.rendered->layout().width / ppu;
    float h = (p.visibleHeight - 2 * p.rendered->padding()) / ppu;
    float x = r.x + (r.width - w) * horizontalFactor(alignment);
    float top = r.y + r.height - (r.height - h) * verticalFactor(alignment);
    return {x - pad, top + pad};
}

Vec2 Text::EndOfText(float* lineHeight) const {
    if (!rectTransform()) return {};
    Prepared p = prepare(canvasScale());
    const TextLayout& layout = p.rendered->layout();
    float ppu = p.pixelsPerUnit;
    Vec2 origin = textureOrigin(p);
    float pad = p.rendered->padding() / ppu;
    // With no lines, the caret goes to where text would start and lineHeight is left untouched.
    if (layout.lines.empty()) return {origin.x + pad, origin.y - pad};
    const TextLine& last = layout.lines.back();
    if (lineHeight) *lineHeight = last.height / ppu;
    // The layout measures downwards from the top of the text, hence the subtraction in local
    // space, where y grows upwards.
    return {origin.x + pad + layout.endX / ppu, origin.y - pad - (last.top + last.height / 2) / ppu};
}

void Text::Draw(const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    float alpha = drawColor(context.alpha).a;
    if (alpha <= 0) return;
    if (drawGlyphLine(context, alpha)) return;
    Prepared p = prepare(context.canvasScale);
    const RenderedText& rendered = *p.rendered;
    if (!rendered.texture()) return;
    Vec2 topLeft = localToPixels().apply(textureOrigin(p));
    const Affine2& world = transform().localToWorld();
    // Differs from 1 when the object is scaled beyond the canvas scale, so the finished texture is
    // stretched.
    float drawScale = pixelScale() / p.pixelsPerUnit;
    // Negated because the rotation is measured with y up, while pixels count downwards.
    float angle = -std::atan2(world.b, world.a) * kRad2Deg;
    if (std::fabs(angle) < 1e-3f && std::fabs(drawScale - 1) < 1e-4f) {
        // Whole pixels keep the glyphs exactly as rasterised.
        topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
        angle = 0;
        drawScale = 1;
    }
    Rect dst{topLeft.x, topLeft.y, rendered.width() * drawScale, p.visibleHeight * drawScale};
    // Copies just the visible rows, so truncated lines are left out. The colour is already in the
    // texture, which leaves white with the alpha here.
    Graphics::drawTexture(rendered.texture(), SDL_Rect{0, 0, rendered.width(), p.visibleHeight}, dst,
                          Color(1, 1, 1, alpha), angle, {0, 0});
}

// A number (a score counting up, a timer) drawn a character at a time, so that it rasterises nothing
// new however often it changes.
bool Text::drawGlyphLine(const UiDrawContext& context, float alpha) {
    const Affine2& world = transform().localToWorld();
    // Glyphs are placed upright along a level line, so a rotated or mirrored label is left to the
    // texture route in Draw.
    if (std::fabs(world.b) > 1e-3f * std::fabs(world.a) || world.a <= 0) return false;
    const float ppu = context.canvasScale > 0 ? context.canvasScale : 1;
    // Returning false before anything is drawn lets Draw render the same text as a texture
    // instead.
    if (!TextRenderer::PrepareGlyphLine(text_, styleAt(ppu, resolvedFontSize()), glyphs_)) return false;
    Rect r = rectTransform()->rect();
    float w = glyphs_.width / ppu, h = glyphs_.height / ppu;
    float x = r.x + (r.width - w) * horizontalFactor(alignment);
    float top = r.y + r.height - (r.height - h) * verticalFactor(alignment);
    Vec2 topLeft = localToPixels().apply({x, top});
    float drawScale = pixelScale() / ppu;
    // Snaps to whole pixels at natural scale, as Draw does, so a label does not shift when it
    // changes between the two routes.
    if (std::fabs(drawScale - 1) < 1e-4f) {
        topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
        drawScale = 1;
    }
    TextRenderer::DrawGlyphLine(glyphs_, topLeft, drawScale, Color(1, 1, 1, alpha));
    return true;
}

}  // namespace dv
