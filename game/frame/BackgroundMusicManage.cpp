#include "game/frame/BackgroundMusicManage.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/BossStage.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundManager.hpp"

#include <string>

namespace {

// The arrays are authored to be long enough; a short one is a scene mistake, shown in the log rather
// than read past its end.
std::shared_ptr<dv::AudioClip> Pick(const std::vector<std::shared_ptr<dv::AudioClip>>& clips, int index,
                                    const char* field) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        dv::Log::Error(std::string("BackgroundMusicManage: no ") + field + " entry " + std::to_string(index));
        return nullptr;
    }
    return clips[static_cast<std::size_t>(index)];
}

}  // namespace

void BackgroundMusicManage::Start() {
    // Without a clip the music of the previous scene goes on rather than fading to silence.
    auto clip = ChooseClip();
    if (!clip) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->PlayBGM(clip, true);
}

std::shared_ptr<dv::AudioClip> BackgroundMusicManage::ChooseClip() const {
    if (isMainPage) return mainTheme;
    const int stage = GameData::SelectStageNo;
    if (GameData::BossStage) {
        if (bossAudioClips.empty()) return Pick(bossAudioClips, 0, "bossAudioClips");
        const int count = static_cast<int>(bossAudioClips.size());
        return Pick(bossAudioClips, BossStage::CycleOf(stage) % count, "bossAudioClips");
    }
    return Pick(audioClips, stage % kStageTrackCycle, "audioClips");
}
