#pragma once

#include <array>
#include <string>
#include <vector>

// The clip names of every sound the game plays, so that callers never spell one themselves.
// The names are asset names ("Sounds/<name>") and match the generated clips letter for letter,
// odd spellings included.
class SoundList {
  public:
    SoundList() = delete;

    static inline const std::string sound_common_btn_in = "sound_common_btn_in";
    static inline const std::string sound_common_btn_close = "sound_common_btn_close";
    static inline const std::string sound_revive = "Revive";
    static inline const std::string sound_play_sfx_in = "sound_play_sfx_in";
    static inline const std::string sound_play_sfx_addball = "sound_play_sfx_addball";
    static inline const std::string sound_play_sfx_block_down = "sound_play_sfx_block_down";
    static inline const std::string sound_play_sfx_ball_comback = "sound_play_sfx_ball_comback";
    static inline const std::string sound_common_sfx_swipe = "sound_common_sfx_swipe";
    static inline const std::string sound_skin_btn_equip = "sound_skin_btn_equip";
    static inline const std::string sound_result_sfx_levelup = "sound_result_sfx_levelup";
    static inline const std::string sound_common_sfx_coin = "sound_common_sfx_coin";
    static inline const std::string sound_common_sfx_gem = "sound_common_sfx_gem";
    static inline const std::string sound_common_sfx_error = "sound_common_sfx_error";
    static inline const std::string sound_common_sfx_get_skinmp3 = "sound_common_sfx_get_skinmp3";
    static inline const std::string sound_play_sfx_lucky = "sound_play_sfx_lucky";
    static inline const std::string sound_play_sfx_allclearbonus0 = "sound_play_sfx_allclearbonus0";
    static inline const std::string sound_play_sfx_allclearbonus1 = "sound_play_sfx_allclearbonus1";
    static inline const std::string sound_play_sfx_allclearbonus2 = "sound_play_sfx_allclearbonus2";
    static inline const std::string sound_play_common_sfx_ballcollect = "sound_play_common_sfx_ballcollect";
    static inline const std::string sound_home_btn_start = "sound_home_btn_start";
    static inline const std::string sound_continue_sfx_default = "sound_continue_sfx_default";
    static inline const std::string sound_gameover_sfx_newhighscore = "sound_gameover_sfx_newhighscore";
    static inline const std::string sound_gameover_sfx_default = "sound_gameover_sfx_default";
    static inline const std::string sound_play_sfx_revival = "sound_play_sfx_revival";
    static inline const std::string sound_result_sfx_score = "sound_result_sfx_score";
    static inline const std::string sound_rocket_sfx_cool = "sound_rocket_sfx_cool";
    static inline const std::string sound_rocket_sfx_ready = "sound_rocket_sfx_ready";
    static inline const std::string sound_rocket_sfx_launch = "breath";

    // Block breaks of a combo grade: a random one of the grade's three variants on every call.
    static std::string sound_play_sfx_block1_destory();
    static std::string sound_play_sfx_block2_destory();
    static std::string sound_play_sfx_block3_destory();
    static std::string sound_play_sfx_block4_destory();
    static std::string sound_play_sfx_block5_destory();
    // The sixth grade reuses the fifth grade's clips: there are fifteen block-break clips, not eighteen.
    static std::string sound_play_sfx_block6_dsstory();
    // A random one of the five camera-shutter variants on every call.
    static std::string sound_gameover_sfx_cameraflash();

    static constexpr int kBlockBreakGrades = 5;
    static constexpr int kBlockBreakVariants = 3;
    static constexpr int kCameraFlashVariants = 5;
    // The clip of one grade (1..5) and variant (0..2), e.g. "sound_play_sfx_block2_destory1".
    static std::string blockBreakClip(int grade, int variant);
    // The clip of one variant (0..4), e.g. "sound_gameover_sfx_cameraflash3".
    static std::string cameraFlashClip(int variant);

    // Music clips the scenes pick from: the stage loops (stage number mod 7), the boss loops and the
    // menu theme.
    static inline const std::array<std::string, 7> kStageMusic = {
        "bgm_stage_0", "bgm_stage_1", "bgm_stage_2", "bgm_stage_3",
        "bgm_stage_4", "bgm_stage_5", "bgm_stage_6",
    };
    static inline const std::array<std::string, 2> kBossMusic = {"bgm_boss_0", "bgm_boss_1"};
    static inline const std::string kMainTheme = "bgm_main_theme";

    // Every distinct clip name the list can produce, music included: the asset set the game needs.
    static std::vector<std::string> AllClipNames();
};
