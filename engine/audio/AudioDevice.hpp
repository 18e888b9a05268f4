#pragma once

#include <cstdint>

namespace dv {

// An OpenAL name tagged with the device session that made it. A name from an earlier session
// (the device was shut down and opened again) is stale and must not be touched.
struct AudioHandle {
    std::uint32_t id = 0;
    std::uint32_t session = 0;
};

// The one OpenAL device and context of the app. Sound is never allowed to stop the game: when no
// output can be opened (no sound card, a refused context) every audio call stays valid and simply
// plays nothing, with players keeping their state logically.
class AudioDevice {
  public:
    // Opens the default output once; later calls do nothing. `headless` asks OpenAL Soft for its
    // null backend, which mixes in real time without a sound card. Answers IsAvailable().
    static bool Init(bool headless = false);
    // No OpenAL at all: players track play/pause/stop by state only. Deterministic, for tests.
    static void InitNull();
    // Stops every source and frees every OpenAL object. Players and clips that outlive it fall back
    // to silent state and reopen their objects if the device is initialised again.
    static void Shutdown();

    // True while an OpenAL context is current (a real card or the null backend).
    static bool IsAvailable();
    static bool IsInitialised();

    // The listener gain, 0..1, applied on top of every player's volume.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // Sources and buffers are counted against a fixed budget so that the app never runs OpenAL Soft
    // out of voices (it has 256). Answers a zero id when the device is unavailable or the budget
    // is spent.
    static AudioHandle CreateSource();
    static void DeleteSource(AudioHandle& source);
    static AudioHandle CreateBuffer();
    static void DeleteBuffer(AudioHandle& buffer);
    // True when the handle belongs to the current session.
    static bool IsLive(const AudioHandle& handle);
    static int LiveSources();

    static constexpr int kMaxSources = 200;
};

}  // namespace dv
