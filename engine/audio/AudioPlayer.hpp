#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

#include <cstdint>
#include <memory>

namespace dv {

// One playing voice with its own clip, volume, pitch and loop flag, plus fire-and-forget
// one-shots. Follows the usual audio-source rules: Play on a paused player resumes it, Play on a
// playing one restarts it, Pause and Stop reach the one-shots too. Without an audio device the
// same calls keep the state logically (playing stays true until Stop, time does not advance), so
// game code and tests behave alike with and without sound.
class AudioPlayer {
  public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Changing the clip stops what was playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    // 0..1; applies at once to the main voice; one-shots keep the volume they started with.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Play speed (1 = normal), clamped to kMinPitch..kMaxPitch; applies at once.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    // Does nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;

    // Playback position of the main voice in seconds of the clip.
    float time() const;
    void setTime(float seconds);

    // Plays `clip` once at volume() × volumeScale without touching the main voice.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    int activeOneShots() const;

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

  private:
    enum class State { Stopped, Playing, Paused };

    // The OpenAL source, made on first play; 0 while no device is available or no voice is left.
    std::uint32_t source();
    State state() const;

    std::uint64_t id_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    // The state as asked for; with a live source the source's own state is the truth.
    State state_ = State::Stopped;
    float logicalTime_ = 0.0f;
    AudioHandle source_;
    bool bufferAttached_ = false;
};

}  // namespace dv
