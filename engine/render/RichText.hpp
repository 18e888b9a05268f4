#pragma once

#include "engine/core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// A stretch of text with one size, colour and style once the markup is applied.
struct TextSpan {
    std::string text;
    float size = 0;  // in the caller's units (the base size where no <size> tag applies)
    Color color;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextSpan&) const = default;
};

// Markup of UI strings: <size=N>…</size>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name
// (white, red, …)…</color>, <b>…</b>, <i>…</i>. Tags nest; a closing tag ends the innermost open tag
// of its kind. Anything that is not a well-formed known tag (unknown names, bad values, a closing
// tag with nothing open, a '<' without '>') stays in the text as written. Tags left open run to the end.
std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, Color baseColor);

// The text with every recognised tag removed (what the player reads).
std::string StripRichText(std::string_view text);

// Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseHtmlColor(std::string_view value, Color& out);

}  // namespace dv
