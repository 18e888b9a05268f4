#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dv {

// Decoded PCM: interleaved signed 16-bit samples (8-bit files are widened on load).
struct PcmData {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// A small RIFF/WAVE reader for the clips the game ships: uncompressed PCM, 8 or 16 bits, mono or
// stereo. Anything else, and any header whose sizes do not fit the bytes actually present, is
// refused with a reason; it never reads past the buffer.
class WavFile {
  public:
    // Files above this are refused before reading: the longest music loop is well under it.
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;
    static constexpr int kMinFrequency = 4000;
    static constexpr int kMaxFrequency = 192000;

    // On failure answers nothing and writes the reason into `error`.
    static std::optional<PcmData> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<PcmData> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace dv
