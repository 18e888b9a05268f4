#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The two bundled faces: the rounded game font and the Hangul face used for the glyphs it lacks.
enum class FontFace { Primary, Fallback };

// A stretch of text drawn with one face.
struct FontRun {
    FontFace face = FontFace::Primary;
    std::string text;
};

// TrueType faces opened through SDL_ttf, cached by (file, pixel size, outline, style) for the process.
// Measuring needs no renderer, so logic tests can lay text out.
class Font {
  public:
    static constexpr const char* kPrimaryFile = "Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFile = "NanumSquareRoundB.ttf";
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 400;

    // Starts SDL_ttf once; false (logged once) when it can't.
    static bool Init();
    // Null (logged once per file) when the file can't be opened. The size is clamped to the limits above;
    // an outlined face is a separate instance so switching outline never flushes a glyph cache.
    // `style` is a TTF_STYLE_* mask.
    static TTF_Font* Get(FontFace face, int pixelSize, int outline = 0, int style = TTF_STYLE_NORMAL);
    static TTF_Font* Open(const std::string& path, int pixelSize, int outline = 0,
                          int style = TTF_STYLE_NORMAL);
    static std::string PathOf(FontFace face);

    static bool HasGlyph(FontFace face, char32_t codePoint);
    // Splits UTF-8 into runs drawn by one face each: the primary face where it has the glyph, else
    // the fallback where that has it, else the primary (its missing-glyph box). Invalid bytes become
    // U+FFFD so a broken string still draws.
    static std::vector<FontRun> SplitRuns(std::string_view utf8);

    // Closes every face (tests that change the asset folder; the process exit).
    static void CloseAll();
};

// Reads one code point at `pos` and moves past it; invalid sequences answer U+FFFD and skip one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// Counts code points, not bytes (character limits are in characters).
std::size_t Utf8Length(std::string_view text);

}  // namespace dv
