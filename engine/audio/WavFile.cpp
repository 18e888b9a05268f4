/*
 * Turns the bytes of a WAV file into 16-bit samples. Read loads a file and hands its bytes to
 * Parse, which checks the outer header, walks the chunks to find the format and the data,
 * validates the format and only then converts. Each refusal sets the error text and returns
 * nothing, so no partly decoded result gets out.
 */
#include "engine/audio/WavFile.hpp"

#include <cstring>
#include <fstream>
#include <system_error>

namespace dv {

namespace {

// Assembles the value byte by byte, lowest first, so neither the host's byte order nor the
// alignment of the pointer matters. Bytes 44 AC 00 00 in hex give 44100.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

constexpr std::uint16_t kEncodingPcm = 1;

// Runs before the format is used for any arithmetic. Once it passes, blockAlign is 1, 2 or 4, so
// the division into frames in Parse cannot be by zero.
bool checkFormat(const Format& f, std::string& error) {
    if (f.encoding != kEncodingPcm) {
        error = "not uncompressed PCM (format " + std::to_string(f.encoding) + ")";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = "unsupported sample size " + std::to_string(f.bits) + " bits";
        return false;
    }
    if (f.frequency < static_cast<std::uint32_t>(WavFile::kMinFrequency) ||
        f.frequency > static_cast<std::uint32_t>(WavFile::kMaxFrequency)) {
        error = "unsupported sample rate " + std::to_string(f.frequency);
        return false;
    }
    // For 16-bit stereo this must be 2 * (16 / 8) = 4 bytes per frame.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "inconsistent block alignment";
        return false;
    }
    return true;
}

}  // namespace

std::optional<PcmData> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::size_t kFmtMinSize = 16;

    if (bytes.size() > kMaxFileBytes) {
        error = "file too large";
        return std::nullopt;
    }
    if (bytes.size() < kRiffHeader) {
        error = "truncated header";
        return std::nullopt;
    }
    const std::uint8_t* base = bytes.data();
    if (!tagIs(base, "RIFF") || !tagIs(base + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size may only promise bytes that are really there; a larger claim means a cut file.
    const std::uint64_t riffSize = readU32(base + 4);
    // The RIFF size leaves out the tag and the size field itself, hence the 8. The sum is done in
    // 64 bits, so a size near the 32-bit limit cannot wrap and pass.
    if (riffSize + 8 > bytes.size()) {
        error = "declared size exceeds the file";
        return std::nullopt;
    }
    const std::size_t end = static_cast<std::size_t>(riffSize + 8);

    std::optional<Format> format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = kRiffHeader;
    // Fewer than 8 bytes left before the end cannot hold a chunk header and are ignored. The
    // padding step may put pos one past the end, which also ends the loop.
    while (pos + kChunkHeader <= end) {
        const std::uint8_t* chunk = base + pos;
        const std::uint64_t size = readU32(chunk + 4);
        const std::size_t body = pos + kChunkHeader;
        // Compares with the room left instead of adding to the position. The loop condition
        // ensures body <= end, so the subtraction cannot wrap.
        if (size > end - body) {
            error = "chunk size exceeds the file";
            return std::nullopt;
        }
        // Chunks may come in either order, as the format is applied only after the loop. If a kind
        // appears twice the last one wins, and unknown kinds are skipped.
        if (tagIs(chunk, "fmt ")) {
            if (size < kFmtMinSize) {
                error = "truncated format chunk";
                return std::nullopt;
            }
            const std::uint8_t* f = base + body;
            format = Format{readU16(f), readU16(f + 2), readU32(f + 4), readU16(f + 12), readU16(f + 14)};
        } else if (tagIs(chunk, "data")) {
            data = base + body;
            dataSize = static_cast<std::size_t>(size);
        }
        // Chunks are padded to an even length.
        pos = body + static_cast<std::size_t>(size) + (size & 1u);
    }

    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!checkFormat(*format, error)) return std::nullopt;
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    // Rounds down, so an incomplete last frame is dropped: 10 data bytes at 4 per frame give 2
    // frames.
    const std::size_t frames = dataSize / format->blockAlign;
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }

    PcmData pcm;
    pcm.channels = format->channels;
    pcm.frequency = static_cast<int>(format->frequency);
    const std::size_t count = frames * format->channels;
    pcm.samples.resize(count);
    // 16-bit samples keep their value. The 8-bit range is scaled to match: 0 becomes -32768, 128
    // becomes 0 and 255 becomes 32512.
    if (format->bits == 16) {
        for (std::size_t i = 0; i < count; ++i)
            pcm.samples[i] = static_cast<std::int16_t>(readU16(data + 2 * i));
    } else {
        // 8-bit WAV samples are unsigned with 128 as silence.
        for (std::size_t i = 0; i < count; ++i)
            pcm.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    }
    return pcm;
}

std::optional<PcmData> WavFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read file";
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = "file too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what was really read, so after a short read Parse judges only real bytes
    // and not the zeros behind them.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(bytes, error);
}

}  // namespace dv
