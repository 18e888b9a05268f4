#include "engine/render/Font.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace dv {

namespace {

struct FontCache {
    ~FontCache() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
    }
    bool initTried = false;
    bool initOk = false;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts;
    std::set<std::string> failedFiles;
    // The bundled faces by (face, size, outline, style), and their paths under the asset folder they
    // were found in: text is laid out every frame, and a lookup here builds no path or string.
    std::map<std::tuple<int, int, int, int>, TTF_Font*> byFace;
    std::string faceDir;
    std::string facePath[2];
    // Coverage does not depend on the size; one small instance per face answers glyph queries.
    TTF_Font* probe[2] = {nullptr, nullptr};
};

FontCache& cache() {
    static FontCache c;
    return c;
}

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kProbeSize = 16;

TTF_Font* probeFont(FontFace face) {
    auto& c = cache();
    int i = face == FontFace::Primary ? 0 : 1;
    if (!c.probe[i]) c.probe[i] = Font::Get(face, kProbeSize);
    return c.probe[i];
}

}  // namespace

bool Font::Init() {
    auto& c = cache();
    if (c.initTried) return c.initOk;
    c.initTried = true;
    c.initOk = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!c.initOk) Log::Error(std::string("Text is unavailable: SDL_ttf failed to start: ") + TTF_GetError());
    return c.initOk;
}

std::string Font::PathOf(FontFace face) {
    return (Paths::AssetDir() / "fonts" / (face == FontFace::Primary ? kPrimaryFile : kFallbackFile))
        .string();
}

TTF_Font* Font::Get(FontFace face, int pixelSize, int outline, int style) {
    auto& c = cache();
    // Tests move the asset folder; the faces found under the old one are not this folder's.
    if (c.faceDir != Paths::AssetDir().native()) {
        c.faceDir = Paths::AssetDir().native();
        c.facePath[0] = PathOf(FontFace::Primary);
        c.facePath[1] = PathOf(FontFace::Fallback);
        c.byFace.clear();
    }
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::max(0, outline);
    const int index = face == FontFace::Primary ? 0 : 1;
    const auto key = std::make_tuple(index, pixelSize, outline, style);
    if (auto it = c.byFace.find(key); it != c.byFace.end()) return it->second;
    // A face that failed stays failed (logged once) until CloseAll, like Open's own record.
    TTF_Font* font = Open(c.facePath[index], pixelSize, outline, style);
    c.byFace.emplace(key, font);
    return font;
}

TTF_Font* Font::Open(const std::string& path, int pixelSize, int outline, int style) {
    if (!Init()) return nullptr;
    auto& c = cache();
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::max(0, outline);
    auto key = std::make_tuple(path, pixelSize, outline, style);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    if (c.failedFiles.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        c.failedFiles.insert(path);
        Log::Error("Font '" + path + "' couldn't be opened: " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (style != TTF_STYLE_NORMAL) TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    c.fonts.emplace(key, font);
    return font;
}

bool Font::HasGlyph(FontFace face, char32_t codePoint) {
    TTF_Font* font = probeFont(face);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

std::vector<FontRun> Font::SplitRuns(std::string_view utf8) {
    std::vector<FontRun> runs;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = DecodeUtf8(utf8, pos);
        FontFace face = FontFace::Primary;
        // A space joins the run it is in, so a Hangul name with a space stays one run.
        if (cp == ' ' && !runs.empty()) face = runs.back().face;
        // Other ASCII is always the primary face's; only the rest is looked up.
        if (cp >= 0x80 && !HasGlyph(FontFace::Primary, cp) && HasGlyph(FontFace::Fallback, cp)) {
            face = FontFace::Fallback;
        }
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

void Font::CloseAll() {
    auto& c = cache();
    for (auto& [key, font] : c.fonts) TTF_CloseFont(font);
    c.fonts.clear();
    c.failedFiles.clear();
    c.byFace.clear();
    c.faceDir.clear();
    c.probe[0] = c.probe[1] = nullptr;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++pos;
        return kReplacement;
    }
    char32_t cp = extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k <= extra; ++k) {
        // A cut-off or broken sequence is one replacement for the bytes that looked right.
        if (pos + k >= text.size() || (byte(pos + k) & 0xC0) != 0x80) {
            pos += k;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(pos + k) & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) DecodeUtf8(text, pos);
    return n;
}

}  // namespace dv
