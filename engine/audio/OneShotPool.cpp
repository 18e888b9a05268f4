/*
 * Keeps a process-wide set of voices, created on demand and reused, that play short clips on
 * behalf of numbered owners. Play picks a voice, clears its last use, then tags it with an owner
 * and a serial number; Stop, Pause and Resume later find their voices by that owner. While a voice
 * has a live OpenAL source, the source's own state decides whether it is active; otherwise a flag
 * stands in for it.
 */
#include "engine/audio/OneShotPool.hpp"

#include <AL/al.h>

#include <vector>

namespace dv {

namespace {

struct Voice {
    AudioHandle source;
    std::uint64_t owner = 0;
    std::shared_ptr<AudioClip> clip;
    // Start order, to find the oldest voice when all are busy.
    std::uint64_t serial = 0;
    bool logicalActive = false;
    bool paused = false;
};

struct Pool {
    std::vector<Voice> voices;
    std::uint64_t nextSerial = 1;
};

Pool& pool() {
    static Pool p;
    return p;
}

// A paused voice counts as active, so takeVoice does not hand it out as finished.
bool isActive(const Voice& v) {
    if (AudioDevice::IsLive(v.source)) {
        ALint st = AL_STOPPED;
        alGetSourcei(v.source.id, AL_SOURCE_STATE, &st);
        return st == AL_PLAYING || st == AL_PAUSED;
    }
    return v.logicalActive;
}

// Stops before detaching, because OpenAL refuses to change the buffer of a playing or paused
// source. The source itself is kept for the next clip.
void silence(Voice& v) {
    if (AudioDevice::IsLive(v.source)) {
        alSourceStop(v.source.id);
        alSourcei(v.source.id, AL_BUFFER, 0);
    }
    v.clip.reset();
    v.owner = 0;
    v.logicalActive = false;
    v.paused = false;
}

// May return a voice that is still sounding, so the caller must silence it first. The reference
// holds only until the vector next grows or is cleared.
Voice& takeVoice() {
    auto& p = pool();
    for (auto& v : p.voices)
        if (!isActive(v)) return v;
    if (static_cast<int>(p.voices.size()) < OneShotPool::kVoices) {
        p.voices.emplace_back();
        p.voices.back().source = AudioDevice::CreateSource();
        return p.voices.back();
    }
    // The lowest serial started first: with 5, 3 and 9 the voice numbered 3 is replaced.
    Voice* oldest = &p.voices.front();
    for (auto& v : p.voices)
        if (v.serial < oldest->serial) oldest = &v;
    return *oldest;
}

}  // namespace

void OneShotPool::Play(std::uint64_t owner, std::shared_ptr<AudioClip> clip, float gain, float pitch) {
    if (!clip) return;
    Voice& v = takeVoice();
    silence(v);
    v.owner = owner;
    v.serial = pool().nextSerial++;
    v.clip = std::move(clip);
    // A voice made while no device was open stays silent; reopen it if one is open now.
    if (!AudioDevice::IsLive(v.source) && AudioDevice::IsAvailable()) v.source = AudioDevice::CreateSource();
    if (AudioDevice::IsLive(v.source)) {
        const ALuint id = v.source.id;
        alSourcei(id, AL_BUFFER, static_cast<ALint>(v.clip->buffer()));
        alSourcei(id, AL_LOOPING, AL_FALSE);
        alSourcef(id, AL_GAIN, gain);
        alSourcef(id, AL_PITCH, pitch);
        alSourcePlay(id);
    } else {
        v.logicalActive = true;
    }
}

void OneShotPool::Stop(std::uint64_t owner) {
    for (auto& v : pool().voices)
        if (v.owner == owner) silence(v);
}

void OneShotPool::Pause(std::uint64_t owner) {
    for (auto& v : pool().voices) {
        if (v.owner != owner || !isActive(v) || v.paused) continue;
        v.paused = true;
        if (AudioDevice::IsLive(v.source)) alSourcePause(v.source.id);
    }
}

void OneShotPool::Resume(std::uint64_t owner) {
    for (auto& v : pool().voices) {
        // Only voices that Pause marked are restarted, since alSourcePlay on a playing source
        // would begin it again from the start.
        if (v.owner != owner || !v.paused) continue;
        v.paused = false;
        if (AudioDevice::IsLive(v.source)) alSourcePlay(v.source.id);
    }
}

int OneShotPool::Active(std::uint64_t owner) {
    int n = 0;
    for (const auto& v : pool().voices)
        if (v.owner == owner && isActive(v)) ++n;
    return n;
}

int OneShotPool::ActiveTotal() {
    int n = 0;
    for (const auto& v : pool().voices)
        if (isActive(v)) ++n;
    return n;
}

void OneShotPool::Reset() {
    auto& p = pool();
    for (auto& v : p.voices) {
        silence(v);
        AudioDevice::DeleteSource(v.source);
    }
    p.voices.clear();
}

}  // namespace dv
