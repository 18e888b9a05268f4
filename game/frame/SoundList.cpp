/*
 * Builds the numbered clip names, picks random variants of them and lists the whole asset set. The
 * random picks and the list go through the same two name builders and the same variant counts, so
 * a picked clip is also a listed one.
 */
#include "game/frame/SoundList.hpp"

#include "engine/core/EffectRandom.hpp"

// The numbers are not checked: a grade or variant out of range gives a name that AllClipNames does
// not list.
std::string SoundList::blockBreakClip(int grade, int variant) {
    return "sound_play_sfx_block" + std::to_string(grade) + "_destory" + std::to_string(variant);
}

std::string SoundList::cameraFlashClip(int variant) {
    return "sound_gameover_sfx_cameraflash" + std::to_string(variant);
}

std::string SoundList::sound_play_sfx_block1_destory() {
    // Variants run from 0 to 2, so the count 3 serves as an exclusive upper bound.
    return blockBreakClip(1, dv::EffectRandom::Range(0, kBlockBreakVariants));
}
std::string SoundList::sound_play_sfx_block2_destory() {
    return blockBreakClip(2, dv::EffectRandom::Range(0, kBlockBreakVariants));
}
std::string SoundList::sound_play_sfx_block3_destory() {
    return blockBreakClip(3, dv::EffectRandom::Range(0, kBlockBreakVariants));
}
std::string SoundList::sound_play_sfx_block4_destory() {
    return blockBreakClip(4, dv::EffectRandom::Range(0, kBlockBreakVariants));
}
std::string SoundList::sound_play_sfx_block5_destory() {
    return blockBreakClip(5, dv::EffectRandom::Range(0, kBlockBreakVariants));
}
std::string SoundList::sound_play_sfx_block6_dsstory() {
    // Passing 6 here would name a clip beyond `kBlockBreakGrades`, which the asset list leaves
    // out.
    return blockBreakClip(5, dv::EffectRandom::Range(0, kBlockBreakVariants));
}

std::string SoundList::sound_gameover_sfx_cameraflash() {
    return cameraFlashClip(dv::EffectRandom::Range(0, kCameraFlashVariants));
}

std::vector<std::string> SoundList::AllClipNames() {
    // The fixed names are listed by hand, so a new clip constant must be added here as well or it
    // will be missing from the asset set.
    std::vector<std::string> names = {
        sound_common_btn_in,
        sound_common_btn_close,
        sound_revive,
        sound_play_sfx_in,
        sound_play_sfx_addball,
        sound_play_sfx_block_down,
        sound_play_sfx_ball_comback,
        sound_common_sfx_swipe,
        sound_skin_btn_equip,
        sound_result_sfx_levelup,
        sound_common_sfx_coin,
        sound_common_sfx_gem,
        sound_common_sfx_error,
        sound_common_sfx_get_skinmp3,
        sound_play_sfx_lucky,
        sound_play_sfx_allclearbonus0,
        sound_play_sfx_allclearbonus1,
        sound_play_sfx_allclearbonus2,
        sound_play_common_sfx_ballcollect,
        sound_home_btn_start,
        sound_continue_sfx_default,
        sound_gameover_sfx_newhighscore,
        sound_gameover_sfx_default,
        sound_play_sfx_revival,
        sound_result_sfx_score,
        sound_rocket_sfx_cool,
        sound_rocket_sfx_ready,
        sound_rocket_sfx_launch,
    };
    // Grades count from 1 and variants from 0: five times three gives fifteen names. The sixth
    // grade adds none, which keeps the list free of duplicates.
    for (int grade = 1; grade <= kBlockBreakGrades; ++grade) {
        for (int variant = 0; variant < kBlockBreakVariants; ++variant)
            names.push_back(blockBreakClip(grade, variant));
    }
    for (int variant = 0; variant < kCameraFlashVariants; ++variant)
        names.push_back(cameraFlashClip(variant));
    // Both music arrays are copied whole, so a track added to either is picked up without a change
    // here.
    names.insert(names.end(), kStageMusic.begin(), kStageMusic.end());
    names.insert(names.end(), kBossMusic.begin(), kBossMusic.end());
    names.push_back(kMainTheme);
    return names;
}
