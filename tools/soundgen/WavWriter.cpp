/*
 * Packs a Wave into a 44-byte RIFF header followed by 16-bit little-endian samples. Both parts are
 * built in memory first, so the file is opened only once the data is ready.
 */
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace soundgen {

namespace {

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Wave& w) {
    const auto dataBytes = static_cast<std::uint32_t>(w.size() * 2);
    std::string header;
    header += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the samples.
    put32(header, 36 + dataBytes);
    header += "WAVEfmt ";
    put32(header, 16);
    put16(header, 1);  // PCM
    put16(header, 1);  // mono
    put32(header, static_cast<std::uint32_t>(w.rate));
    // Bytes per second: one channel of two bytes per sample.
    put32(header, static_cast<std::uint32_t>(w.rate * 2));
    put16(header, 2);
    put16(header, 16);
    header += "data";
    put32(header, dataBytes);

    // Raw pointers keep this loop quick in the unoptimised build, which runs the generator too.
    std::vector<unsigned char> body(dataBytes);
    unsigned char* out = body.data();
    const float* in = w.data.data();
    for (std::size_t i = 0, n = w.size(); i < n; ++i) {
        const double v = in[i] > 1.0f ? 1.0 : (in[i] < -1.0f ? -1.0 : static_cast<double>(in[i]));
        // Clamping first keeps the value within int16_t. The unsigned cast preserves the two's
        // complement bits: -1.0 becomes -32767, or 0x8001, stored as 01 80.
        const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0)));
        out[2 * i] = static_cast<unsigned char>(s & 0xff);
        out[2 * i + 1] = static_cast<unsigned char>(s >> 8);
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(header.data(), static_cast<std::streamsize>(header.size()));
    f.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    // A failure in either write leaves the stream in a failed state, so one check covers both.
    return static_cast<bool>(f);
}

}  // namespace soundgen
