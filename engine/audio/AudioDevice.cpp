/*
 * Owns the OpenAL device and context and records each source and buffer made in them, so that
 * Shutdown can free them all. The state is one static object shared by all the methods. Handles
 * carry the session number they were made in, and Shutdown raises it, which makes older handles
 * fail IsLive. Without a context the create calls answer empty handles and the delete calls only
 * clear the handle they are given.
 */
#include "engine/audio/AudioDevice.hpp"

#include "engine/audio/OneShotPool.hpp"
#include "engine/core/Log.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace dv {

namespace {

// A non-null context is what makes sound available; `initialised` is also true after a failed open
// or InitNull. The master volume outlives Shutdown, while the sets belong to one session.
struct DeviceState {
    bool initialised = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Starts at 1 so that a zero session never matches a live one.
    std::uint32_t session = 1;
    float masterVolume = 1.0f;
    std::unordered_set<ALuint> sources;
    std::unordered_set<ALuint> buffers;
    bool budgetWarned = false;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

// NaN fails the comparison and comes out as 0.
float clampUnit(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

// A failed open counts as initialised too, so further calls answer false without trying again
// until Shutdown has run. The same holds after InitNull.
bool AudioDevice::Init(bool headless) {
    auto& s = state();
    if (s.initialised) return IsAvailable();
    s.initialised = true;
    // Has to be set before the device is opened, because OpenAL Soft takes its driver list from
    // the environment.
    if (headless) setenv("ALSOFT_DRIVERS", "null", 1);

    s.device = alcOpenDevice(nullptr);
    if (!s.device) {
        Log::Warning("Audio: no output device could be opened; sound is silent");
        return false;
    }
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || alcMakeContextCurrent(s.context) != ALC_TRUE) {
        Log::Warning("Audio: the output device refused a context; sound is silent");
        // The context goes first: OpenAL will not close a device that still has one.
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return false;
    }
    // Every source is a flat 2D voice: no distance fading, no panning.
    alDistanceModel(AL_NONE);
    // Applies a volume that was set before the device was opened.
    alListenerf(AL_GAIN, s.masterVolume);
    alGetError();
    const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio: output on ") + (name ? name : "an unnamed device"));
    return true;
}

void AudioDevice::InitNull() {
    auto& s = state();
    if (s.initialised) return;
    s.initialised = true;
}

// The one-shot pool is reset while the context still exists. Sources are deleted before buffers,
// because OpenAL refuses to delete a buffer that is attached to a source. With no context only the
// bookkeeping is reset.
void AudioDevice::Shutdown() {
    auto& s = state();
    OneShotPool::Reset();
    if (s.context) {
        for (ALuint id : s.sources) {
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
            alDeleteSources(1, &id);
        }
        for (ALuint id : s.buffers) alDeleteBuffers(1, &id);
        alGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        alcCloseDevice(s.device);
    }
    s.sources.clear();
    s.buffers.clear();
    s.context = nullptr;
    s.device = nullptr;
    s.initialised = false;
    s.budgetWarned = false;
    // OpenAL may hand out the same names again: a handle with id 5 from session 1 must not match a
    // new source 5 in session 2.
    ++s.session;
}

bool AudioDevice::IsAvailable() {
    return state().context != nullptr;
}

bool AudioDevice::IsInitialised() {
    return state().initialised;
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& s = state();
    s.masterVolume = clampUnit(volume);
    if (s.context) alListenerf(AL_GAIN, s.masterVolume);
}

float AudioDevice::MasterVolume() {
    return state().masterVolume;
}

// Answers an empty handle without a context, at the budget of 200, or when OpenAL refuses. Both
// kinds of shortage share one flag, so the log gets one warning per session.
AudioHandle AudioDevice::CreateSource() {
    auto& s = state();
    if (!s.context) return {};
    if (static_cast<int>(s.sources.size()) >= kMaxSources) {
        if (!s.budgetWarned) Log::Warning("Audio: every voice is in use; further sources stay silent");
        s.budgetWarned = true;
        return {};
    }
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        if (!s.budgetWarned) Log::Warning("Audio: OpenAL has no more voices; further sources stay silent");
        s.budgetWarned = true;
        return {};
    }
    // Pins the voice to the listener, so its place in the world plays no part.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    s.sources.insert(id);
    return {id, s.session};
}

// Handles are plain values and can be copied; the erase lets only the first copy delete the
// source. The caller's handle is cleared in any case.
void AudioDevice::DeleteSource(AudioHandle& source) {
    auto& s = state();
    if (IsLive(source) && s.sources.erase(source.id) > 0) {
        ALuint id = source.id;
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    source = {};
}

// Buffers are recorded for Shutdown, but only OpenAL itself limits their number here.
AudioHandle AudioDevice::CreateBuffer() {
    auto& s = state();
    if (!s.context) return {};
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) return {};
    s.buffers.insert(id);
    return {id, s.session};
}

void AudioDevice::DeleteBuffer(AudioHandle& buffer) {
    auto& s = state();
    if (IsLive(buffer) && s.buffers.erase(buffer.id) > 0) {
        ALuint id = buffer.id;
        alDeleteBuffers(1, &id);
        alGetError();
    }
    buffer = {};
}

bool AudioDevice::IsLive(const AudioHandle& handle) {
    const auto& s = state();
    return handle.id != 0 && handle.session == s.session && s.context != nullptr;
}

int AudioDevice::LiveSources() {
    return static_cast<int>(state().sources.size());
}

}  // namespace dv
