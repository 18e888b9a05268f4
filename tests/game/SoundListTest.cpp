/*
 * Checks the sound names against their expected variants and against the files on disk. A computed
 * entry is a function that returns one of several numbered names, so it is called many times and
 * the set of results is compared with the full expected set. The complete name list is then
 * checked for duplicates, for some known members and for a .wav file behind each name.
 */
#include "game/frame/SoundList.hpp"

#include "game/GameTestSupport.hpp"
#include "game/frame/Data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class SoundListTest : public GameTest {};

// Draws the computed entry often enough to see every variant it can produce.
std::set<std::string> draws(std::string (*entry)()) {
    std::set<std::string> seen;
    // If five variants are equally likely, 200 draws miss one with a chance of about 2 in 10^19,
    // so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(entry());
    return seen;
}

std::set<std::string> variantsOf(const std::string& stem, int count) {
    std::set<std::string> names;
    // Numbering starts at 0: a count of 3 gives the stem followed by 0, 1 and 2.
    for (int i = 0; i < count; ++i) names.insert(stem + std::to_string(i));
    return names;
}

TEST_F(SoundListTest, ComputedEntriesDrawEveryVariantOfTheirGrade) {
    const std::vector<std::pair<std::string (*)(), std::string>> cases = {
        {&SoundList::sound_play_sfx_block1_destory, "sound_play_sfx_block1_destory"},
        {&SoundList::sound_play_sfx_block2_destory, "sound_play_sfx_block2_destory"},
        {&SoundList::sound_play_sfx_block3_destory, "sound_play_sfx_block3_destory"},
        {&SoundList::sound_play_sfx_block4_destory, "sound_play_sfx_block4_destory"},
        {&SoundList::sound_play_sfx_block5_destory, "sound_play_sfx_block5_destory"},
        // The sixth grade plays the fifth grade's clips.
        {&SoundList::sound_play_sfx_block6_dsstory, "sound_play_sfx_block5_destory"},
    };
    // Comparing whole sets catches a variant that is never drawn as well as a name outside the
    // range.
    for (const auto& [entry, stem] : cases) EXPECT_EQ(draws(entry), variantsOf(stem, 3)) << stem;
    EXPECT_EQ(draws(&SoundList::sound_gameover_sfx_cameraflash),
              variantsOf("sound_gameover_sfx_cameraflash", 5));
}

TEST_F(SoundListTest, AllClipNamesIsDistinctAndCoversTheComputedEntries) {
    const std::vector<std::string> names = SoundList::AllClipNames();
    const std::set<std::string> distinct(names.begin(), names.end());
    // The set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(distinct.size(), names.size());
    for (const auto& name : variantsOf("sound_play_sfx_block5_destory", 3)) EXPECT_TRUE(distinct.count(name));
    EXPECT_FALSE(distinct.count("sound_play_sfx_block6_destory0"));
    EXPECT_TRUE(distinct.count("breath"));
    EXPECT_TRUE(distinct.count("Revive"));
    EXPECT_TRUE(distinct.count(SoundList::kMainTheme));
}

TEST_F(SoundListTest, EveryClipNameHasAGeneratedSound) {
    const std::filesystem::path sounds = std::filesystem::path(DV_DEFAULT_ASSET_DIR) / Data::path_sound;
    std::vector<std::string> missing;
    for (const auto& name : SoundList::AllClipNames()) {
        // Collects the names instead of stopping at the first, so one failure shows the whole gap.
        if (!std::filesystem::is_regular_file(sounds / (name + ".wav"))) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << "missing under " << sounds << ": " << ::testing::PrintToString(missing);
}

}  // namespace
