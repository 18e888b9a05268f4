#include "engine/render/TextRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Graphics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace dv {

namespace {

struct CacheEntry {
    std::string key;
    std::shared_ptr<RenderedText> text;
};

struct TextCache {
    // At exit the renderer is long gone: entries go without touching their textures.
    ~TextCache() {
        exiting = true;
        index.clear();
        lru.clear();
    }
    bool exiting = false;
    std::list<CacheEntry> lru;  // most recently used first
    std::unordered_map<std::string, std::list<CacheEntry>::iterator> index;
    std::size_t bytes = 0;
    std::size_t maxEntries = TextRenderer::kDefaultMaxEntries;
    std::size_t maxBytes = TextRenderer::kDefaultMaxBytes;
    // Every RenderedText alive, cached or held elsewhere, so their textures can be let go together.
    std::unordered_set<RenderedText*> live;
    // The renderer the textures were made on.
    SDL_Renderer* renderer = nullptr;
};

TextCache& cache() {
    static TextCache c;
    return c;
}

void appendBytes(std::string& key, const void* p, std::size_t n) {
    key.append(static_cast<const char*>(p), n);
}

std::uint32_t packColor(Color c) {
    auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(math::Clamp01(v) * 255)); };
    return (q(c.r) << 24) | (q(c.g) << 16) | (q(c.b) << 8) | q(c.a);
}

// Written into one reused string, so a cache hit allocates nothing.
const std::string& keyOf(std::string_view text, const TextStyle& s) {
    static std::string key;
    key.clear();
    std::int32_t ints[] = {static_cast<std::int32_t>(std::lround(s.fontSize * 16)),
                           static_cast<std::int32_t>(packColor(s.color)),
                           s.richText ? 1 : 0,
                           static_cast<std::int32_t>(std::lround(s.wrapWidth * 4)),
                           static_cast<std::int32_t>(s.alignment),
                           static_cast<std::int32_t>(std::lround(s.lineSpacing * 1000)),
                           s.outline,
                           static_cast<std::int32_t>(packColor(s.outlineColor)),
                           static_cast<std::int32_t>(std::lround(s.tagScale * 10000))};
    appendBytes(key, ints, sizeof(ints));
    key.append(text);
    return key;
}

// Straight-alpha "source over" of an ARGB8888 surface onto another at (x, y).
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    SDL_Surface* converted = nullptr;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return;
        src = converted;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < src->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        auto* srow = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                            y * src->pitch);
        auto* drow =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            std::uint32_t s = srow[x];
            std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t d = drow[dx];
            std::uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            float fs = sa / 255.0f, fd = da / 255.0f * (1 - fs);
            float oa = fs + fd;
            auto ch = [&](int shift) {
                float v = (((s >> shift) & 0xff) * fs + ((d >> shift) & 0xff) * fd) / oa;
                return static_cast<std::uint32_t>(std::lround(std::min(v, 255.0f)));
            };
            std::uint32_t a = static_cast<std::uint32_t>(std::lround(oa * 255));
            drow[dx] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    if (converted) SDL_FreeSurface(converted);
}

SDL_Color toTtf(Color c) {
    auto q = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

void blitRuns(SDL_Surface* dst, const TextLayout& layout, int outline, Color outlineColor, int offset) {
    for (const PlacedRun& run : layout.runs) {
        if (run.text.empty()) continue;
        TTF_Font* font = Font::Get(run.face, run.pixelSize, outline, run.ttfStyle);
        if (!font) continue;
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, run.text.c_str(), toTtf(outline > 0 ? outlineColor : run.color));
        if (!glyphs) continue;
        compositeOver(dst, glyphs, static_cast<int>(std::lround(run.x)) + offset,
                      static_cast<int>(std::lround(run.y)) + offset);
        SDL_FreeSurface(glyphs);
    }
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, const RenderedText& text, const TextStyle& style) {
    if (text.width() <= 0 || text.height() <= 0 || text.layout().runs.empty()) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, text.width(), text.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    int pad = text.padding();
    // All outlines first so that a neighbouring run's outline never covers a fill.
    if (pad > 0) blitRuns(surface, text.layout(), pad, style.outlineColor, 0);
    blitRuns(surface, text.layout(), 0, style.outlineColor, pad);
    SDL_Texture* texture = nullptr;
    if (Graphics::textureAccessFor(renderer) == SDL_TEXTUREACCESS_STREAMING) {
        // The software renderer draws a scaled text from its pixels (see Graphics::textureAccessFor).
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    text.width(), text.height());
        if (texture) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    } else {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("A text texture couldn't be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void evict() {
    auto& c = cache();
    while (!c.lru.empty() && (c.lru.size() > c.maxEntries || c.bytes > c.maxBytes)) {
        auto& last = c.lru.back();
        c.bytes -= last.text->bytes();
        c.index.erase(last.key);
        c.lru.pop_back();
    }
}

// The renderer the textures were made on is still the one drawing. Once it was detached SDL has freed
// (or is about to free) its textures, so they must only be forgotten.
bool ownerAttached() {
    auto& c = cache();
    return !c.exiting && c.renderer != nullptr && Graphics::renderer() == c.renderer;
}

// The characters a number is drawn from, one texture each.
constexpr std::string_view kGlyphSet = "0123456789+-x.,%";

int glyphIndex(char c) {
    const std::size_t at = kGlyphSet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// How far the shaper moves the second character of a pair from where the first one's width would put
// it (it kerns some digit pairs by a few pixels). Learnt from each pair measured as a string, so that a
// number drawn a character at a time sits as the whole string would; all pairs of a font size at once,
// the first time the size is drawn, so that no later frame lays text out (and allocates) for a pair it
// has not met yet.
class PairKerning {
  public:
    float between(const TextStyle& style, int a, int b) {
        const int size = std::clamp(static_cast<int>(std::lround(style.fontSize)), Font::kMinPixelSize,
                                    Font::kMaxPixelSize);
        auto& table = tables_[static_cast<std::size_t>(size)];
        if (!table) table = learn(style);
        return (*table)[static_cast<std::size_t>(a) * kGlyphSet.size() + static_cast<std::size_t>(b)];
    }

  private:
    using Table = std::array<float, 16 * 16>;
    static_assert(kGlyphSet.size() == 16);

    static std::unique_ptr<Table> learn(const TextStyle& style) {
        std::array<float, 16> width{};
        for (std::size_t i = 0; i < kGlyphSet.size(); ++i) {
            width[i] = LayoutText(kGlyphSet.substr(i, 1), style).width;
        }
        auto table = std::make_unique<Table>();
        for (std::size_t a = 0; a < kGlyphSet.size(); ++a) {
            for (std::size_t b = 0; b < kGlyphSet.size(); ++b) {
                const char pair[2] = {kGlyphSet[a], kGlyphSet[b]};
                (*table)[a * kGlyphSet.size() + b] =
                    LayoutText(std::string_view(pair, 2), style).width - width[a] - width[b];
            }
        }
        return table;
    }

    std::array<std::unique_ptr<Table>, Font::kMaxPixelSize + 1> tables_;
};

PairKerning& pairKerning() {
    static PairKerning kerning;
    return kerning;
}

}  // namespace

RenderedText::RenderedText(TextLayout layout, int padding) : layout_(std::move(layout)), padding_(padding) {
    width_ = static_cast<int>(std::ceil(layout_.width)) + 2 * padding_;
    height_ = static_cast<int>(std::ceil(layout_.height)) + 2 * padding_;
    cache().live.insert(this);
}

RenderedText::~RenderedText() {
    if (texture_ && ownerAttached()) SDL_DestroyTexture(texture_);
    cache().live.erase(this);
}

std::shared_ptr<const RenderedText> TextRenderer::Render(std::string_view text, const TextStyle& style) {
    auto& c = cache();
    SDL_Renderer* renderer = Graphics::renderer();
    if (renderer != c.renderer) {
        // Made on a renderer that is gone (SDL freed them with it): drop the pointers only.
        for (RenderedText* t : c.live) t->texture_ = nullptr;
        c.renderer = renderer;
    }
    const std::string& key = keyOf(text, style);
    if (auto it = c.index.find(key); it != c.index.end()) {
        c.lru.splice(c.lru.begin(), c.lru, it->second);
        RenderedText& hit = *it->second->text;
        if (!hit.texture_ && renderer) hit.texture_ = makeTexture(renderer, hit, style);
        return it->second->text;
    }
    auto made = std::make_shared<RenderedText>(LayoutText(text, style), std::max(0, style.outline));
    if (renderer) made->texture_ = makeTexture(renderer, *made, style);
    c.lru.push_front({key, made});
    c.index.emplace(c.lru.front().key, c.lru.begin());
    c.bytes += made->bytes();
    evict();
    return made;
}

void TextRenderer::Draw(const RenderedText& text, Vec2 topLeft, Color tint, float angleDeg, Vec2 pivot,
                        float scale) {
    if (!text.texture() || tint.a <= 0) return;
    Rect dst{topLeft.x, topLeft.y, text.width() * scale, text.height() * scale};
    Graphics::drawTexture(text.texture(), SDL_Rect{0, 0, text.width(), text.height()}, dst, tint, angleDeg,
                          pivot);
}

bool TextRenderer::PrepareGlyphLine(std::string_view text, const TextStyle& style, GlyphLine& line) {
    if (line.count > 0 && line.count == text.size() && line.style == style &&
        std::equal(text.begin(), text.end(), line.text.begin())) {
        // Unless the renderer went away and took the textures with it.
        const bool drawable = std::all_of(line.glyphs.begin(), line.glyphs.begin() + line.count,
                                          [](const auto& glyph) { return glyph->texture() != nullptr; });
        if (drawable || !Graphics::renderer()) return true;
    }
    line.count = 0;
    if (text.empty() || text.size() > GlyphLine::kMostGlyphs || style.wrapWidth > 0) return false;
    std::array<int, GlyphLine::kMostGlyphs> glyph{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        glyph[i] = glyphIndex(text[i]);
        if (glyph[i] < 0) return false;
    }
    // Each character's texture carries its own outline. Drawn left to right, a character's outline
    // could cover its left neighbour's fill where the two come very close; digits and signs keep their
    // distance, so the line looks as the whole string would (a test compares them).
    line.padding = std::max(0, style.outline);
    line.height = 0;
    float pen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        line.glyphs[i] = Render(text.substr(i, 1), style);
        const float width = line.glyphs[i]->layout().width;
        if (i > 0) {
            pen += pairKerning().between(style, glyph[i - 1], glyph[i]);
        }
        line.pens[i] = pen;
        pen += width;
        line.height = std::max(line.height, line.glyphs[i]->layout().height);
    }
    line.width = pen;
    line.count = text.size();
    std::copy(text.begin(), text.end(), line.text.begin());
    line.style = style;
    return true;
}

void TextRenderer::DrawGlyphLine(const GlyphLine& line, Vec2 boxTopLeft, float scale, Color tint) {
    if (tint.a <= 0) return;
    const float pad = float(line.padding) * scale;
    for (std::size_t i = 0; i < line.count; ++i) {
        const RenderedText& glyph = *line.glyphs[i];
        if (!glyph.texture()) continue;
        // Whole pixels, as the whole string's glyphs are placed.
        const float x = boxTopLeft.x + std::round(line.pens[i] * scale) - pad;
        Graphics::drawTexture(glyph.texture(), SDL_Rect{0, 0, glyph.width(), glyph.height()},
                              Rect{x, boxTopLeft.y - pad, glyph.width() * scale, glyph.height() * scale},
                              tint);
    }
}

void TextRenderer::SetCacheLimits(std::size_t maxEntries, std::size_t maxBytes) {
    auto& c = cache();
    c.maxEntries = std::max<std::size_t>(1, maxEntries);
    c.maxBytes = maxBytes;
    evict();
}

std::size_t TextRenderer::cachedEntries() {
    return cache().lru.size();
}
std::size_t TextRenderer::cachedBytes() {
    return cache().bytes;
}

void TextRenderer::ReleaseTextures() {
    auto& c = cache();
    bool attached = ownerAttached();
    for (RenderedText* t : c.live) {
        if (t->texture_ && attached) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
    }
    ClearCache();
    c.renderer = nullptr;
}

void TextRenderer::ClearCache() {
    auto& c = cache();
    c.lru.clear();
    c.index.clear();
    c.bytes = 0;
}

}  // namespace dv
