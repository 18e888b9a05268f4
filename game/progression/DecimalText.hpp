#pragma once

#include <charconv>
#include <string>

// A stat as the player reads it: the shortest decimal that is the float (16.5, 1.6, 21), no
// trailing zeros and no exponent for the sizes stats have.
inline std::string DecimalText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    if (error != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}
