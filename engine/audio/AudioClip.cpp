/*
 * Keeps a sound's samples in memory and uploads them to an OpenAL buffer when one is first asked
 * for. The constructor brings the PCM data into a layout the upload can take, whether it came from
 * LoadWav or from code. Because the samples stay here, buffer() can upload them again after the
 * device has been reopened.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/core/Log.hpp"

#include <AL/al.h>

namespace dv {

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {
    // Clips made by code get the same limits as files; a clip that breaks them plays as silence.
    const bool layoutOk = (pcm_.channels == 1 || pcm_.channels == 2) &&
                          pcm_.frequency >= WavFile::kMinFrequency &&
                          pcm_.frequency <= WavFile::kMaxFrequency;
    if (!layoutOk) {
        Log::Warning("Sound clip " + name_ + " has an unsupported layout; it plays as silence");
        pcm_.channels = 1;
        pcm_.frequency = WavFile::kMinFrequency;
        pcm_.samples.clear();
    }
    // Makes the sample count a whole multiple of the channel count, so stereo data does not end on
    // half a frame. It relies on the check above having left one or two channels.
    pcm_.samples.resize(pcm_.frames() * static_cast<std::size_t>(pcm_.channels));
}

AudioClip::~AudioClip() {
    AudioDevice::DeleteBuffer(buffer_);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::string error;
    auto pcm = WavFile::Read(file, error);
    if (!pcm) {
        Log::Warning("Sound clip refused: " + file.filename().string() + " (" + error + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(*pcm));
}

// For example, 22050 frames at 44100 Hz last 0.5 seconds.
float AudioClip::length() const {
    if (pcm_.frequency <= 0) return 0.0f;
    return static_cast<float>(pcm_.frames()) / static_cast<float>(pcm_.frequency);
}

std::uint32_t AudioClip::buffer() {
    if (AudioDevice::IsLive(buffer_)) return buffer_.id;
    // A stale handle is just dropped: Shutdown has already freed the buffer it named.
    buffer_ = {};
    if (!AudioDevice::IsAvailable() || pcm_.samples.empty()) return 0;
    buffer_ = AudioDevice::CreateBuffer();
    if (buffer_.id == 0) return 0;
    const ALenum format = pcm_.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Clears any earlier error, so that the check below reports only this upload.
    alGetError();
    alBufferData(buffer_.id, format, pcm_.samples.data(),
                 static_cast<ALsizei>(pcm_.samples.size() * sizeof(std::int16_t)), pcm_.frequency);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: OpenAL refused the samples of " + name_);
        // This also resets the handle, so the next call tries the upload again.
        AudioDevice::DeleteBuffer(buffer_);
        return 0;
    }
    return buffer_.id;
}

}  // namespace dv
