/*
 * Formats numbers and labels as text and converts colours to and from hex strings. The helpers
 * above the class members each handle one digit, byte or channel; HexToColor and ColorToHex are
 * put together from them.
 */
#include "game/frame/Utility.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Network.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits at `at`, or -1.
int HexByte(const std::string& text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Copies the text in one pass, skipping each match. What is left is not scanned again, so removing
// "0x" from "00xx" leaves "0x". The part must not be empty, or the index would never advance.
std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, part.size()) == part) {
            i += part.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the result within a byte; rounding then takes the nearest step, so 0.5
    // becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(dv::math::Clamp01(channel) * 255.0f));
}

}  // namespace

std::string Utility::Prefixed(std::string_view prefix, std::string_view text) {
    std::string out;
    out.reserve(prefix.size() + text.size());
    out.append(prefix);
    out.append(text);
    return out;
}

std::string Utility::ChangeThousandsSeparator(int myScore) {
    // Written backwards into a buffer: a block shows its number again at every hit of a volley.
    // Widened so that the lowest int has a magnitude.
    const std::int64_t value = myScore;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    char buffer[32];
    char* at = buffer + sizeof(buffer);
    int written = 0;
    // The body runs at least once, so zero gives "0". For 1234 it writes 4, 3, 2, then a comma
    // before the 1, which reads forwards as "1,234".
    do {
        if (written > 0 && written % 3 == 0) *--at = ',';
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    } while (magnitude > 0);
    if (value < 0) *--at = '-';
    return std::string(at, buffer + sizeof(buffer));
}

dv::Color Utility::HexToColor(std::string_view hex) {
    const std::string text = RemoveAll(RemoveAll(hex, "0x"), "#");
    const bool hasAlpha = text.size() == 8;
    // Colour channels start at -1, so text that is too short fails the check below just as a bad
    // digit does. Alpha starts opaque.
    int channels[4] = {-1, -1, -1, 255};
    if (text.size() >= 6) {
        for (int i = 0; i < (hasAlpha ? 4 : 3); ++i)
            channels[i] = HexByte(text, static_cast<std::size_t>(i) * 2);
    }
    for (int channel : channels) {
        if (channel < 0) {
            dv::Log::Error("HexToColor: \"" + std::string(hex) + "\" is not a hex colour; using white");
            return dv::Color::White();
        }
    }
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

std::string Utility::ColorToHex(dv::Color color) {
    // Eight digits and the terminating null.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    return buf;
}

bool Utility::CheckInternet() {
    return dv::Network::IsReachable();
}
