#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/tween/Tween.hpp"
#include "game/frame/Singleton.hpp"

#include <memory>
#include <string>
#include <string_view>

// Plays every sound of the app by clip name (names from SoundList) on three channels: overlapping
// one-shot effects, one replaceable effect, and the music. Survives scene loads, so music goes on
// across scenes that ask for the same clip.
//
//     SoundManager::Instance()->PlayEffect(SoundList::sound_common_btn_in);
//     SoundManager::Instance()->PlayBGM(SoundList::kMainTheme, true);
class SoundManager : public Singleton<SoundManager> {
  public:
    static constexpr const char* kTypeName = "SoundManager";
    // Length of every music fade (switch, pause, resume), in real seconds.
    static constexpr float kFadeSeconds = 0.1f;

    // The second effect channel: one clip at a time, which a caller may cut short or replace.
    std::unique_ptr<dv::AudioPlayer> activeEffectLoop;
    // Every effect here is a one-shot, so effects overlap freely.
    std::unique_ptr<dv::AudioPlayer> activeEffect;
    // The music: its clip is the music playing; no clip means silence.
    std::unique_ptr<dv::AudioPlayer> activeBGM;

    // Creates the three channels with the platform's defaults.
    void Awake() override;
    // Applies the stored volumes.
    void Start() override;

    // Once on the effect channel, overlapping any effect still sounding. A name without a clip plays
    // nothing (the clip cache warns once per name).
    void PlayEffect(std::string_view effect);
    void PlayEffect(const std::shared_ptr<dv::AudioClip>& clip);
    // On the second effect channel, from the start, replacing what it played. Plays once, not looped.
    void PlayEffectLoop(std::string_view soundName);
    void StopEffectLoop();

    // Switches the music: the same clip goes on untouched; another fades out over kFadeSeconds of real
    // time (so it completes while the game is paused), then the new clip starts at the stored volume.
    void PlayBGM(std::string_view music, bool isLoop);
    void PlayBGM(const std::shared_ptr<dv::AudioClip>& clip, bool isLoop);
    // Stops the music at once and leaves its volume at 0; ResumeBGM continues the same track, fading
    // back up to the stored volume. Both do nothing without music.
    void PauseBGM();
    void ResumeBGM();
    // Music play speed (pitch); bosses raise it as they weaken, every scene load sets it back to 1.
    void SetSpeedBGM(float speed);

    // Apply the stored volumes (the settings sliders call them while dragged).
    void SetBgmVolume();
    void SetEffectVolume();

  private:
    // Step 2 of a switch: the channel is empty, start `clip` (null: stay silent).
    void StartBGM(std::shared_ptr<dv::AudioClip> clip, bool isLoop);
    // Fades the music volume from where it stands to `to` over kFadeSeconds of real time, linear.
    dv::TweenHandle FadeBGM(float to);

    // The volume fade of the last PauseBGM or ResumeBGM: each stops the other's, so a quick pause and
    // resume cannot leave the volume where the older fade was heading.
    dv::TweenHandle pauseResumeFade_;
};
