/*
 * Checks the synthesised sounds as loaded clips, in raw 16-bit samples rather than by ear. The
 * fixture points the process-wide asset folder at the build's default one, and each test then
 * loads clips by name and measures them. Effects are compared with one another in loudness, block
 * breaks are summed into a mix to look for overflow, and music is judged by its length and by the
 * jump where its end meets its start. The name lists decide what is covered, so a clip missing
 * from them goes untested by the loops that use them.
 */
#include "engine/audio/AudioClips.hpp"
#include "engine/platform/Paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dv {
namespace {

// Every effect the game plays by name, letter for letter, including the computed variants.
std::vector<std::string> effectNames() {
    std::vector<std::string> names = {"sound_common_btn_in",
                                      "sound_common_btn_close",
                                      "Revive",
                                      "sound_play_sfx_in",
                                      "sound_play_sfx_addball",
                                      "sound_play_sfx_block_down",
                                      "sound_play_sfx_ball_comback",
                                      "sound_common_sfx_swipe",
                                      "sound_skin_btn_equip",
                                      "sound_result_sfx_levelup",
                                      "sound_common_sfx_coin",
                                      "sound_common_sfx_gem",
                                      "sound_common_sfx_error",
                                      "sound_common_sfx_get_skinmp3",
                                      "sound_play_sfx_lucky",
                                      "sound_play_sfx_allclearbonus0",
                                      "sound_play_sfx_allclearbonus1",
                                      "sound_play_sfx_allclearbonus2",
                                      "sound_play_common_sfx_ballcollect",
                                      "sound_home_btn_start",
                                      "sound_continue_sfx_default",
                                      "sound_gameover_sfx_newhighscore",
                                      "sound_gameover_sfx_default",
                                      "sound_play_sfx_revival",
                                      "sound_result_sfx_score",
                                      "sound_rocket_sfx_cool",
                                      "sound_rocket_sfx_ready",
                                      "breath",
                                      "sound_play_sfx_ball_shot",
                                      "sound_boss_sfx_attack0",
                                      "sound_boss_sfx_attack1",
                                      "sound_boss_sfx_special0",
                                      "sound_boss_sfx_special1"};
    // Five grades with three variants give 15 names, from sound_play_sfx_block1_destory0 to
    // sound_play_sfx_block5_destory2. The spelling is part of the name that is looked up, so it
    // has to stay as it is.
    for (int grade = 1; grade <= 5; ++grade)
        for (int v = 0; v < 3; ++v)
            names.push_back("sound_play_sfx_block" + std::to_string(grade) + "_destory" + std::to_string(v));
    for (int v = 0; v < 5; ++v) names.push_back("sound_gameover_sfx_cameraflash" + std::to_string(v));
    return names;
}

const std::vector<std::string> kMusic = {"bgm_stage_0", "bgm_stage_1",   "bgm_stage_2", "bgm_stage_3",
                                         "bgm_stage_4", "bgm_stage_5",   "bgm_stage_6", "bgm_boss_0",
                                         "bgm_boss_1",  "bgm_main_theme"};

int peakOf(std::span<const std::int16_t> s) {
    int peak = 0;
    // Widened to int before taking the absolute value, because -32768 becomes 32768, which a
    // 16-bit sample cannot hold.
    for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// The loudest 50 ms, in dB below full scale.
double loudestDb(const AudioClip& clip) {
    const auto s = clip.samples();
    // At 44100 Hz this is 2205 samples. A clip shorter than that is measured as a whole.
    const std::size_t window =
        std::min<std::size_t>(s.size(), static_cast<std::size_t>(clip.frequency() / 20));
    double run = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Running sum of squares: each step adds the newest sample and, once the window is full,
        // drops the one that left it. The squares are whole numbers small enough for a double to
        // hold their sum exactly, so no rounding error builds up.
        run += static_cast<double>(s[i]) * s[i];
        if (i >= window) run -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, run);
    }
    // Root mean square against full scale, so results are normally negative: a window holding a
    // steady 16384 gives 0.5, about -6 dB. A silent clip gives minus infinity.
    return 20.0 * std::log10(std::sqrt(best / window) / 32768.0);
}

// Reads the clips the build synthesised into its asset folder.
class ShippedSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept so that TearDown can give later tests in the same process the folder they had
        // before.
        previous_ = Paths::AssetDir();
        Paths::SetAssetDir(DV_DEFAULT_ASSET_DIR);
    }
    void TearDown() override {
        AudioClips::Clear();
        Paths::SetAssetDir(previous_);
    }
    std::filesystem::path previous_;
};

TEST_F(ShippedSoundsTest, EveryEffectExistsAndSitsNearTheOthersInLoudness) {
    std::vector<double> loudness;
    for (const auto& name : effectNames()) {
        auto clip = AudioClips::Load(name);
        // Asserted rather than expected, because the lines below dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name;
        // At least 6 dB of headroom, and not silent.
        const int peak = peakOf(clip->samples());
        // Against a full scale of 32768, 16500 is about -6 dB and 2000 about -24 dB.
        EXPECT_LT(peak, 16500) << name;
        EXPECT_GT(peak, 2000) << name;
        loudness.push_back(loudestDb(*clip));
    }
    // Only the copy is sorted: loudness must stay in the order of effectNames(), since the loop
    // below pairs the two by index.
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto names = effectNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The band is wider below than above: with a median of -20 dB, clips between -35 and -14
        // dB pass.
        EXPECT_LT(loudness[i], median + 6.0) << names[i] << " is much louder than the rest";
        EXPECT_GT(loudness[i], median - 15.0) << names[i] << " is barely audible next to the rest";
    }
}

TEST_F(ShippedSoundsTest, ABurstOfBlockBreaksDoesNotClip) {
    // Every block-break clip, 25 ms apart: denser than any volley.
    std::vector<int> mix(44100, 0);
    int n = 0;
    for (int grade = 1; grade <= 5; ++grade) {
        for (int v = 0; v < 3; ++v) {
            auto clip = AudioClips::Load("sound_play_sfx_block" + std::to_string(grade) + "_destory" +
                                         std::to_string(v));
            ASSERT_TRUE(clip);
            const auto s = clip->samples();
            // 1102 samples are 25 ms at 44100 Hz. The fifteenth clip therefore starts at 14 * 1102
            // = 15428, about 0.35 s into the one-second mix; anything past its end is dropped.
            const std::size_t at = static_cast<std::size_t>(n++) * 1102;
            for (std::size_t i = 0; i < s.size() && at + i < mix.size(); ++i) mix[at + i] += s[i];
        }
    }
    int peak = 0;
    // The mix is summed in int, so an overshoot shows up as a large peak instead of wrapping
    // round.
    for (int v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 32767);
}

TEST_F(ShippedSoundsTest, MusicLoopsLastBetweenTwentyAndFortySecondsAndJoinSmoothly) {
    for (const auto& name : kMusic) {
        auto clip = AudioClips::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GE(clip->length(), 20.0f) << name;
        EXPECT_LE(clip->length(), 40.0f) << name;
        const auto s = clip->samples();
        EXPECT_LT(peakOf(s), 32000) << name;
        // The step from the last sample back to the first must look like any other step of the
        // music: a click at the seam would stand far above the typical step.
        double sum = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const double d = static_cast<double>(s[i]) - s[i - 1];
            sum += d * d;
        }
        // Root mean square of the steps; n samples have n - 1 of them.
        const double typical = std::sqrt(sum / static_cast<double>(s.size() - 1));
        const double seam = std::abs(static_cast<double>(s.front()) - s.back());
        // With a typical step of 400, the seam must stay under 1200. The comparison is strict, so
        // a clip of constant value fails with 0 on both sides.
        EXPECT_LT(seam, 3.0 * typical) << name;
    }
}

}  // namespace
}  // namespace dv
