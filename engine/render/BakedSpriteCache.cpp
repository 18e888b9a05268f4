#include "engine/render/BakedSpriteCache.hpp"

#include "engine/render/Graphics.hpp"
#include "engine/render/ShelfPacker.hpp"
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dv {

namespace {

constexpr int kPageSize = 1024;
// Bigger copies are rare (backdrops, full panels) and would crowd the page: they get textures of their
// own, a few at a time. An opaque one is then copied without blending, the cheapest blit there is.
constexpr int kMaxSide = 256;
constexpr int kLargeMaxSide = 4096;
// Enough for every large look of a busy screen at once (the play field has its stage picture, the side
// walls, bars and panels), so none of them loses its copy to another and gets stretched every frame.
constexpr std::size_t kLargeCopies = 24;
constexpr int kLargePixels = 6 * 1024 * 1024;  // 24 MB
constexpr int kPixelBudgetPerFrame = 96 * 1024;
constexpr int kPad = 2;  // one pixel of repeated edge, one transparent

struct Key {
    const Sprite* sprite;
    std::uint32_t rgba;
    std::uint16_t width, height;
    std::uint8_t flags;
    std::int32_t borderMilli;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<const void*>{}(k.sprite);
        for (std::uint64_t v : {std::uint64_t(k.rgba), std::uint64_t(k.width) << 16 | k.height,
                                std::uint64_t(k.flags), std::uint64_t(std::uint32_t(k.borderMilli))}) {
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        }
        // Avalanche, so that the low bits (the recent-keys slot) depend on every field.
        std::uint64_t x = h;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return std::size_t(x ^ (x >> 31));
    }
};

// For one axis: which source pixels each destination pixel averages, and with what weights.
struct Taps {
    std::vector<int> first, count;
    std::vector<int> index;
    std::vector<float> weight;
};

// The looks asked for in one frame. A copy is only made for a look asked for twice (two sprites in one
// frame, or one sprite in two frames running), so a tint or size animated every frame never gets one.
// Whole keys are kept, not hashes: two looks that happen to share a slot must not forget each other,
// or which copies get made would depend on where the sprites sit in memory, process by process.
class AskedTable {
  public:
    AskedTable() : slots_(kSlots), used_(kSlots / 2) {}
    bool contains(const Key& key) const {
        for (std::size_t i = KeyHash{}(key)&kMask;; i = (i + 1) & kMask) {
            if (!slots_[i].used) return false;
            if (slots_[i].key == key) return true;
        }
    }
    // Beyond half full a look is not remembered (the same ones in every run, in draw order).
    void add(const Key& key) {
        if (count_ >= kSlots / 2) return;
        std::size_t i = KeyHash{}(key)&kMask;
        for (; slots_[i].used; i = (i + 1) & kMask) {
            if (slots_[i].key == key) return;
        }
        slots_[i] = {key, true};
        used_[count_++] = i;
    }
    void clear() {
        for (std::size_t k = 0; k < count_; ++k) slots_[used_[k]] = Slot{};
        count_ = 0;
    }

  private:
    static constexpr std::size_t kSlots = 4096;  // a power of two
    static constexpr std::size_t kMask = kSlots - 1;
    struct Slot {
        Key key{};
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> used_;  // the slots to clear
    std::size_t count_ = 0;
};

// Where each copy sits on the page. Copies are only ever added, and all dropped together when the page
// starts over, so an open-addressed table made once does it without allocating.
class CopyTable {
  public:
    CopyTable() : slots_(kSlots) {}
    const SDL_Rect* find(const Key& key) const {
        for (std::size_t i = KeyHash{}(key)&kMask;; i = (i + 1) & kMask) {
            if (!slots_[i].used) return nullptr;
            if (slots_[i].key == key) return &slots_[i].rect;
        }
    }
    // False when the table is as full as it may get (the page then fills first in practice).
    bool add(const Key& key, SDL_Rect rect) {
        if (count_ >= kSlots / 2) return false;
        std::size_t i = KeyHash{}(key)&kMask;
        while (slots_[i].used) i = (i + 1) & kMask;
        slots_[i] = {key, rect, true};
        ++count_;
        return true;
    }
    void clear() {
        if (count_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }
    std::size_t size() const { return count_; }

  private:
    static constexpr std::size_t kSlots = 8192;  // a power of two
    static constexpr std::size_t kMask = kSlots - 1;
    struct Slot {
        Key key{};
        SDL_Rect rect{};
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

struct LargeCopy {
    Key key;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
    int pixels = 0;
};

struct CacheState {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* page = nullptr;
    CopyTable copies;
    std::vector<LargeCopy> large;
    ShelfPacker shelves;
    int budget = kPixelBudgetPerFrame;
    std::uint64_t atlasVersion = 0;
    std::uint64_t frame = 1;
    // This frame's asks and the last frame's.
    AskedTable asked[2];
    int askedNow = 0;
    int largePixels = 0;
    Taps tapsX, tapsY;
    std::vector<float> source, rows;  // premultiplied RGBA
    std::vector<std::uint32_t> out;
};

CacheState& state() {
    static CacheState s;
    return s;
}

void dropLargeCopies() {
    auto& s = state();
    for (LargeCopy& c : s.large) {
        if (c.texture && s.renderer && s.renderer == Graphics::renderer()) SDL_DestroyTexture(c.texture);
    }
    s.large.clear();
    s.largePixels = 0;
}

void startOver() {
    auto& s = state();
    s.copies.clear();
    s.shelves.reset();
}

bool allocate(int w, int h, SDL_Rect& cell) {
    return state().shelves.place(kPageSize, w, h, cell);
}

// Maps a destination coordinate to the source along one axis: one linear piece, or three for a 9-slice
// (the borders keep their scale, the middle stretches).
struct AxisMap {
    float dst[4], src[4];
    int pieces;
    float operator()(float u) const {
        for (int i = 0; i < pieces; ++i) {
            if (u <= dst[i + 1] || i == pieces - 1) {
                float span = dst[i + 1] - dst[i];
                float t = span > 1e-6f ? (u - dst[i]) / span : 0.0f;
                return src[i] + (src[i + 1] - src[i]) * t;
            }
        }
        return src[pieces];
    }
};

AxisMap makeAxis(int dstLen, int srcLen, bool sliced, float borderLo, float borderHi, float borderPixels) {
    AxisMap m{};
    if (!sliced || borderLo + borderHi <= 0) {
        m.pieces = 1;
        m.dst[0] = 0;
        m.dst[1] = float(dstLen);
        m.src[0] = 0;
        m.src[1] = float(srcLen);
        return m;
    }
    float lo = borderLo * borderPixels, hi = borderHi * borderPixels;
    if (lo + hi > dstLen) {
        float k = dstLen / (lo + hi);
        lo *= k;
        hi *= k;
    }
    m.pieces = 3;
    m.dst[0] = 0;
    m.dst[1] = lo;
    m.dst[2] = dstLen - hi;
    m.dst[3] = float(dstLen);
    m.src[0] = 0;
    m.src[1] = borderLo;
    m.src[2] = srcLen - borderHi;
    m.src[3] = float(srcLen);
    return m;
}

void buildTaps(Taps& taps, const AxisMap& map, int dstLen, int srcLen, bool flip) {
    taps.first.assign(std::size_t(dstLen), 0);
    taps.count.assign(std::size_t(dstLen), 0);
    taps.index.clear();
    taps.weight.clear();
    for (int i = 0; i < dstLen; ++i) {
        int d = flip ? dstLen - 1 - i : i;
        float s0 = map(float(d)), s1 = map(float(d + 1));
        taps.first[std::size_t(i)] = int(taps.index.size());
        if (s1 - s0 <= 1.0f) {
            // Enlarging: bilinear between the two nearest source pixels.
            float c = (s0 + s1) * 0.5f - 0.5f;
            int k = int(std::floor(c));
            float f = c - k;
            int a = std::clamp(k, 0, srcLen - 1), b = std::clamp(k + 1, 0, srcLen - 1);
            taps.index.push_back(a);
            taps.weight.push_back(1 - f);
            taps.index.push_back(b);
            taps.weight.push_back(f);
        } else {
            // Shrinking: the average of every source pixel the destination pixel covers.
            float total = s1 - s0;
            for (int k = int(std::floor(s0)); k < int(std::ceil(s1)); ++k) {
                float overlap = std::min(s1, float(k + 1)) - std::max(s0, float(k));
                if (overlap <= 0) continue;
                taps.index.push_back(std::clamp(k, 0, srcLen - 1));
                taps.weight.push_back(overlap / total);
            }
        }
        taps.count[std::size_t(i)] = int(taps.index.size()) - taps.first[std::size_t(i)];
    }
}

void bake(const BakedSpriteCache::Request& r, std::span<const std::uint32_t> pixels) {
    auto& s = state();
    const Sprite& sp = *r.sprite;
    int sw = sp.rect.w, sh = sp.rect.h, dw = r.width, dh = r.height;
    buildTaps(s.tapsX, makeAxis(dw, sw, r.sliced, sp.borderLeft, sp.borderRight, r.borderPixels), dw, sw,
              r.flipX);
    // Rows run down; the bottom border sits at the end of the source rows.
    buildTaps(s.tapsY, makeAxis(dh, sh, r.sliced, sp.borderTop, sp.borderBottom, r.borderPixels), dh, sh,
              r.flipY);

    s.source.resize(std::size_t(sw) * sh * 4);
    for (std::size_t i = 0; i < std::size_t(sw) * sh; ++i) {
        std::uint32_t p = pixels[i];
        float a = (p >> 24) / 255.0f;
        s.source[i * 4 + 0] = ((p >> 16) & 0xff) * a;
        s.source[i * 4 + 1] = ((p >> 8) & 0xff) * a;
        s.source[i * 4 + 2] = (p & 0xff) * a;
        s.source[i * 4 + 3] = a;
    }
    s.rows.assign(std::size_t(dw) * sh * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        const float* src = &s.source[std::size_t(y) * sw * 4];
        float* dst = &s.rows[std::size_t(y) * dw * 4];
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int first = s.tapsX.first[std::size_t(x)], n = s.tapsX.count[std::size_t(x)];
            for (int t = first; t < first + n; ++t) {
                const float* q = src + std::size_t(s.tapsX.index[std::size_t(t)]) * 4;
                float w = s.tapsX.weight[std::size_t(t)];
                for (int c = 0; c < 4; ++c) acc[c] += q[c] * w;
            }
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = acc[c];
        }
    }
    // The finished copy with its edge repeated once around it, ready for upload.
    int ew = dw + 2, eh = dh + 2;
    s.out.assign(std::size_t(ew) * eh, 0);
    float tr = r.tint.r / 255.0f, tg = r.tint.g / 255.0f, tb = r.tint.b / 255.0f, ta = r.tint.a / 255.0f;
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int first = s.tapsY.first[std::size_t(y)], n = s.tapsY.count[std::size_t(y)];
            for (int t = first; t < first + n; ++t) {
                const float* q = &s.rows[(std::size_t(s.tapsY.index[std::size_t(t)]) * dw + x) * 4];
                float w = s.tapsY.weight[std::size_t(t)];
                for (int c = 0; c < 4; ++c) acc[c] += q[c] * w;
            }
            float a = acc[3];
            std::uint32_t p = 0;
            if (a > 1e-5f) {
                auto channel = [](float v) { return std::uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
                p = (channel(a * ta * 255.0f) << 24) | (channel(acc[0] / a * tr) << 16) |
                    (channel(acc[1] / a * tg) << 8) | channel(acc[2] / a * tb);
            }
            s.out[std::size_t(y + 1) * ew + (x + 1)] = p;
        }
    }
    for (int y = 1; y <= dh; ++y) {
        s.out[std::size_t(y) * ew] = s.out[std::size_t(y) * ew + 1];
        s.out[std::size_t(y) * ew + ew - 1] = s.out[std::size_t(y) * ew + ew - 2];
    }
    std::copy_n(&s.out[std::size_t(ew)], ew, &s.out[0]);
    std::copy_n(&s.out[std::size_t(eh - 2) * ew], ew, &s.out[std::size_t(eh - 1) * ew]);
}

// Asked for before (this frame or the last)? Remembers the ask either way.
bool askedBefore(const Key& key) {
    auto& s = state();
    AskedTable& now = s.asked[s.askedNow];
    bool before = now.contains(key) || s.asked[1 - s.askedNow].contains(key);
    now.add(key);
    return before;
}

bool lookupLarge(const BakedSpriteCache::Request& r, const Key& key, SDL_Texture*& texture, SDL_Rect& rect) {
    auto& s = state();
    rect = {1, 1, r.width, r.height};
    for (LargeCopy& c : s.large) {
        if (c.key == key) {
            c.lastFrame = s.frame;
            texture = c.texture;
            return true;
        }
    }
    if (!askedBefore(key)) return false;
    // Make room from copies not drawn this frame (a batch may still point at those that were), the
    // longest unused first and, among those unused as long, the oldest: an order that depends on nothing
    // but what was drawn.
    const int area = (r.width + 2) * (r.height + 2);
    if (area > kLargePixels) return false;
    while (s.large.size() >= kLargeCopies || s.largePixels + area > kLargePixels) {
        auto oldest = std::min_element(
            s.large.begin(), s.large.end(),
            [](const LargeCopy& a, const LargeCopy& b) { return a.lastFrame < b.lastFrame; });
        if (oldest == s.large.end() || oldest->lastFrame >= s.frame) return false;
        SDL_DestroyTexture(oldest->texture);
        s.largePixels -= oldest->pixels;
        s.large.erase(oldest);
    }
    auto pixels = SpriteAtlas::PixelsOf(*r.sprite);
    if (pixels.empty()) return false;
    // Streaming, like every page the software renderer reads back (see Graphics::textureAccessFor).
    SDL_Texture* made = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          r.width + 2, r.height + 2);
    if (!made) return false;
    bake(r, pixels);
    SDL_UpdateTexture(made, nullptr, s.out.data(), (r.width + 2) * 4);
    bool opaque = true;
    for (int y = 1; y <= r.height && opaque; ++y) {
        const std::uint32_t* row = &s.out[std::size_t(y) * std::size_t(r.width + 2)];
        for (int x = 1; x <= r.width; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_SetTextureBlendMode(made, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    s.large.push_back({key, made, s.frame, area});
    s.largePixels += area;
    texture = made;
    return true;
}

}  // namespace

bool BakedSpriteCache::lookup(const Request& r, SDL_Texture*& texture, SDL_Rect& rect) {
    auto& s = state();
    SDL_Renderer* renderer = Graphics::renderer();
    if (!renderer || !r.sprite || r.width <= 0 || r.height <= 0 || r.width > kLargeMaxSide ||
        r.height > kLargeMaxSide) {
        return false;
    }
    if (s.renderer != renderer) {
        clear();
        s.renderer = renderer;
    }
    if (SpriteAtlas::version() != s.atlasVersion) {
        s.atlasVersion = SpriteAtlas::version();
        startOver();
        dropLargeCopies();
    }
    std::uint32_t rgba = (std::uint32_t(r.tint.r) << 24) | (std::uint32_t(r.tint.g) << 16) |
                         (std::uint32_t(r.tint.b) << 8) | r.tint.a;
    std::uint8_t flags = std::uint8_t((r.flipX ? 1 : 0) | (r.flipY ? 2 : 0) | (r.sliced ? 4 : 0));
    Key key{r.sprite,
            rgba,
            std::uint16_t(r.width),
            std::uint16_t(r.height),
            flags,
            r.sliced ? std::int32_t(std::lround(r.borderPixels * 1000)) : 0};
    if (r.width > kMaxSide || r.height > kMaxSide) return lookupLarge(r, key, texture, rect);
    if (const SDL_Rect* copy = s.copies.find(key)) {
        texture = s.page;
        rect = *copy;
        return true;
    }

    if (!askedBefore(key)) return false;

    int area = r.width * r.height;
    if (area > s.budget) return false;
    auto pixels = SpriteAtlas::PixelsOf(*r.sprite);
    if (pixels.empty()) return false;
    if (!s.page) {
        s.page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPageSize,
                                   kPageSize);
        if (!s.page) return false;
        SDL_SetTextureBlendMode(s.page, SDL_BLENDMODE_BLEND);
    }
    // A full page only starts over between frames, while no batch still points into it.
    SDL_Rect cell;
    if (!allocate(r.width + 2 * kPad, r.height + 2 * kPad, cell)) return false;
    s.budget -= area;

    bake(r, pixels);
    SDL_Rect upload{cell.x + kPad - 1, cell.y + kPad - 1, r.width + 2, r.height + 2};
    SDL_UpdateTexture(s.page, &upload, s.out.data(), upload.w * 4);
    rect = {cell.x + kPad, cell.y + kPad, r.width, r.height};
    s.copies.add(key, rect);
    texture = s.page;
    return true;
}

void BakedSpriteCache::beginFrame() {
    auto& s = state();
    s.budget = kPixelBudgetPerFrame;
    ++s.frame;
    s.askedNow = 1 - s.askedNow;
    s.asked[s.askedNow].clear();
    if (s.shelves.used() > kPageSize - kMaxSide / 2) startOver();
}

void BakedSpriteCache::clear() {
    auto& s = state();
    // Only this cache's own renderer may destroy the page; SDL frees it with the renderer otherwise.
    if (s.page && s.renderer == Graphics::renderer()) SDL_DestroyTexture(s.page);
    s.page = nullptr;
    dropLargeCopies();
    s.renderer = nullptr;
    startOver();
}

int BakedSpriteCache::copies() {
    return int(state().copies.size());
}

int BakedSpriteCache::largeCopies() {
    return int(state().large.size());
}

}  // namespace dv
