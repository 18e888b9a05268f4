/*
 * Checks the values that Data offers the rest of the game: the build's version and addresses, the
 * stored volumes and the device's language code. Volumes are assigned through Data and read back
 * from PlayerPrefs by key, while languages are set through a test override and compared with a
 * table.
 */
#include "game/frame/Data.hpp"

#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/BuildSettings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::SystemLanguage;

class DataTest : public GameTest {};

TEST_F(DataTest, VersionAndAddressesComeFromTheBuild) {
    EXPECT_EQ(Data::version, "1.0.5");
    EXPECT_EQ(Data::url_app, BuildSettings::StoreUrl());
    EXPECT_EQ(Data::url_othergame, BuildSettings::DeveloperUrl());
    EXPECT_EQ(Data::url_facebook, BuildSettings::CommunityUrl());
}

TEST_F(DataTest, VolumesDefaultToFullAndAreStored) {
    EXPECT_EQ(static_cast<float>(Data::VolumeEffect), 1.0f);
    EXPECT_EQ(static_cast<float>(Data::VolumeMusic), 1.0f);
    Data::VolumeMusic = 0.25f;
    Data::VolumeEffect = 0.0f;
    EXPECT_EQ(dv::PlayerPrefs::GetFloat("VolumeMusic"), 0.25f);
    // The fallback of 1 matters: if the silent volume had not been stored, this would read 1 and
    // fail, while a fallback of 0 would hide it.
    EXPECT_EQ(dv::PlayerPrefs::GetFloat("VolumeEffect", 1.0f), 0.0f);
}

TEST_F(DataTest, SystemLanguageLetterFollowsTheTable) {
    // Not all of these are standard language codes: English is "us", Japanese "jp" and Korean
    // "kr". The last three languages give an upper-case "US", which the case-sensitive comparison
    // keeps apart from English.
    const std::vector<std::pair<SystemLanguage, std::string>> cases = {
        {SystemLanguage::Afrikaans, "af"},
        {SystemLanguage::Belarusian, "by"},
        {SystemLanguage::Chinese, "zh"},
        {SystemLanguage::English, "us"},
        {SystemLanguage::Hebrew, "iw"},
        {SystemLanguage::Indonesian, "in"},
        {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Korean, "kr"},
        {SystemLanguage::SerboCroatian, "sh"},
        {SystemLanguage::Ukrainian, "uk"},
        {SystemLanguage::Vietnamese, "vi"},
        {SystemLanguage::Unknown, "un"},
        {SystemLanguage::ChineseSimplified, "US"},
        {SystemLanguage::ChineseTraditional, "US"},
        {SystemLanguage::Hindi, "US"},
    };
    for (const auto& [language, code] : cases) {
        dv::setDeviceLanguageForTests(language);
        // Asked again after each override, so an answer remembered from the first language would
        // fail on the second.
        EXPECT_EQ(Data::GetSystemLanguageLetter(), code) << dv::ToString(language);
    }
}

}  // namespace
