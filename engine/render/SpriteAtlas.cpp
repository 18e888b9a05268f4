/*
 * Holds the registered sprites, paints each on the CPU and packs them onto textures of the current
 * renderer. Register only records a sprite and marks work as pending; painting and packing happen
 * in placePending, reached from Build, from Rebuild, or from Get once the atlas is built. Painted
 * pixels stay in the entry, so moving to another renderer repacks and uploads without painting
 * again. All of it shares one static AtlasState, and the Sprite objects in it are updated in place
 * so that pointers handed out earlier stay valid.
 */
#include "engine/render/SpriteAtlas.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/BuiltinSprites.hpp"
#include "engine/render/Graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dv {

namespace {

constexpr int kPageSize = 2048;
// Each sprite gets a one-pixel copy of its own edge around it, then one transparent pixel, so linear
// filtering never reads a neighbour.
constexpr int kExtrude = 1;
constexpr int kGap = 1;
// The padding goes on all four sides, so two neighbours in a row are four pixels apart: edge copy,
// gap, gap, edge copy.
constexpr int kPad = kExtrude + kGap;

// Together with std::equal_to<> this lets the containers be searched by string_view without
// building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Entry {
    // Held by pointer so the Sprite keeps its address when the entry is moved into the map.
    std::unique_ptr<Sprite> sprite;
    int width = 0, height = 0;
    std::function<void(Canvas32&)> paint;
    std::vector<std::uint32_t> pixels;  // painted once, reused for every upload
    bool painted = false;
    bool placed = false;  // on a page of the current renderer
};

struct Page {
    SDL_Texture* texture = nullptr;
};

struct AtlasState {
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries;
    std::vector<std::string> order;  // registration order keeps packing deterministic
    std::vector<Page> pages;
    std::unordered_set<std::string, StringHash, std::equal_to<>> warned;
    SDL_Renderer* renderer = nullptr;
    bool built = false;
    bool pending = false;  // registered after Build, not yet placed
    bool builtinsRegistered = false;
    bool registeringBuiltins = false;
    std::uint64_t version = 1;
};

// Created on first use, so sprites can be registered from other files' static initialisers.
AtlasState& state() {
    static AtlasState s;
    return s;
}

void ensureBuiltins() {
    auto& s = state();
    // Register calls this function too; the second flag stops the recursion while the built-in
    // sprites are being registered.
    if (s.builtinsRegistered || s.registeringBuiltins) return;
    s.registeringBuiltins = true;
    RegisterBuiltinSprites();
    s.registeringBuiltins = false;
    s.builtinsRegistered = true;
}

// Fully transparent pixels take the colour of an opaque neighbour, so filtering at a sprite's edge
// blends towards its own colour instead of black.
void bleedColour(std::vector<std::uint32_t>& px, int w, int h) {
    std::vector<std::uint32_t> src;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads from a copy, so colour spreads exactly one pixel per pass whatever the
        // scan order, and two pixels in all.
        src = px;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t& p = px[std::size_t(y) * w + x];
                if (p >> 24) continue;
                // A transparent pixel that already carries a colour keeps it.
                if ((src[std::size_t(y) * w + x] & 0xffffff) != 0) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        std::uint32_t q = src[std::size_t(ny) * w + nx];
                        // Empty pixels have no colour to give, but opaque black counts because its
                        // alpha is not zero.
                        if ((q >> 24) == 0 && (q & 0xffffff) == 0) continue;
                        r += (q >> 16) & 0xff;
                        g += (q >> 8) & 0xff;
                        b += q & 0xff;
                        ++n;
                    }
                }
                // Alpha stays 0, so the pixel is still invisible. With neighbours 0xffff0000 and
                // 0xff0000ff it becomes 0x007f007f.
                if (n) p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
            }
        }
    }
}

void paintEntry(Entry& e) {
    if (e.painted) return;
    Canvas32 canvas(e.width, e.height);
    if (e.paint) e.paint(canvas);
    e.pixels.assign(canvas.pixels(), canvas.pixels() + std::size_t(e.width) * e.height);
    bleedColour(e.pixels, e.width, e.height);
    e.painted = true;
}

// Copies a sprite's pixels into the page at (x, y), with its edge repeated into the padding.
void blitExtruded(std::vector<std::uint32_t>& page, int pageW, const Entry& e, int x, int y) {
    for (int py = -kExtrude; py < e.height + kExtrude; ++py) {
        // Clamping repeats the border: for a sprite 4 pixels high, row -1 reads row 0 and row 4
        // reads row 3.
        int sy = std::clamp(py, 0, e.height - 1);
        for (int px = -kExtrude; px < e.width + kExtrude; ++px) {
            int sx = std::clamp(px, 0, e.width - 1);
            page[std::size_t(y + py) * pageW + (x + px)] = e.pixels[std::size_t(sy) * e.width + sx];
        }
    }
}

SDL_Texture* uploadPage(SDL_Renderer* renderer, const std::vector<std::uint32_t>& pixels, int w, int h) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, Graphics::textureAccessFor(renderer), w, h);
    if (!tex) {
        Log::Error(std::string("Atlas page could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Shelf packing of the given entries, tallest first, onto as many pages as they need.
void packAndUpload(std::vector<Entry*> todo) {
    auto& s = state();
    // Equal heights keep their registration order, because the sort is stable.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const Entry* a, const Entry* b) { return a->height > b->height; });
    std::size_t next = 0;
    while (next < todo.size()) {
        struct Placement {
            Entry* entry;
            int x, y;
        };
        std::vector<Placement> placements;
        int shelfX = 0, shelfY = 0, shelfH = 0, usedW = 0;
        for (; next < todo.size(); ++next) {
            Entry* e = todo[next];
            int w = e->width + 2 * kPad, h = e->height + 2 * kPad;
            // Three sprites of 1000 x 100 take 1004 x 104 each: two fit in a row (2008), and the
            // third would reach 3012, so it starts a new shelf at y = 104 and its pixels land at
            // (2, 106).
            if (shelfX + w > kPageSize) {
                shelfY += shelfH;
                shelfX = 0;
                shelfH = 0;
            }
            if (shelfY + h > kPageSize) break;  // page full: the rest goes on the next one
            placements.push_back({e, shelfX + kPad, shelfY + kPad});
            shelfX += w;
            shelfH = std::max(shelfH, h);
            usedW = std::max(usedW, shelfX);
        }
        // An entry that doesn't fit even an empty page would loop here for ever; Register's size
        // limit keeps such entries out.
        if (placements.empty()) break;
        // The texture is cut to the area in use, so a page with few sprites is smaller than
        // kPageSize.
        int pageW = usedW, pageH = shelfY + shelfH;
        std::vector<std::uint32_t> pixels(std::size_t(pageW) * pageH, 0);
        for (const auto& p : placements) blitExtruded(pixels, pageW, *p.entry, p.x, p.y);
        SDL_Texture* tex = uploadPage(s.renderer, pixels, pageW, pageH);
        s.pages.push_back({tex});
        for (const auto& p : placements) {
            p.entry->sprite->texture = tex;
            p.entry->sprite->rect = {p.x, p.y, p.entry->width, p.entry->height};
            p.entry->placed = true;
        }
    }
}

void placePending() {
    auto& s = state();
    std::vector<Entry*> todo;
    // Goes through the order list because the map's order is unspecified. Register adds each new
    // name to both and nothing removes one, so the lookup finds an entry.
    for (const auto& name : s.order) {
        Entry& e = s.entries.find(name)->second;
        if (e.placed) continue;
        paintEntry(e);
        todo.push_back(&e);
    }
    s.pending = false;
    // Late sprites get new pages; those already placed don't move.
    if (!todo.empty()) packAndUpload(std::move(todo));
}

void destroyPages() {
    auto& s = state();
    for (auto& page : s.pages) {
        if (page.texture) SDL_DestroyTexture(page.texture);
    }
    s.pages.clear();
    // Painted pixels are kept for the next upload.
    for (auto& [name, e] : s.entries) {
        e.sprite->texture = nullptr;
        e.placed = false;
    }
}

}  // namespace

void SpriteAtlas::Build(SDL_Renderer* renderer) {
    ensureBuiltins();
    auto& s = state();
    if (!renderer) {
        Log::Error("SpriteAtlas::Build needs a renderer");
        return;
    }
    // The same renderer again only places what was registered since; a different one drops every
    // page and starts over.
    if (s.built && s.renderer == renderer) {
        if (s.pending) placePending();
        return;
    }
    if (s.built) destroyPages();
    s.renderer = renderer;
    s.built = true;
    placePending();
}

const Sprite* SpriteAtlas::Get(std::string_view name) {
    ensureBuiltins();
    auto& s = state();
    auto it = s.entries.find(name);
    if (it == s.entries.end()) {
        // insert() reports whether the name is new, so each unknown name is logged once.
        if (s.warned.insert(std::string(name)).second) Log::Warning("Unknown sprite: " + std::string(name));
        return nullptr;
    }
    // Places everything pending, not just this sprite. Before Build the sprite is returned with a
    // null texture.
    if (s.pending && s.built && !it->second.placed) placePending();
    return it->second.sprite.get();
}

void SpriteAtlas::Register(std::string name, int width, int height, std::function<void(Canvas32&)> paint,
                           float pixelsPerUnit, Vec2 pivot, std::array<float, 4> border) {
    ensureBuiltins();
    auto& s = state();
    // The largest side accepted is 2048 - 4 = 2044 pixels, which still fits a page with its
    // padding.
    if (name.empty() || width <= 0 || height <= 0 || width > kPageSize - 2 * kPad ||
        height > kPageSize - 2 * kPad) {
        Log::Error("Sprite refused (name or size out of range): " + name + " " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    // Registering a known name again reuses its Sprite and its place in the order. The old area on
    // the page stays taken until the pages are destroyed, and the texture is null until the new
    // image is placed.
    auto it = s.entries.find(name);
    if (it == s.entries.end()) {
        s.order.push_back(name);
        Entry fresh;
        fresh.sprite = std::make_unique<Sprite>();
        it = s.entries.emplace(name, std::move(fresh)).first;
    }
    Entry& e = it->second;
    e.width = width;
    e.height = height;
    e.paint = std::move(paint);
    e.pixels.clear();
    e.painted = false;
    e.placed = false;
    Sprite& sprite = *e.sprite;
    sprite.name = name;
    sprite.texture = nullptr;
    sprite.rect = {0, 0, width, height};
    sprite.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite.pivot = pivot;
    sprite.borderLeft = border[0];
    sprite.borderBottom = border[1];
    sprite.borderRight = border[2];
    sprite.borderTop = border[3];
    s.pending = true;
    ++s.version;
}

bool SpriteAtlas::IsBuilt() {
    return state().built;
}

bool SpriteAtlas::Has(std::string_view name) {
    ensureBuiltins();
    return state().entries.contains(name);
}

// Packs all sprites afresh, which also wins back the areas left by sprites registered again.
void SpriteAtlas::Rebuild() {
    auto& s = state();
    if (!s.built) return;
    destroyPages();
    placePending();
}

// Call it while the renderer still exists, since SDL frees a renderer's textures along with it.
// Entries stay registered, and a later Build places them again.
void SpriteAtlas::Release() {
    auto& s = state();
    destroyPages();
    s.renderer = nullptr;
    s.built = false;
}

std::span<const std::uint32_t> SpriteAtlas::PixelsOf(const Sprite& sprite) {
    auto& s = state();
    auto it = s.entries.find(sprite.name);
    // Comparing addresses means a copy of a Sprite gets nothing. The span points into the entry,
    // so registering that name again invalidates it.
    if (it == s.entries.end() || it->second.sprite.get() != &sprite || !it->second.painted) return {};
    return it->second.pixels;
}

std::uint64_t SpriteAtlas::version() {
    return state().version;
}

int SpriteAtlas::pageCount() {
    return static_cast<int>(state().pages.size());
}

}  // namespace dv
