/*
 * Plays one clip through an OpenAL source made when first needed, and overlapping one-shots
 * through OneShotPool under this player's id. While the source is live, OpenAL is asked for the
 * state and position; otherwise state_ and logicalTime_ stand in, so the calls work without a
 * device. Volume, pitch and loop are stored before they are passed on, which lets source() apply
 * them again to a new source after the device is reopened.
 */
#include "engine/audio/AudioPlayer.hpp"

#include "engine/audio/OneShotPool.hpp"

#include <AL/al.h>

#include <algorithm>

namespace dv {

namespace {

// Ids count up from 1 and are not reused, so a new player cannot pick up the one-shots of a
// destroyed one.
std::uint64_t nextPlayerId() {
    static std::uint64_t next = 1;
    return next++;
}

float clampUnit(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

AudioPlayer::AudioPlayer() : id_(nextPlayerId()) {}

AudioPlayer::~AudioPlayer() {
    OneShotPool::Stop(id_);
    AudioDevice::DeleteSource(source_);
}

// Answers 0 when no source can be had, and the player then goes on by state alone. A new source
// has no buffer, so the attached flag is cleared for Play to see.
std::uint32_t AudioPlayer::source() {
    if (AudioDevice::IsLive(source_)) return source_.id;
    source_ = {};
    bufferAttached_ = false;
    if (!AudioDevice::IsAvailable()) return 0;
    source_ = AudioDevice::CreateSource();
    if (source_.id == 0) return 0;
    alSourcef(source_.id, AL_GAIN, volume_);
    alSourcef(source_.id, AL_PITCH, pitch_);
    alSourcei(source_.id, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    return source_.id;
}

// OpenAL's word wins while the source is live: a clip that has run out reads as Stopped although
// state_ still says Playing. A source that was not yet played counts as Stopped too.
AudioPlayer::State AudioPlayer::state() const {
    if (!AudioDevice::IsLive(source_)) return state_;
    ALint st = AL_STOPPED;
    alGetSourcei(source_.id, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return State::Playing;
    if (st == AL_PAUSED) return State::Paused;
    return State::Stopped;
}

void AudioPlayer::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    if (AudioDevice::IsLive(source_)) {
        // The source is stopped first because OpenAL refuses to change the buffer of a playing or
        // paused one. One-shots play on.
        alSourceStop(source_.id);
        alSourcei(source_.id, AL_BUFFER, 0);
    }
    bufferAttached_ = false;
    state_ = State::Stopped;
    logicalTime_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioPlayer::setVolume(float volume) {
    volume_ = clampUnit(volume);
    if (AudioDevice::IsLive(source_)) alSourcef(source_.id, AL_GAIN, volume_);
}

void AudioPlayer::setPitch(float pitch) {
    // Only NaN differs from itself; it gives normal pitch, since clamp would let it through.
    pitch_ = pitch == pitch ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (AudioDevice::IsLive(source_)) alSourcef(source_.id, AL_PITCH, pitch_);
}

void AudioPlayer::setLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice::IsLive(source_)) alSourcei(source_.id, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioPlayer::Play() {
    if (!clip_) return;
    // Read before state_ changes, because state() answers state_ when there is no live source.
    const State before = state();
    state_ = State::Playing;
    if (before == State::Paused) OneShotPool::Resume(id_);
    // A restart begins at the top; from stopped, a position set with setTime is kept.
    if (before == State::Playing) logicalTime_ = 0.0f;
    const std::uint32_t id = source();
    if (id == 0) return;
    // Attached once per source and clip; a paused source would refuse a new buffer when it is
    // resumed.
    if (!bufferAttached_) {
        alSourcei(id, AL_BUFFER, static_cast<ALint>(clip_->buffer()));
        bufferAttached_ = true;
    }
    // OpenAL's own rule matches ours: a paused source resumes, a playing one starts over.
    alSourcePlay(id);
    // Starting from stopped begins at 0, so the kept position is applied afterwards: setTime(1.5)
    // and then Play starts at 1.5 seconds.
    if (before == State::Stopped && logicalTime_ > 0.0f) alSourcef(id, AL_SEC_OFFSET, logicalTime_);
}

void AudioPlayer::Pause() {
    // One-shots pause with their player even when its main voice is idle.
    OneShotPool::Pause(id_);
    if (state() != State::Playing) return;
    state_ = State::Paused;
    if (AudioDevice::IsLive(source_)) alSourcePause(source_.id);
}

// One-shots resume even if the main voice was not paused; Play runs only for a paused voice, so a
// stopped one is not started.
void AudioPlayer::UnPause() {
    OneShotPool::Resume(id_);
    if (state() == State::Paused) Play();
}

void AudioPlayer::Stop() {
    state_ = State::Stopped;
    logicalTime_ = 0.0f;
    if (AudioDevice::IsLive(source_)) alSourceStop(source_.id);
    OneShotPool::Stop(id_);
}

bool AudioPlayer::isPlaying() const {
    return state() == State::Playing;
}

bool AudioPlayer::isPaused() const {
    return state() == State::Paused;
}

float AudioPlayer::time() const {
    if (!AudioDevice::IsLive(source_)) return logicalTime_;
    ALfloat seconds = 0.0f;
    alGetSourcef(source_.id, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Clamped to the clip, with NaN as 0: asking for 5 in a 2 second clip gives 2. Without an attached
// buffer the position waits for the next Play.
void AudioPlayer::setTime(float seconds) {
    if (!clip_) return;
    const float length = clip_->length();
    logicalTime_ = seconds >= 0.0f ? std::min(seconds, length) : 0.0f;
    if (AudioDevice::IsLive(source_) && bufferAttached_) alSourcef(source_.id, AL_SEC_OFFSET, logicalTime_);
}

// Volume and pitch are taken at the moment of the call: player volume 0.5 with scale 0.5 plays at
// 0.25. A scale above 1 counts as 1, and later setVolume or setPitch calls are not passed on to
// the pool.
void AudioPlayer::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    OneShotPool::Play(id_, std::move(clip), clampUnit(volume_ * clampUnit(volumeScale)), pitch_);
}

int AudioPlayer::activeOneShots() const {
    return OneShotPool::Active(id_);
}

}  // namespace dv
