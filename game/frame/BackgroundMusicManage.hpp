#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <memory>
#include <vector>

// Picks the music of the scene it sits in and hands it to SoundManager on its first frame. Scenes that
// pick the same clip let the music run on without a break.
class BackgroundMusicManage : public dv::Component {
  public:
    // Tracks per stage number; stage number mod kStageTrackCycle picks one, whatever the length.
    static constexpr int kStageTrackCycle = 7;

    // Stage music, at least kStageTrackCycle entries.
    std::vector<std::shared_ptr<dv::AudioClip>> audioClips;
    // Boss-stage music, at least one entry; the tracks repeat in a cycle.
    std::vector<std::shared_ptr<dv::AudioClip>> bossAudioClips;
    // The menu music.
    std::shared_ptr<dv::AudioClip> mainTheme;
    // Set on the home scene's instance.
    bool isMainPage = false;

    void Start() override;

    // The music for the selected stage (GameData's run state), or the menu theme on the home scene.
    // Null, with an error logged, when the authored arrays are too short for the index.
    std::shared_ptr<dv::AudioClip> ChooseClip() const;
};
