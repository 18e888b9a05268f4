/*
 * Encodes ARGB words as a PNG in memory and writes it to a file. Encode works in layers: raw RGBA
 * scanlines, then a zlib stream that stores them in blocks and ends with their Adler-32, then
 * chunks that each carry a CRC. The result is slightly larger than the raw pixels. Encode reports
 * bad input with an empty vector, which Write turns into false.
 */
#include "engine/render/PngWriter.hpp"

#include <array>
#include <fstream>

namespace dv {

namespace {

// A stored block's length field has 16 bits.
constexpr std::size_t kMaxStoredBlock = 65535;

// Built on the first call and shared afterwards; C++ guarantees that a function's static is
// initialised once even when threads race for it.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step for each bit of the byte, lowest bit first, which is why the polynomial
            // appears in its reflected form.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Highest byte first, the order PNG numbers and the zlib checksum use.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    putU32(out, std::uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = PngWriter::Crc32(std::span(out.data() + start, out.size() - start));
    putU32(out, crc);
}

}  // namespace

// The value is inverted on the way in and out, so passing an earlier result as crc continues that
// checksum over further bytes.
std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& table = crcTable();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    constexpr std::uint32_t kMod = 65521;
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    // 5552 is the longest run before b can overflow 32 bits.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        // Reducing once per run instead of per byte gives the same remainder with far fewer
        // divisions.
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(std::span<const std::uint32_t> argb, int width, int height) {
    // Too few pixels are refused; extra ones are ignored.
    if (width <= 0 || height <= 0 || argb.size() < std::size_t(width) * std::size_t(height)) return {};

    // Raw scanlines: filter byte 0, then RGBA.
    const std::size_t stride = std::size_t(width) * 4 + 1;
    std::vector<std::uint8_t> raw(std::size_t(height) * stride);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = raw.data() + std::size_t(y) * stride;
        *out++ = 0;
        const std::uint32_t* row = argb.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            *out++ = std::uint8_t(p >> 16);
            *out++ = std::uint8_t(p >> 8);
            *out++ = std::uint8_t(p);
            *out++ = std::uint8_t(p >> 24);
        }
    }

    std::vector<std::uint8_t> z;
    // Each block has a 5-byte header. The 16 covers the last partial block's header, the two bytes
    // below and the checksum.
    z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
    z.push_back(0x78);  // deflate, 32K window
    z.push_back(0x01);  // no preset dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
    std::size_t pos = 0;
    do {
        // A 200 x 100 image has 100 * 801 = 80100 raw bytes: a block of 65535, then one of 14565
        // marked as last.
        std::size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE = 00 (stored)
        // The length and its complement go low byte first, unlike the numbers putU32 writes.
        z.push_back(std::uint8_t(len));
        z.push_back(std::uint8_t(len >> 8));
        z.push_back(std::uint8_t(~len));
        z.push_back(std::uint8_t(~len >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
        pos += len;
    } while (pos < raw.size());
    // The checksum is of the scanlines, not of the block headers around them.
    putU32(z, Adler32(raw));

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    putU32(ihdr, std::uint32_t(width));
    putU32(ihdr, std::uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& path, std::span<const std::uint32_t> argb, int width,
                      int height) {
    std::vector<std::uint8_t> png = Encode(argb, width, height);
    // Returning before the file is opened leaves an existing file at path untouched when the input
    // is bad.
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

}  // namespace dv
