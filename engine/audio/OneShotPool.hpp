#pragma once

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>

namespace dv {

// The shared voices behind AudioPlayer::PlayOneShot. One-shots overlap freely: a new one takes a
// finished voice, and only when all are busy does it replace the oldest, so the number of OpenAL
// sources stays fixed however many effects a burst asks for. Each voice remembers which player
// started it, so that player's Stop, Pause and UnPause reach its one-shots as well.
class OneShotPool {
  public:
    static constexpr int kVoices = 32;

    // `gain` and `pitch` are fixed at the start: later changes to the player do not reach it.
    static void Play(std::uint64_t owner, std::shared_ptr<AudioClip> clip, float gain, float pitch);
    static void Stop(std::uint64_t owner);
    static void Pause(std::uint64_t owner);
    static void Resume(std::uint64_t owner);
    // Voices of this owner still sounding or paused. Without a device a one-shot counts as
    // active until its owner stops it or a newer one takes its voice: there is no clock to end it.
    static int Active(std::uint64_t owner);
    static int ActiveTotal();

    // Drops every voice and its OpenAL source; the device calls it before closing.
    static void Reset();
};

}  // namespace dv
