#include "engine/render/Graphics.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/BakedSpriteCache.hpp"
#include "engine/render/PixelBlit.hpp"
#include "engine/render/ShelfPacker.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace dv {

namespace {

// A page for stretched pixels, filled in shelves and started over each frame.
struct ScratchPage {
    SDL_Texture* texture = nullptr;
    ShelfPacker shelves;
};

struct GraphicsState {
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    std::uint64_t generation = 0;
    bool software = false;
    // The batch: geometry that shares one texture (or none) waiting to go to SDL.
    SDL_Texture* texture = nullptr;
    float invTexW = 1, invTexH = 1;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clips;
    int drawCalls = 0;
    // Stretched draws on the software renderer (see drawStretched): the pages their pixels go to, and
    // the two surfaces they are stretched between, all reused frame after frame.
    std::array<ScratchPage, 4> scratch{};
    SDL_Surface* stretchFrom = nullptr;
    SDL_Surface* stretchTo = nullptr;
    int stretched = 0;
    // The surface the software renderer draws on, when the engine owns it (headless): 1:1 copies are
    // put on it directly (see drawDirect).
    SDL_Surface* target = nullptr;
    bool lastWasDirect = false;
    int direct = 0;
    // A backdrop of repeated rows written lazily (see fillRepeatedRows): its rows, and which of the
    // target's rows are still to be written.
    std::vector<std::uint32_t> fillRows;
    int fillPeriod = 0;
    std::vector<std::uint8_t> rowWritten;
    int rowsLeft = 0;
};

GraphicsState& state() {
    static GraphicsState s;
    return s;
}

std::uint8_t toByte(float v) {
    return std::uint8_t(math::Clamp01(v) * 255.0f + 0.5f);
}

// Switches the batch to `texture`, flushing what was drawn with another one.
bool useTexture(SDL_Texture* texture) {
    auto& s = state();
    if (!s.renderer) return false;
    if (texture == s.texture && !s.vertices.empty()) return true;
    if (!s.vertices.empty()) Graphics::flush();
    s.texture = texture;
    s.invTexW = s.invTexH = 1;
    if (texture) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
        s.invTexW = 1.0f / w;
        s.invTexH = 1.0f / h;
    }
    return true;
}

constexpr int kScratchSize = 1024;

// Grows a reused surface to hold at least w x h pixels.
bool holdSurface(SDL_Surface*& surface, int w, int h) {
    if (surface && surface->w >= w && surface->h >= h) return true;
    const int nw = std::max({w, surface ? surface->w : 0, 128});
    const int nh = std::max({h, surface ? surface->h : 0, 128});
    if (surface) SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
    return surface != nullptr;
}

// A place for w x h stretched pixels on the page. False when it is full: what was drawn from it must
// reach SDL before it starts over.
bool scratchCell(ScratchPage& page, int w, int h, SDL_Rect& cell) {
    return page.shelves.place(kScratchSize, w, h, cell);
}

void restartScratch() {
    for (ScratchPage& page : state().scratch) page.shelves.reset();
}

bool isScratch(SDL_Texture* texture) {
    for (const ScratchPage& page : state().scratch) {
        if (page.texture == texture) return true;
    }
    return false;
}

void dropScratch() {
    auto& s = state();
    for (ScratchPage& page : s.scratch) {
        if (page.texture && s.renderer) SDL_DestroyTexture(page.texture);
        page = ScratchPage{};
    }
    if (s.stretchFrom) SDL_FreeSurface(s.stretchFrom);
    if (s.stretchTo) SDL_FreeSurface(s.stretchTo);
    s.stretchFrom = s.stretchTo = nullptr;
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uvPixels) {
    auto& s = state();
    return SDL_Vertex{{p.x, p.y}, c, {uvPixels.x * s.invTexW, uvPixels.y * s.invTexH}};
}

void pushQuadIndices(int base) {
    auto& idx = state().indices;
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

SDL_Rect toSdlRect(Rect r) {
    int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
    int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void applyClip() {
    auto& s = state();
    if (!s.renderer) return;
    if (s.clips.empty()) {
        SDL_RenderSetClipRect(s.renderer, nullptr);
    } else if (s.clips.back().w <= 0 || s.clips.back().h <= 0) {
        // SDL reads an empty clip rect as "no clip"; a one-pixel rect off screen hides everything.
        SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(s.renderer, &none);
    } else {
        SDL_RenderSetClipRect(s.renderer, &s.clips.back());
    }
}

bool insideClip(const SDL_Rect& r) {
    auto& s = state();
    if (s.clips.empty()) return true;
    const SDL_Rect& c = s.clips.back();
    return c.w > 0 && c.h > 0 && r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h;
}

// The blit SDL's software renderer turns an axis-aligned, unflipped quad into: the batch goes out with
// whole-pixel corners, and the source rect is the texture coordinates times the texture's size, cut to
// whole pixels. False for any other quad, or one whose source reaches outside the texture.
bool asBlit(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvPixels, int tw, int th,
            SDL_Rect& src, SDL_Rect& dst) {
    const float x0 = std::round(corners[0].x), y0 = std::round(corners[0].y);
    const float x1 = std::round(corners[2].x), y1 = std::round(corners[2].y);
    if (std::round(corners[1].x) != x1 || std::round(corners[3].x) != x0 || std::round(corners[1].y) != y0 ||
        std::round(corners[3].y) != y1 || x1 <= x0 || y1 <= y0) {
        return false;
    }
    if (uvPixels[0].y != uvPixels[1].y || uvPixels[3].y != uvPixels[2].y || uvPixels[0].x != uvPixels[3].x ||
        uvPixels[1].x != uvPixels[2].x || uvPixels[1].x <= uvPixels[0].x || uvPixels[3].y <= uvPixels[0].y) {
        return false;
    }
    const float invW = 1.0f / tw, invH = 1.0f / th;
    const int sx0 = int(uvPixels[0].x * invW * float(tw)), sx1 = int(uvPixels[1].x * invW * float(tw));
    const int sy0 = int(uvPixels[0].y * invH * float(th)), sy1 = int(uvPixels[3].y * invH * float(th));
    src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    dst = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return src.w > 0 && src.h > 0 && src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th;
}

bool drawDirect(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvPixels,
                SDL_Color color);

// SDL blends an unmodulated copy with its x86 blitter's arithmetic (blendRows) on x86 only; other CPUs
// round differently, so there it keeps those draws. Its modulated blend and its copies are plain C,
// the same everywhere.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool kSameBlendAsSdl = true;
#else
constexpr bool kSameBlendAsSdl = false;
#endif

// On the software renderer, a quad that SDL turns into a scaled blit of a blended texture is stretched
// through two temporary surfaces that SDL allocates and frees for every such draw (hundreds a frame with
// sparks, bursts and floating numbers). Here the same stretch (SDL's own, between the same pixels) goes
// through surfaces kept for the purpose, onto a scratch page that is then drawn 1:1 with the quad's
// colour: SDL blends and tints it exactly as it would have, and nothing is allocated. Only for what is
// provably the same: axis-aligned, unflipped, linear-filtered streaming textures (their pixels can be
// read), and inside any clip (SDL crops a clipped stretch in its own way).
// True when the quad was handled (drawn, or wholly off screen).
bool drawStretched(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                   const std::array<Vec2, 4>& uvPixels, SDL_Color color) {
    auto& s = state();
    if (!s.software || !texture || isScratch(texture)) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND || SDL_GetTextureScaleMode(texture, &scale) != 0 ||
        scale != SDL_ScaleModeLinear) {
        return false;
    }
    SDL_Rect src, dst;
    if (!asBlit(corners, uvPixels, tw, th, src, dst)) return false;
    if (src.w == dst.w && src.h == dst.h) return false;  // a plain blit: SDL needs nothing extra for it
    if (dst.x >= s.width || dst.y >= s.height || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return true;
    if (dst.w > kScratchSize || dst.h > kScratchSize || !insideClip(dst)) return false;

    // A page per kind of modulation (none, colour, alpha, both): SDL prepares a texture's blitter again
    // (and allocates) whenever that kind changes between two of its draws, only its amounts may vary.
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
    ScratchPage& page = s.scratch[std::size_t(tinted ? 1 : 0) + (color.a != 255 ? 2 : 0)];
    if (!page.texture) {
        page.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kScratchSize, kScratchSize);
        if (!page.texture) return false;
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        page.shelves.reset();
    }
    if (!holdSurface(s.stretchFrom, src.w, src.h) || !holdSurface(s.stretchTo, dst.w, dst.h)) return false;
    SDL_Rect cell;
    if (!scratchCell(page, dst.w, dst.h, cell)) {
        Graphics::flush();
        page.shelves.reset();
        if (!scratchCell(page, dst.w, dst.h, cell)) return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &src, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < src.h; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(s.stretchFrom->pixels) + std::size_t(y) * s.stretchFrom->pitch,
                    static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * pitch,
                    std::size_t(src.w) * 4);
    }
    SDL_UnlockTexture(texture);
    SDL_Rect from{0, 0, src.w, src.h}, to{0, 0, dst.w, dst.h};
    if (SDL_SoftStretchLinear(s.stretchFrom, &from, s.stretchTo, &to) != 0) return false;
    if (SDL_UpdateTexture(page.texture, &cell, s.stretchTo->pixels, s.stretchTo->pitch) != 0) return false;
    if (!useTexture(page.texture)) return false;
    const float l = float(cell.x), t = float(cell.y), r = float(cell.x + cell.w), b = float(cell.y + cell.h);
    const float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
    const Vec2 at[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    if (drawDirect(page.texture, {at[0], at[1], at[2], at[3]}, {uv[0], uv[1], uv[2], uv[3]}, color)) {
        ++s.stretched;
        return true;
    }
    int base = int(s.vertices.size());
    for (int i = 0; i < 4; ++i) s.vertices.push_back(vertex(at[i], color, uv[i]));
    pushQuadIndices(base);
    ++s.stretched;
    return true;
}

// Writes the backdrop rows in [y0, y1) that nothing has drawn on yet.
void writeRows(int y0, int y1) {
    auto& s = state();
    if (s.rowsLeft == 0) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, int(s.rowWritten.size()));
    for (int y = y0; y < y1; ++y) {
        if (s.rowWritten[std::size_t(y)]) continue;
        repeatRow(s.fillRows.data() + std::ptrdiff_t(y) * s.fillPeriod, s.fillPeriod,
                  reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.target->pixels) +
                                                   std::ptrdiff_t(y) * s.target->pitch),
                  s.target->w);
        s.rowWritten[std::size_t(y)] = 1;
        --s.rowsLeft;
    }
}

bool isWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// Whether a texture's pixels can be read and SDL would copy it 1:1 blended, or (opaque) as it is. Asked
// at every draw: a texture made mid-frame may sit where a destroyed one was. The texture's own colour
// and alpha modulation do not count: SDL sets them from the vertex colour for every quad it draws.
bool readable(SDL_Texture* texture, int& w, int& h, bool& opaque) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE)) {
        return false;
    }
    opaque = blend == SDL_BLENDMODE_NONE;
    return true;
}

// On the software renderer drawing on a surface of the engine's own, a quad that SDL would blit 1:1
// (most of a play frame: baked copies, atlas sprites, glyphs, the scratch page's stretched pixels) is
// copied here straight onto that surface, with SDL's own arithmetic (PixelBlit) but without the
// per-draw set-up, flush and blitter selection SDL goes through for each. Only what is provably the
// same: ARGB8888 streaming textures (their pixels can be read), blended (plain, tinted or faded) or
// opaque and untinted, an ARGB8888 target. True when the quad was handled (drawn, or clipped away
// wholly).
bool drawDirect(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvPixels,
                SDL_Color color) {
    auto& s = state();
    if (!s.software || !s.target || !texture) return false;
    int tw = 0, th = 0;
    bool opaque = false;
    if (!readable(texture, tw, th, opaque)) return false;
    const bool white = isWhite(color);
    if (opaque && !white) return false;  // SDL's modulated copy, left to it
    if (white && !opaque && !kSameBlendAsSdl) return false;
    SDL_Rect src, dst;
    if (!asBlit(corners, uvPixels, tw, th, src, dst) || src.w != dst.w || src.h != dst.h) {
        return false;
    }
    // SDL crops the blit to the clip rect (an empty clip shows nothing) and the surface.
    SDL_Rect bounds{0, 0, s.target->w, s.target->h};
    if (!s.clips.empty()) {
        const SDL_Rect& c = s.clips.back();
        if (c.w <= 0 || c.h <= 0 || !SDL_IntersectRect(&c, &bounds, &bounds)) return true;
    }
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &bounds, &shown)) return true;
    src.x += shown.x - dst.x;
    src.y += shown.y - dst.y;
    // What was drawn before must be on the surface first.
    if (!s.vertices.empty()) Graphics::flush();
    if (SDL_RenderFlush(s.renderer) != 0) return false;
    writeRows(shown.y, shown.y + shown.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &src, &pixels, &pitch) != 0) return false;
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.target->pixels) +
                                                std::ptrdiff_t(shown.y) * s.target->pitch) +
               shown.x;
    const auto* from = static_cast<const std::uint32_t*>(pixels);
    if (opaque) {
        copyRows(from, pitch / 4, to, s.target->pitch / 4, shown.w, shown.h);
    } else if (!white) {
        blendRowsModulated(from, pitch / 4, to, s.target->pitch / 4, shown.w, shown.h, color.r, color.g,
                           color.b, color.a);
    } else {
        blendRows(from, pitch / 4, to, s.target->pitch / 4, shown.w, shown.h);
    }
    SDL_UnlockTexture(texture);
    if (!s.lastWasDirect) ++s.drawCalls;
    s.lastWasDirect = true;
    ++s.direct;
    return true;
}

// On the software renderer, draws an axis-aligned sprite from a copy baked at its exact pixel size.
// False when the quad is rotated or mirrored, or no copy can be made this frame.
bool drawBaked(BakedSpriteCache::Request request, float left, float top, float right, float bottom) {
    int x0 = int(std::lround(left)), y0 = int(std::lround(top));
    int x1 = int(std::lround(right)), y1 = int(std::lround(bottom));
    request.width = x1 - x0;
    request.height = y1 - y0;
    if (request.width <= 0 || request.height <= 0) return false;
    const Sprite& sp = *request.sprite;
    // Already a plain 1:1 blit: nothing to gain.
    if (request.width == sp.rect.w && request.height == sp.rect.h && isWhite(request.tint) &&
        !request.flipX && !request.flipY) {
        return false;
    }
    SDL_Texture* texture = nullptr;
    SDL_Rect rc{};
    if (!BakedSpriteCache::lookup(request, texture, rc)) return false;
    float l = float(rc.x), t = float(rc.y), r = float(rc.x + rc.w), b = float(rc.y + rc.h);
    float fx0 = float(x0), fy0 = float(y0), fx1 = float(x1), fy1 = float(y1);
    Graphics::pushQuad(texture, {Vec2{fx0, fy0}, Vec2{fx1, fy0}, Vec2{fx1, fy1}, Vec2{fx0, fy1}},
                       {Vec2{l, t}, Vec2{r, t}, Vec2{r, b}, Vec2{l, b}}, SDL_Color{255, 255, 255, 255});
    return true;
}

bool sameish(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

}  // namespace

SDL_Renderer* Graphics::renderer() {
    return state().renderer;
}
int Graphics::width() {
    return state().width;
}
int Graphics::height() {
    return state().height;
}
std::uint64_t Graphics::generation() {
    return state().generation;
}
int Graphics::drawCallsThisFrame() {
    return state().drawCalls;
}
int Graphics::stretchedThisFrame() {
    return state().stretched;
}
int Graphics::directThisFrame() {
    return state().direct;
}

int Graphics::textureAccessFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const bool software =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Color Graphics::toSdl(Color c) {
    return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void Graphics::attach(SDL_Renderer* renderer, int width, int height, SDL_Surface* target) {
    auto& s = state();
    s.renderer = renderer;
    s.target = target && target->format->format == SDL_PIXELFORMAT_ARGB8888 ? target : nullptr;
    s.rowsLeft = 0;
    s.lastWasDirect = false;
    s.width = width;
    s.height = height;
    s.texture = nullptr;
    s.vertices.clear();
    s.indices.clear();
    s.clips.clear();
    // Scratch pages made on an earlier renderer went with it.
    s.scratch = {};
    ++s.generation;
    SDL_RendererInfo info{};
    s.software =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Graphics::detach() {
    auto& s = state();
    BakedSpriteCache::clear();
    dropScratch();
    s.vertices.clear();
    s.indices.clear();
    s.clips.clear();
    s.texture = nullptr;
    s.renderer = nullptr;
    s.target = nullptr;
    s.rowsLeft = 0;
    s.width = s.height = 0;
}

void Graphics::setOutputSize(int width, int height) {
    state().width = width;
    state().height = height;
}

void Graphics::beginFrame() {
    auto& s = state();
    s.drawCalls = 0;
    s.stretched = 0;
    s.direct = 0;
    s.rowsLeft = 0;  // the new frame covers the surface again
    s.lastWasDirect = false;
    restartScratch();  // last frame's stretched draws have all reached SDL
    BakedSpriteCache::beginFrame();
    s.vertices.clear();
    s.indices.clear();
    s.texture = nullptr;
    if (!s.clips.empty()) {
        Log::Warning("Graphics clip stack was left unbalanced last frame");
        s.clips.clear();
    }
    applyClip();
}

void Graphics::finish() {
    flush();
    writeRows(0, state().rowsLeft > 0 ? int(state().rowWritten.size()) : 0);
}

void Graphics::flush() {
    auto& s = state();
    if (s.vertices.empty()) return;
    if (s.renderer) {
        // SDL's software renderer turns axis-aligned quads into blits and truncates their position and
        // size separately, which opens one-pixel seams between neighbouring quads (9-slices, tiles).
        // Whole-pixel corners make the blits meet exactly.
        if (s.software) {
            float top = s.vertices[0].position.y, bottom = top;
            for (auto& v : s.vertices) {
                v.position.x = std::round(v.position.x);
                v.position.y = std::round(v.position.y);
                top = std::min(top, v.position.y);
                bottom = std::max(bottom, v.position.y);
            }
            // The backdrop goes under these first, a row to spare on either side.
            if (s.rowsLeft > 0) writeRows(int(top) - 1, int(bottom) + 2);
        }
        SDL_RenderGeometry(s.renderer, s.texture, s.vertices.data(), int(s.vertices.size()), s.indices.data(),
                           int(s.indices.size()));
        ++s.drawCalls;
        s.lastWasDirect = false;
    }
    s.vertices.clear();
    s.indices.clear();
}

void Graphics::pushQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                        const std::array<Vec2, 4>& uvPixels, SDL_Color color) {
    if (drawDirect(texture, corners, uvPixels, color)) return;
    if (drawStretched(texture, corners, uvPixels, color)) return;
    if (!useTexture(texture)) return;
    auto& s = state();
    int base = int(s.vertices.size());
    for (int i = 0; i < 4; ++i) s.vertices.push_back(vertex(corners[i], color, uvPixels[i]));
    pushQuadIndices(base);
}

void Graphics::drawSprite(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color tint, bool flipX,
                          bool flipY) {
    if (!sprite.texture) return;
    SDL_Color color = toSdl(tint);
    const auto& [tl, tr, br, bl] = corners;
    if (state().software && sameish(tl.y, tr.y) && sameish(bl.y, br.y) && sameish(tl.x, bl.x) &&
        sameish(tr.x, br.x) && tr.x > tl.x && bl.y > tl.y) {
        BakedSpriteCache::Request request;
        request.sprite = &sprite;
        request.tint = color;
        request.flipX = flipX;
        request.flipY = flipY;
        if (drawBaked(request, tl.x, tl.y, br.x, br.y)) return;
    }
    float l = float(sprite.rect.x), t = float(sprite.rect.y);
    float r = l + sprite.rect.w, b = t + sprite.rect.h;
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(t, b);
    pushQuad(sprite.texture, corners, {Vec2{l, t}, Vec2{r, t}, Vec2{r, b}, Vec2{l, b}}, color);
}

void Graphics::drawSlicedMapped(const Sprite& sprite, const Affine2& toPixels, Rect local, Color tint,
                                float borderScale) {
    if (!sprite.texture) return;
    const Affine2& m = toPixels;
    // Axis-aligned with y flipped (local y up, pixels down) and the same scale on both axes.
    if (state().software && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d < 0 &&
        std::fabs(m.a + m.d) < 1e-3f * m.a) {
        BakedSpriteCache::Request request;
        request.sprite = &sprite;
        request.tint = toSdl(tint);
        request.sliced = true;
        request.borderPixels = borderScale * m.a;
        Vec2 topLeft = m.apply({local.x, local.y + local.height});
        Vec2 bottomRight = m.apply({local.x + local.width, local.y});
        if (drawBaked(request, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)) return;
    }
    if (!useTexture(sprite.texture)) return;
    float bl = sprite.borderLeft * borderScale, br = sprite.borderRight * borderScale;
    float bb = sprite.borderBottom * borderScale, bt = sprite.borderTop * borderScale;
    // Too small for its borders: shrink them in proportion, like the engines we follow.
    if (bl + br > local.width && bl + br > 0) {
        float k = local.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > local.height && bb + bt > 0) {
        float k = local.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {local.x, local.x + bl, local.x + local.width - br, local.x + local.width};
    const float ys[4] = {local.y, local.y + bb, local.y + local.height - bt, local.y + local.height};
    const SDL_Rect& rc = sprite.rect;
    const float us[4] = {float(rc.x), rc.x + sprite.borderLeft, rc.x + rc.w - sprite.borderRight,
                         float(rc.x + rc.w)};
    // Texture rows run down while local y runs up.
    const float vs[4] = {float(rc.y + rc.h), rc.y + rc.h - sprite.borderBottom, rc.y + sprite.borderTop,
                         float(rc.y)};
    auto& s = state();
    SDL_Color color = toSdl(tint);
    if (s.software && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f) {
        // Cell by cell, so that the stretched ones can go the software renderer's cheap way.
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                pushQuad(sprite.texture,
                         {m.apply({xs[i], ys[j + 1]}), m.apply({xs[i + 1], ys[j + 1]}),
                          m.apply({xs[i + 1], ys[j]}), m.apply({xs[i], ys[j]})},
                         {Vec2{us[i], vs[j + 1]}, Vec2{us[i + 1], vs[j + 1]}, Vec2{us[i + 1], vs[j]},
                          Vec2{us[i], vs[j]}},
                         color);
            }
        }
        return;
    }
    int base = int(s.vertices.size());
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            s.vertices.push_back(vertex(toPixels.apply({xs[i], ys[j]}), color, {us[i], vs[j]}));
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            int v00 = base + j * 4 + i;  // bottom-left of the cell
            int v10 = v00 + 1, v01 = v00 + 4, v11 = v00 + 5;
            s.indices.insert(s.indices.end(), {v01, v11, v10, v01, v10, v00});
        }
    }
}

void Graphics::drawSpriteSliced(const Sprite& sprite, Rect dst, Color tint, float borderScale) {
    if (!sprite.sliced()) {
        drawSprite(sprite,
                   {Vec2{dst.x, dst.y}, Vec2{dst.x + dst.width, dst.y},
                    Vec2{dst.x + dst.width, dst.y + dst.height}, Vec2{dst.x, dst.y + dst.height}},
                   tint);
        return;
    }
    // Local space with y up whose origin is the rect's bottom-left.
    Affine2 toPixels{1, 0, 0, -1, dst.x, dst.y + dst.height};
    drawSlicedMapped(sprite, toPixels, {0, 0, dst.width, dst.height}, tint, borderScale);
}

void Graphics::drawSpriteFilled(const Sprite& sprite, Rect dst, Color tint, float fill, bool radial) {
    fill = math::Clamp01(fill);
    if (fill <= 0 || !sprite.texture) return;
    const SDL_Rect& rc = sprite.rect;
    if (!radial) {
        float w = dst.width * fill, u = rc.w * fill;
        pushQuad(sprite.texture,
                 {Vec2{dst.x, dst.y}, Vec2{dst.x + w, dst.y}, Vec2{dst.x + w, dst.y + dst.height},
                  Vec2{dst.x, dst.y + dst.height}},
                 {Vec2{float(rc.x), float(rc.y)}, Vec2{rc.x + u, float(rc.y)},
                  Vec2{rc.x + u, float(rc.y + rc.h)}, Vec2{float(rc.x), float(rc.y + rc.h)}},
                 toSdl(tint));
        return;
    }
    if (!useTexture(sprite.texture)) return;
    // A fan from the centre: the top middle, each corner the sweep passes, then the sweep's end, all on
    // the rect's edge in normalised coordinates (clockwise on screen, y down).
    auto edgePoint = [](float degrees) {
        float a = degrees * kDeg2Rad;
        float dx = std::sin(a), dy = -std::cos(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{0.5f + dx * k, 0.5f + dy * k};
    };
    Vec2 points[7];
    int n = 0;
    float end = fill * 360.0f;
    points[n++] = edgePoint(0);
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < end) points[n++] = edgePoint(corner);
    }
    points[n++] = edgePoint(end);
    auto& s = state();
    SDL_Color color = toSdl(tint);
    auto emit = [&](Vec2 q) {
        s.vertices.push_back(vertex({dst.x + q.x * dst.width, dst.y + q.y * dst.height}, color,
                                    {rc.x + q.x * rc.w, rc.y + q.y * rc.h}));
    };
    int base = int(s.vertices.size());
    emit({0.5f, 0.5f});
    for (int i = 0; i < n; ++i) emit(points[i]);
    for (int i = 0; i + 1 < n; ++i) s.indices.insert(s.indices.end(), {base, base + 1 + i, base + 2 + i});
}

void Graphics::drawTexture(SDL_Texture* texture, SDL_Rect src, Rect dst, Color tint, float angleDeg,
                           Vec2 pivot) {
    if (!texture) return;
    if (src.w <= 0 || src.h <= 0) {
        src.x = src.y = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h) != 0) return;
    }
    std::array<Vec2, 4> corners = {Vec2{dst.x, dst.y}, Vec2{dst.x + dst.width, dst.y},
                                   Vec2{dst.x + dst.width, dst.y + dst.height},
                                   Vec2{dst.x, dst.y + dst.height}};
    if (angleDeg != 0) {
        Vec2 p{dst.x + pivot.x * dst.width, dst.y + pivot.y * dst.height};
        float c = std::cos(angleDeg * kDeg2Rad), sn = std::sin(angleDeg * kDeg2Rad);
        for (auto& q : corners) {
            Vec2 d = q - p;
            q = {p.x + c * d.x - sn * d.y, p.y + sn * d.x + c * d.y};
        }
    }
    float l = float(src.x), t = float(src.y), r = float(src.x + src.w), b = float(src.y + src.h);
    pushQuad(texture, corners, {Vec2{l, t}, Vec2{r, t}, Vec2{r, b}, Vec2{l, b}}, toSdl(tint));
}

bool Graphics::fillRepeatedRows(const std::uint32_t* rows, int period, int rowCount) {
    auto& s = state();
    if (!s.software || !s.target || !rows || period <= 0 || !s.clips.empty()) return false;
    if (!s.vertices.empty()) flush();
    if (SDL_RenderFlush(s.renderer) != 0) return false;
    writeRows(0, s.target->h);  // an earlier one goes underneath
    // Each row is written when something first draws on it, or at finish(): a row drawn on at once
    // is still in the cache when the draw reads it back, and the frame's rows pass through the cache
    // once, not twice.
    const int height = std::min(rowCount, s.target->h);
    s.fillRows.assign(rows, rows + std::ptrdiff_t(height) * period);
    s.fillPeriod = period;
    s.rowWritten.assign(std::size_t(height), 0);
    s.rowsLeft = height;
    if (!s.lastWasDirect) ++s.drawCalls;
    s.lastWasDirect = true;
    ++s.direct;
    return true;
}

void Graphics::fillRect(Rect dst, Color color) {
    if (!useTexture(nullptr)) return;
    SDL_Color c = toSdl(color);
    auto& s = state();
    int base = int(s.vertices.size());
    s.vertices.push_back({{dst.x, dst.y}, c, {0, 0}});
    s.vertices.push_back({{dst.x + dst.width, dst.y}, c, {0, 0}});
    s.vertices.push_back({{dst.x + dst.width, dst.y + dst.height}, c, {0, 0}});
    s.vertices.push_back({{dst.x, dst.y + dst.height}, c, {0, 0}});
    pushQuadIndices(base);
}

void Graphics::drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                            int indexCount) {
    if (!vertices || count <= 0 || !useTexture(texture)) return;
    auto& s = state();
    int base = int(s.vertices.size());
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= count) {
                Log::Warning("Graphics::drawGeometry: index out of range, geometry skipped");
                s.vertices.resize(std::size_t(base));
                return;
            }
        }
        for (int i = 0; i < indexCount; ++i) s.indices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < count; ++i) s.indices.push_back(base + i);
    }
}

void Graphics::pushClip(Rect r) {
    auto& s = state();
    flush();
    SDL_Rect next = toSdlRect(r);
    SDL_Rect current = s.clips.empty() ? SDL_Rect{0, 0, s.width, s.height} : s.clips.back();
    SDL_Rect both{};
    if (!SDL_IntersectRect(&next, &current, &both)) both = {0, 0, 0, 0};
    s.clips.push_back(both);
    applyClip();
}

void Graphics::popClip() {
    auto& s = state();
    if (s.clips.empty()) {
        Log::Warning("Graphics::popClip without a PushClip");
        return;
    }
    flush();
    s.clips.pop_back();
    applyClip();
}

int Graphics::clipDepth() {
    return int(state().clips.size());
}

Rect Graphics::currentClip() {
    auto& s = state();
    if (s.clips.empty()) return {0, 0, float(s.width), float(s.height)};
    const SDL_Rect& c = s.clips.back();
    return {float(c.x), float(c.y), float(c.w), float(c.h)};
}

}  // namespace dv
