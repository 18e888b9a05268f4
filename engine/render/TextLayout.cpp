/*
 * Breaks a string into lines and places its runs in pixels, using font metrics only. The text is
 * first cut into pieces of one kind and one look, whose widths decide where lines wrap. A line
 * builder collects the pieces of the current line, and finishing the line merges them into runs
 * and measures those again. Horizontal alignment and vertical positions need the widest line and
 * the heights above, so they are settled in one closing pass after the last line is finished.
 */
#include "engine/render/TextLayout.hpp"

#include "engine/render/RichText.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

enum class PieceKind { Word, Space, Newline };

// A homogeneous stretch: one kind, one face, one set of attributes.
struct Piece {
    PieceKind kind = PieceKind::Word;
    FontFace face = FontFace::Primary;
    int pixelSize = 0;
    int ttfStyle = 0;
    Color color;
    std::string text;
    float width = 0;

    // Kind is left out on purpose: a word and the space after it may share a run.
    bool sameLook(const Piece& o) const {
        return face == o.face && pixelSize == o.pixelSize && ttfStyle == o.ttfStyle && color == o.color;
    }
};

TTF_Font* fontOf(FontFace face, int pixelSize, int ttfStyle) {
    return Font::Get(face, pixelSize, 0, ttfStyle);
}

// Answers 0 when the font is missing or SDL_ttf fails, so such text takes no room in the line.
float measure(const Piece& p, std::string_view text) {
    TTF_Font* font = fontOf(p.face, p.pixelSize, p.ttfStyle);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    std::string s(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

PieceKind classify(char32_t cp) {
    if (cp == '\n') return PieceKind::Newline;
    if (cp == ' ' || cp == '\t') return PieceKind::Space;
    return PieceKind::Word;
}

int pixelSizeOf(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), Font::kMinPixelSize, Font::kMaxPixelSize);
}

std::vector<Piece> tokenize(std::string_view text, const TextStyle& style) {
    // The base size is divided by the tag scale before parsing and every span is multiplied by it
    // after, so only tag sizes change. With fontSize 64 and tagScale 2, plain text goes 64, 32,
    // 64, while <size=20> ends at 40.
    float tagScale = style.tagScale > 0 ? style.tagScale : 1;
    std::vector<TextSpan> spans;
    if (style.richText) {
        spans = ParseRichText(text, style.fontSize / tagScale, style.color);
        for (auto& s : spans) s.size *= tagScale;
    } else {
        spans.push_back({std::string(text), style.fontSize, style.color});
    }
    std::vector<Piece> pieces;
    for (const auto& span : spans) {
        Piece look;
        look.pixelSize = pixelSizeOf(span.size);
        look.ttfStyle = (span.bold ? TTF_STYLE_BOLD : 0) | (span.italic ? TTF_STYLE_ITALIC : 0);
        look.color = span.color;
        auto flush = [&](PieceKind kind, std::string& chunk) {
            if (chunk.empty()) return;
            if (kind == PieceKind::Newline) {
                // One piece per newline, so two in a row end two lines and leave an empty one
                // between them.
                for (std::size_t i = 0; i < chunk.size(); ++i) {
                    Piece p = look;
                    p.kind = PieceKind::Newline;
                    pieces.push_back(p);
                }
            } else {
                // Characters of one word may need different faces, so a chunk can yield several
                // pieces, each measured with its own face.
                for (auto& run : Font::SplitRuns(chunk)) {
                    Piece p = look;
                    p.kind = kind;
                    p.face = run.face;
                    p.text = std::move(run.text);
                    p.width = measure(p, p.text);
                    pieces.push_back(std::move(p));
                }
            }
            chunk.clear();
        };
        std::string chunk;
        PieceKind kind = PieceKind::Word;
        std::size_t pos = 0;
        while (pos < span.text.size()) {
            std::size_t start = pos;
            char32_t cp = DecodeUtf8(span.text, pos);
            // Skipping the carriage return makes "\r\n" a single break.
            if (cp == '\r') continue;
            PieceKind k = classify(cp);
            // The chunk must go out under its old kind before the kind changes; at the start of a
            // span it is empty and flush does nothing.
            if (k != kind) flush(kind, chunk);
            kind = k;
            if (cp == '\t') {
                chunk += ' ';
            } else {
                chunk.append(span.text, start, pos - start);
            }
        }
        // Chunks end with their span, so a word with a tag inside it becomes neighbouring Word
        // pieces, which LayoutText joins again.
        flush(kind, chunk);
    }
    return pieces;
}

// Holds the pieces of the open line and appends finished ones to the output. Call finish once per
// line, then close once; close relies on the line records matching the output lines index by
// index.
class LineBuilder {
  public:
    LineBuilder(const TextStyle& style, TextLayout& out) : style_(style), out_(out) {}

    float x() const { return x_; }
    bool hasWord() const { return hasWord_; }
    bool empty() const { return pieces_.empty(); }

    void add(Piece p) {
        // After a wrap, spaces are swallowed until the next word, so a continued line starts at
        // its left edge.
        if (p.kind == PieceKind::Space && droppingSpaces_) return;
        if (p.kind == PieceKind::Word) {
            hasWord_ = true;
            droppingSpaces_ = false;
        }
        x_ += p.width;
        pieces_.push_back(std::move(p));
    }

    // `wrapped`: the line ended because it was full, so the spaces at the break are dropped.
    void finish(bool wrapped) {
        // Trailing spaces get no run and don't count in the line's width, which keeps them from
        // shifting centred or right-aligned text.
        std::size_t contentEnd = pieces_.size();
        while (contentEnd > 0 && pieces_[contentEnd - 1].kind == PieceKind::Space) --contentEnd;
        TextLine line;
        float ascent = 0, descent = 0;
        float cursor = 0;
        std::size_t firstRun = out_.runs.size();
        for (std::size_t i = 0; i < contentEnd; ++i) {
            const Piece& p = pieces_[i];
            // The size check keeps a piece from joining the last run of the previous line, which
            // lastLook_ may still describe.
            if (!out_.runs.empty() && out_.runs.size() > firstRun && lastLook_.sameLook(p)) {
                out_.runs.back().text += p.text;
            } else {
                PlacedRun run;
                run.face = p.face;
                run.pixelSize = p.pixelSize;
                run.ttfStyle = p.ttfStyle;
                run.color = p.color;
                run.text = p.text;
                out_.runs.push_back(std::move(run));
                lastLook_ = p;
            }
        }
        for (std::size_t i = firstRun; i < out_.runs.size(); ++i) {
            PlacedRun& run = out_.runs[i];
            Piece look;
            look.face = run.face;
            look.pixelSize = run.pixelSize;
            look.ttfStyle = run.ttfStyle;
            // The merged string is measured as a whole, since kerning can make it differ from the
            // sum of its pieces.
            run.width = measure(look, run.text);
            run.x = cursor;
            cursor += run.width;
            if (TTF_Font* font = fontOf(run.face, run.pixelSize, run.ttfStyle)) {
                ascent = std::max(ascent, float(TTF_FontAscent(font)));
                // SDL_ttf reports descent as a negative number, hence the sign change.
                descent = std::max(descent, float(-TTF_FontDescent(font)));
            }
        }
        if (firstRun == out_.runs.size()) {
            // An empty line keeps the height of the text around it.
            int px = pieces_.empty() ? pixelSizeOf(style_.fontSize) : pieces_.front().pixelSize;
            if (TTF_Font* font = fontOf(FontFace::Primary, px, 0)) {
                ascent = float(TTF_FontAscent(font));
                descent = float(-TTF_FontDescent(font));
            }
        }
        line.width = cursor;
        float trailing = 0;
        for (std::size_t i = contentEnd; i < pieces_.size(); ++i) trailing += pieces_[i].width;
        line.height = ascent + descent;
        line.baseline = ascent;  // made absolute once the tops are known
        // The full width puts trailing spaces back unless the line wrapped, so endX moves on when
        // a space is typed at the end.
        lineRuns_.push_back({firstRun, out_.runs.size(), cursor + (wrapped ? 0 : trailing)});
        out_.lines.push_back(line);
        pieces_.clear();
        x_ = 0;
        hasWord_ = false;
        // Only a wrap arms the dropping; spaces after a '\n' stay as indentation.
        droppingSpaces_ = wrapped;
    }

    // Places the lines under each other and aligns them in the widest one.
    void close() {
        float top = 0;
        float width = 0;
        for (auto& line : out_.lines) width = std::max(width, line.width);
        // Share of the free room put on the left: a 60 pixel line in a 100 pixel box starts at 0,
        // 20 or 40.
        float f = style_.alignment == TextAlignment::Left     ? 0
                  : style_.alignment == TextAlignment::Center ? 0.5f
                                                              : 1;
        float spacing = style_.lineSpacing > 0 ? style_.lineSpacing : 1;
        for (std::size_t k = 0; k < out_.lines.size(); ++k) {
            TextLine& line = out_.lines[k];
            line.top = top;
            // Until this point baseline holds only the line's ascent, as finish left it.
            float ascent = line.baseline;
            line.baseline = top + ascent;
            line.left = std::round((width - line.width) * f);
            for (std::size_t i = lineRuns_[k].first; i < lineRuns_[k].last; ++i) {
                PlacedRun& run = out_.runs[i];
                run.x += line.left;
                float runAscent = ascent;
                if (TTF_Font* font = fontOf(run.face, run.pixelSize, run.ttfStyle)) {
                    runAscent = float(TTF_FontAscent(font));
                }
                // Runs of different sizes share the baseline: with a line ascent of 30, a run
                // whose ascent is 20 starts 10 pixels lower.
                run.y = line.baseline - runAscent;
            }
            top += std::round(line.height * spacing);
        }
        out_.width = width;
        if (!out_.lines.empty()) {
            const TextLine& last = out_.lines.back();
            // Spacing applies between lines but not below the last one: two lines of height 40 at
            // spacing 1.5 give 60 + 40 = 100.
            out_.height = last.top + last.height;
            out_.endX = last.left + lineRuns_.back().fullWidth;
        }
    }

  private:
    struct LineRuns {
        // Half-open range of indices into the output's runs; an empty line has first equal to
        // last.
        std::size_t first, last;
        float fullWidth;
    };
    // Both references are kept, so the style and the layout must outlive the builder.
    const TextStyle& style_;
    TextLayout& out_;
    std::vector<Piece> pieces_;
    std::vector<LineRuns> lineRuns_;
    Piece lastLook_;
    float x_ = 0;
    bool hasWord_ = false;
    bool droppingSpaces_ = false;
};

// A word wider than the whole line is broken between characters.
void addBrokenWord(std::vector<Piece>& word, LineBuilder& line, float wrap) {
    for (Piece& p : word) {
        // Collects characters with the look of p until the next one would overflow.
        Piece part = p;
        part.text.clear();
        part.width = 0;
        std::size_t pos = 0;
        while (pos < p.text.size()) {
            std::size_t start = pos;
            DecodeUtf8(p.text, pos);
            std::string candidate = part.text + p.text.substr(start, pos - start);
            float w = measure(part, candidate);
            // A break needs something already placed, so a character wider than the wrap width
            // still gets a line and the loop can't emit endless empty ones. With wrap 100 and
            // characters 30 wide on an empty line, three fit and the fourth, reaching 120, starts
            // the next line.
            if (line.x() + w > wrap && (line.hasWord() || !part.text.empty())) {
                if (!part.text.empty()) line.add(part);
                line.finish(true);
                part.text = p.text.substr(start, pos - start);
                part.width = measure(part, part.text);
            } else {
                part.text = std::move(candidate);
                part.width = w;
            }
        }
        // The remainder stays on the open line, where the following text continues.
        if (!part.text.empty()) line.add(std::move(part));
    }
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
    TextLayout out;
    std::vector<Piece> pieces = tokenize(text, style);
    LineBuilder line(style, out);
    float wrap = style.wrapWidth;
    for (std::size_t i = 0; i < pieces.size();) {
        Piece& p = pieces[i];
        if (p.kind == PieceKind::Newline) {
            line.finish(false);
            ++i;
            continue;
        }
        if (p.kind == PieceKind::Space) {
            line.add(std::move(p));
            ++i;
            continue;
        }
        // Adjacent Word pieces are one word for wrapping, whatever their looks, so a half-bold
        // word isn't split at the tag.
        std::size_t j = i;
        float wordWidth = 0;
        while (j < pieces.size() && pieces[j].kind == PieceKind::Word) wordWidth += pieces[j++].width;
        std::vector<Piece> word(std::make_move_iterator(pieces.begin() + i),
                                std::make_move_iterator(pieces.begin() + j));
        i = j;
        // First try a fresh line, then break the word only if it still doesn't fit. With wrap 100
        // and x at 80, a word of 30 moves down whole, while one of 130 moves down and is then
        // broken.
        if (wrap > 0 && line.hasWord() && line.x() + wordWidth > wrap) line.finish(true);
        if (wrap > 0 && line.x() + wordWidth > wrap) {
            addBrokenWord(word, line, wrap);
        } else {
            for (auto& w : word) line.add(std::move(w));
        }
    }
    // Runs even with no pieces left, so empty text and text ending in '\n' both get a last, empty
    // line.
    line.finish(false);
    line.close();
    return out;
}

}  // namespace dv
