#pragma once

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/WavFile.hpp"

#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace dv {

// A sound held in memory as 16-bit PCM. The OpenAL buffer is made on first play, so clips can be
// loaded before the device opens and survive it being reopened.
class AudioClip {
  public:
    AudioClip(std::string name, PcmData pcm);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a WAV file; answers nullptr and logs a warning naming the file when it is refused.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    // Seconds at normal pitch.
    float length() const;
    int channels() const { return pcm_.channels; }
    int frequency() const { return pcm_.frequency; }
    std::size_t frames() const { return pcm_.frames(); }
    std::span<const std::int16_t> samples() const { return pcm_.samples; }

    // The OpenAL buffer holding the samples; 0 while no device is available.
    std::uint32_t buffer();

  private:
    std::string name_;
    PcmData pcm_;
    AudioHandle buffer_;
};

}  // namespace dv
