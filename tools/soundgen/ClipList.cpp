/*
 * Builds the table that pairs each clip name with a level and a callable that renders the sound.
 * Building it synthesizes nothing: an entry holds either a plain effect function or a lambda
 * carrying its own arguments, and samples appear once a caller invokes `make`. Hand-written
 * entries come first, then the block break and camera flash families made in loops, then the
 * music, whose entries wrap a Track for ComposeMusic. The finished vector is built once, on the
 * first call of AllClips, and shared by later callers.
 */
#include "ClipList.hpp"

#include "Effects.hpp"
#include "Music.hpp"

namespace soundgen {

namespace {

// Fills a Track from positional arguments. `tonic` is a MIDI note number and `progression` holds
// scale degrees counted from 0, one per bar, so {0, 4, 5, 3} in a major key means the chords I, V,
// vi, IV. Keep `bars` a multiple of 4, because the melody is written in four-bar phrases.
Track track(int tonic, bool minor, double bpm, int bars, std::vector<int> progression, Drums drums,
            bool arpeggio, double density, std::uint32_t seed) {
    Track t;
    t.tonic = tonic;
    t.minor = minor;
    t.bpm = bpm;
    t.bars = bars;
    t.progression = std::move(progression);
    t.drums = drums;
    t.arpeggio = arpeggio;
    t.melodyDensity = density;
    t.seed = seed;
    return t;
}

// The lambda owns a copy of the track, so composing works long after this argument is gone.
ClipEntry music(std::string name, Track t) {
    return {std::move(name), Level::Music, [t] { return ComposeMusic(t); }};
}

std::vector<ClipEntry> build() {
    std::vector<ClipEntry> clips = {
        {"sound_common_btn_in", Level::Ui, ButtonIn},
        {"sound_common_btn_close", Level::Ui, ButtonClose},
        {"Revive", Level::Jingle, Revive},
        {"sound_play_sfx_in", Level::Jingle, RunStart},
        {"sound_play_sfx_addball", Level::Ui, AddBall},
        {"sound_play_sfx_block_down", Level::Frequent, BlockDown},
        {"sound_play_sfx_ball_comback", Level::Frequent, BallComeBack},
        {"sound_common_sfx_swipe", Level::Ui, Swipe},
        {"sound_skin_btn_equip", Level::Ui, Equip},
        {"sound_result_sfx_levelup", Level::Jingle, LevelUp},
        {"sound_common_sfx_coin", Level::Ui, Coin},
        {"sound_common_sfx_gem", Level::Ui, Gem},
        {"sound_common_sfx_error", Level::Ui, Error},
        {"sound_common_sfx_get_skinmp3", Level::Jingle, RewardShown},
        {"sound_play_sfx_lucky", Level::Jingle, Lucky},
        {"sound_play_sfx_allclearbonus0", Level::Jingle, [] { return AllClear(0); }},
        {"sound_play_sfx_allclearbonus1", Level::Jingle, [] { return AllClear(1); }},
        {"sound_play_sfx_allclearbonus2", Level::Jingle, [] { return AllClear(2); }},
        {"sound_play_common_sfx_ballcollect", Level::Ui, BallCollect},
        {"sound_home_btn_start", Level::Ui, HomeStart},
        {"sound_continue_sfx_default", Level::Jingle, PopupOpen},
        {"sound_gameover_sfx_newhighscore", Level::Jingle, NewHighScore},
        {"sound_gameover_sfx_default", Level::Jingle, ResultStart},
        {"sound_play_sfx_revival", Level::Jingle, Revival},
        {"sound_result_sfx_score", Level::Ui, ScoreCount},
        {"sound_rocket_sfx_cool", Level::Ui, RocketCharged},
        {"sound_rocket_sfx_ready", Level::Ui, RocketReady},
        {"breath", Level::Jingle, Breath},
        // Authored clips of the play scene: the ball sound and the boss attacks.
        {"sound_play_sfx_ball_shot", Level::Frequent, BallShot},
        {"sound_boss_sfx_attack0", Level::Jingle, [] { return BossSpell(false, 0); }},
        {"sound_boss_sfx_attack1", Level::Jingle, [] { return BossSpell(false, 1); }},
        {"sound_boss_sfx_special0", Level::Jingle, [] { return BossSpell(true, 0); }},
        {"sound_boss_sfx_special1", Level::Jingle, [] { return BossSpell(true, 1); }},
    };
    // Five grades of three variants; the sixth grade plays the fifth grade's clips.
    for (int grade = 1; grade <= 5; ++grade) {
        // Both numbers are captured by value, since the loop variables no longer exist when `make`
        // runs. The names go from sound_play_sfx_block1_destory0 to
        // sound_play_sfx_block5_destory2.
        for (int variant = 0; variant < 3; ++variant) {
            clips.push_back(
                {"sound_play_sfx_block" + std::to_string(grade) + "_destory" + std::to_string(variant),
                 Level::Frequent, [grade, variant] { return BlockBreak(grade, variant); }});
        }
    }
    for (int variant = 0; variant < 5; ++variant) {
        clips.push_back({"sound_gameover_sfx_cameraflash" + std::to_string(variant), Level::Frequent,
                         [variant] { return CameraFlash(variant); }});
    }

    // Music: seven stage loops, two boss loops and the menu theme, all 27-36 s.
    clips.push_back(
        music("bgm_stage_0", track(48, false, 104, 12, {0, 4, 5, 3}, Drums::Light, false, 0.7, 1)));
    // Twelve bars of four beats at 96 bpm last 48 * 60 / 96 = 30 s. The last argument seeds both
    // melody and drum noise, so a new value gives a different tune over the same chords.
    clips.push_back(music("bgm_stage_1", track(55, false, 96, 12, {0, 5, 3, 4}, Drums::Light, true, 0.6, 2)));
    clips.push_back(
        music("bgm_stage_2", track(53, false, 112, 16, {5, 3, 0, 4}, Drums::Steady, false, 0.75, 3)));
    clips.push_back(
        music("bgm_stage_3", track(50, false, 100, 12, {0, 3, 5, 4}, Drums::Shaker, true, 0.7, 4)));
    clips.push_back(
        music("bgm_stage_4", track(51, false, 92, 12, {3, 4, 2, 5}, Drums::Light, false, 0.65, 5)));
    clips.push_back(
        music("bgm_stage_5", track(46, false, 108, 16, {0, 2, 3, 4}, Drums::Steady, true, 0.7, 6)));
    clips.push_back(
        music("bgm_stage_6", track(52, false, 116, 16, {0, 4, 3, 4}, Drums::Steady, false, 0.8, 7)));
    // In the minor scale degree 6 lies ten semitones above the tonic, so this progression ends on
    // the VII chord before it loops.
    clips.push_back(
        music("bgm_boss_0", track(45, true, 128, 16, {0, 5, 2, 6}, Drums::Driving, true, 0.8, 8)));
    clips.push_back(
        music("bgm_boss_1", track(50, true, 136, 16, {0, 6, 5, 4}, Drums::Driving, false, 0.85, 9)));
    clips.push_back(
        music("bgm_main_theme", track(53, false, 80, 12, {0, 2, 3, 4}, Drums::Shaker, true, 0.55, 10)));
    return clips;
}

}  // namespace

// The function-local static is initialised once, even with concurrent first callers, and the
// reference stays valid until the program's static objects are destroyed.
const std::vector<ClipEntry>& AllClips() {
    static const std::vector<ClipEntry> clips = build();
    return clips;
}

}  // namespace soundgen
