#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace dv {

// A minimal PNG encoder (8-bit RGBA, no compression: stored deflate blocks) so screenshots need no
// image library.
class PngWriter {
  public:
    // `argb` is width * height ARGB8888 words, row-major from the top.
    static std::vector<std::uint8_t> Encode(std::span<const std::uint32_t> argb, int width, int height);
    static bool Write(const std::filesystem::path& path, std::span<const std::uint32_t> argb, int width,
                      int height);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);
};

}  // namespace dv
