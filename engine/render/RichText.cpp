/*
 * Turns UI markup into styled spans or plain text, and colour strings into colours. One walker
 * does the scanning for both ParseRichText and StripRichText: it hands literal pieces to a
 * callback and applies each accepted tag to a MarkupState between them. ParseRichText reads that
 * state inside the callback, so a piece gets the style in force where it stands. Nothing here
 * reports an error; a tag that fails any check is left to come out as text.
 */
#include "engine/render/RichText.hpp"

#include <charconv>
#include <cstdint>
#include <utility>

namespace dv {

namespace {

// The number holds red in its top byte and alpha in its lowest, the layout ParseHtmlColor also
// builds from hex digits.
struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// The colour names UI markup commonly uses.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a matching pair is removed; a value with one quote, or two different ones, keeps them and
// then fails to parse.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool parseSize(std::string_view value, float& out) {
    value = unquote(value);
    if (value.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The number must use up the whole value, so "12px" is refused. Writing !(v > 0) instead of v
    // <= 0 also turns away NaN, and the upper limit turns away infinity.
    if (ec != std::errc() || end != value.data() + value.size() || !(v > 0) || v > 10000) return false;
    out = v;
    return true;
}

enum class TagKind { Size, Color, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    float size = 0;
    Color color;
};

// Recognises the inside of <...>; false for anything that must stay literal.
bool parseTag(std::string_view body, Tag& tag) {
    if (body.empty()) return false;
    tag.closing = body.front() == '/';
    if (tag.closing) body.remove_prefix(1);
    auto eq = body.find('=');
    // Without '=' the position is npos and substr takes the whole body. Names are compared
    // exactly, so "B" or "b " is not a tag.
    std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;
    if (tag.closing && hasValue) return false;
    if (name == "size") {
        tag.kind = TagKind::Size;
        return tag.closing || (hasValue && parseSize(value, tag.size));
    }
    if (name == "color" || name == "colour") {
        tag.kind = TagKind::Color;
        return tag.closing || (hasValue && ParseHtmlColor(unquote(value), tag.color));
    }
    if (name == "b" || name == "i") {
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return !hasValue;
    }
    return false;
}

// Sizes and colours are stacks because a closing tag must bring back the value outside it; bold
// and italic only need a depth, so the text stays bold until the outermost tag closes.
struct MarkupState {
    std::vector<float> sizes;
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;

    // A closing tag needs an open one of its kind.
    bool accepts(const Tag& tag) const {
        if (!tag.closing) return true;
        switch (tag.kind) {
            case TagKind::Size:
                return !sizes.empty();
            case TagKind::Color:
                return !colors.empty();
            case TagKind::Bold:
                return bold > 0;
            case TagKind::Italic:
                return italic > 0;
        }
        return false;
    }
    // Call only after accepts() has said yes: popping an empty vector is undefined behaviour.
    void apply(const Tag& tag) {
        int step = tag.closing ? -1 : 1;
        switch (tag.kind) {
            case TagKind::Size:
                if (tag.closing)
                    sizes.pop_back();
                else
                    sizes.push_back(tag.size);
                break;
            case TagKind::Color:
                if (tag.closing)
                    colors.pop_back();
                else
                    colors.push_back(tag.color);
                break;
            case TagKind::Bold:
                bold += step;
                break;
            case TagKind::Italic:
                italic += step;
                break;
        }
    }
};

// Walks the markup, calling `onText(piece)` for literal text and applying each recognised tag to the
// state; a tag the state can't take (a closing tag with nothing open) is text.
template <class OnText>
void walk(std::string_view text, MarkupState& state, OnText&& onText) {
    std::size_t pos = 0, literalStart = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        auto close = text.find('>', pos + 1);
        auto nextOpen = text.find('<', pos + 1);
        Tag tag{};
        // A second '<' before the '>' makes the first one literal. In "a<b<i>x" the first '<' sees
        // the next one at 3 before the '>' at 5, so the walk steps on, and the pieces are "a<b"
        // and then "x" in italic.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
            parseTag(text.substr(pos + 1, close - pos - 1), tag) && state.accepts(tag)) {
            // The text before the tag goes out first, while the state still holds the style it was
            // written under.
            if (pos > literalStart) onText(text.substr(literalStart, pos - literalStart));
            state.apply(tag);
            pos = close + 1;
            literalStart = pos;
        } else {
            ++pos;  // a lone '<' is a character
        }
    }
    // Whatever follows the last tag, or the whole text when there was none.
    if (literalStart < text.size()) onText(text.substr(literalStart));
}

}  // namespace

// Hex digits may be in either case, but colour names must match exactly. `out` is written only on
// success.
bool ParseHtmlColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        std::uint32_t v = 0;
        for (char c : hex) {
            int d = hexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        // Six digits have no alpha, so an opaque one is added: "#ff8000" becomes 0xff8000ff, which
        // gives 1, about 0.5, 0 and 1.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
               (v & 0xff) / 255.0f};
        return true;
    }
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            std::uint32_t v = named.rgba;
            out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                   (v & 0xff) / 255.0f};
            return true;
        }
    }
    return false;
}

std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
    std::vector<TextSpan> spans;
    MarkupState state;
    walk(text, state, [&](std::string_view piece) {
        TextSpan span{std::string(piece), state.sizes.empty() ? baseSize : state.sizes.back(),
                      state.colors.empty() ? baseColor : state.colors.back(), state.bold > 0,
                      state.italic > 0};
        // Neighbouring pieces of the same style are joined, so tags that change nothing don't
        // split the text: "x<b></b>y" gives the single span "xy".
        if (!spans.empty() && spans.back().size == span.size && spans.back().color == span.color &&
            spans.back().bold == span.bold && spans.back().italic == span.italic) {
            spans.back().text += span.text;
        } else {
            spans.push_back(std::move(span));
        }
    });
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    MarkupState state;
    walk(text, state, [&](std::string_view piece) { out += piece; });
    return out;
}

}  // namespace dv
