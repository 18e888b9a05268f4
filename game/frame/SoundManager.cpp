#include "game/frame/SoundManager.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/frame/Data.hpp"

#include <utility>

namespace {

// The clip cache is rooted at the assets' sound folder (Data::path_sound), so a clip is found by its
// bare name. It remembers misses too, so a missing clip is warned about once, however often played.
std::shared_ptr<dv::AudioClip> LoadSound(std::string_view name) {
    return dv::AudioClips::Load(name);
}

}  // namespace

void SoundManager::Awake() {
    activeEffectLoop = std::make_unique<dv::AudioPlayer>();
    activeEffect = std::make_unique<dv::AudioPlayer>();
    activeBGM = std::make_unique<dv::AudioPlayer>();
    // Also here, not only on the first frame: the manager is often created by the very effect it then
    // plays, and that first sound must already follow the player's setting.
    SetBgmVolume();
    SetEffectVolume();
}

void SoundManager::Start() {
    SetBgmVolume();
    SetEffectVolume();
}

void SoundManager::PlayEffect(std::string_view effect) {
    PlayEffect(LoadSound(effect));
}

void SoundManager::PlayEffect(const std::shared_ptr<dv::AudioClip>& clip) {
    if (!activeEffect) return;
    activeEffect->setLoop(false);
    activeEffect->PlayOneShot(clip);
}

void SoundManager::PlayEffectLoop(std::string_view soundName) {
    if (!activeEffectLoop) return;
    activeEffectLoop->setLoop(false);
    activeEffectLoop->setClip(LoadSound(soundName));
    // Play on a playing channel starts over, so a repeated call with the same clip restarts it too.
    activeEffectLoop->Play();
}

void SoundManager::StopEffectLoop() {
    if (!activeEffectLoop) return;
    activeEffectLoop->Stop();
}

void SoundManager::PlayBGM(std::string_view music, bool isLoop) {
    if (!activeBGM) return;
    if (const auto& current = activeBGM->clip()) {
        if (current->name() == music) return;
        // The name is looked up again once the fade is over, as a fresh switch would.
        FadeBGM(0.0f).OnComplete([this, name = std::string(music), isLoop] {
            activeBGM->Stop();
            activeBGM->setClip(nullptr);
            PlayBGM(name, isLoop);
        });
        return;
    }
    StartBGM(LoadSound(music), isLoop);
}

void SoundManager::PlayBGM(const std::shared_ptr<dv::AudioClip>& clip, bool isLoop) {
    if (!activeBGM) return;
    if (const auto& current = activeBGM->clip()) {
        if (clip && current->name() == clip->name()) return;
        FadeBGM(0.0f).OnComplete([this, clip, isLoop] {
            activeBGM->Stop();
            activeBGM->setClip(nullptr);
            PlayBGM(clip, isLoop);
        });
        return;
    }
    StartBGM(clip, isLoop);
}

void SoundManager::StartBGM(std::shared_ptr<dv::AudioClip> clip, bool isLoop) {
    activeBGM->setLoop(isLoop);
    activeBGM->setVolume(Data::VolumeMusic);
    activeBGM->setClip(std::move(clip));
    activeBGM->Play();
}

void SoundManager::PauseBGM() {
    if (!activeBGM || !activeBGM->clip()) return;
    pauseResumeFade_.Kill();
    pauseResumeFade_ = FadeBGM(0.0f);
    activeBGM->Pause();
}

void SoundManager::ResumeBGM() {
    if (!activeBGM || !activeBGM->clip()) return;
    pauseResumeFade_.Kill();
    activeBGM->Play();
    activeBGM->setVolume(0.0f);
    pauseResumeFade_ = FadeBGM(Data::VolumeMusic);
}

void SoundManager::SetSpeedBGM(float speed) {
    if (!activeBGM) return;
    activeBGM->setPitch(speed);
}

void SoundManager::SetBgmVolume() {
    if (!activeBGM) return;
    activeBGM->setVolume(Data::VolumeMusic);
}

void SoundManager::SetEffectVolume() {
    const float volume = Data::VolumeEffect;
    if (activeEffect) activeEffect->setVolume(volume);
    if (activeEffectLoop) activeEffectLoop->setVolume(volume);
}

dv::TweenHandle SoundManager::FadeBGM(float to) {
    // Keyed to the manager, so a fade never touches the channels after the manager is gone.
    return dv::Tweens::To(
               this, [this] { return activeBGM->volume(); }, [this](float v) { activeBGM->setVolume(v); }, to,
               kFadeSeconds)
        .SetEase(dv::Ease::Linear)
        .SetUpdate(true);
}
