/*
 * Checks the Utility helpers by comparing their results with fixed tables: number grouping, colour
 * text in both directions, shuffling, lookup by name and the network check. Most calls stand
 * alone; the shuffle tests also depend on the shared random generator and on the input list being
 * emptied by the call.
 */
#include "game/frame/Utility.hpp"

#include "engine/core/Core.hpp"
#include "engine/platform/Network.hpp"
#include "engine/render/Sprite.hpp"
#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

class UtilityTest : public GameTest {};

// The sign does not count as a digit: -999 gets no comma. INT_MIN is included because its positive
// value does not fit in an int.
TEST_F(UtilityTest, ThousandsSeparatorGroupsDigitsInThrees) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Utility::ChangeThousandsSeparator(value), text) << value;
}

// Prefixes are removed before the length is judged. "#0x#FF0x00FF" shrinks to FF00FF, six
// characters without alpha, while "#ff00ff00" keeps eight and its last pair gives alpha 0. With
// seven or ten characters left, only the first six are read.
TEST_F(UtilityTest, HexToColorReadsChannelsAfterRemovingPrefixes) {
    struct Case {
        const char* hex;
        dv::Color color;
    };
    const std::vector<Case> cases = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
        {"#ff00ff00", {1, 0, 1, 0}},
        // Only exactly eight characters carry alpha.
        {"#1234567", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        {"1234567890", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},
        // Every prefix goes, wherever it is.
        {"#0x#FF0x00FF", {1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::HexToColor(c.hex), c.color) << c.hex;
    }
}

// The texts cover a bad digit in the colour, a bad digit in the alpha pair, too few characters,
// and nothing left once the prefix is gone.
TEST_F(UtilityTest, HexToColorOfBadTextLogsAndAnswersWhite) {
    for (const char* bad : {"#GG0000", "#FFF", "", "0x", "12345z", "#FF0000zz"}) {
        // A new capture for each text, so the count of one error is per call.
        dv::LogCapture log;
        EXPECT_EQ(Utility::HexToColor(bad), dv::Color::White()) << bad;
        EXPECT_EQ(log.count(dv::LogLevel::Error), 1) << bad;
    }
}

TEST_F(UtilityTest, ColorToHexWritesFourUpperCaseChannels) {
    EXPECT_EQ(Utility::ColorToHex({1, 0, 0, 128 / 255.0f}), "FF000080");
    EXPECT_EQ(Utility::ColorToHex(dv::Color::White()), "FFFFFFFF");
    // Channels outside 0 to 1 are clamped, giving 00 and FF; 0.5 x 255 = 127.5 rounds up to 128,
    // which is 80.
    EXPECT_EQ(Utility::ColorToHex({-1, 2, 0.5f, 0}), "00FF8000");
    for (const char* hex : {"12AB34CD", "00000000", "7F807F80"}) {
        EXPECT_EQ(Utility::ColorToHex(Utility::HexToColor(hex)), hex);
    }
}

TEST_F(UtilityTest, ShuffleListGivesAPermutationAndEmptiesTheInput) {
    std::vector<int> empty;
    EXPECT_TRUE(Utility::ShuffleList(empty).empty());

    std::vector<int> input;
    for (int i = 0; i < 30; ++i) input.push_back(i);
    // Copied first, because the call empties its input.
    const std::vector<int> original = input;
    std::vector<int> shuffled = Utility::ShuffleList(input);
    EXPECT_TRUE(input.empty());
    // With 30 different values, a shuffle that happens to keep the order is too rare to matter.
    EXPECT_NE(shuffled, original);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, original);

    // Every order of three is reachable, so no position is ever left out of the draw.
    std::map<std::vector<int>, int> seen;
    // Three values have six orders, so an even draw gives each about 50 times in 300 rounds.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> three = {1, 2, 3};
        ++seen[Utility::ShuffleList(three)];
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(UtilityTest, ShuffleListRepeatsUnderTheSameSeed) {
    auto shuffleOnce = [] {
        std::vector<std::string> items = {"a", "b", "c", "d", "e", "f", "g"};
        return Utility::ShuffleList(items);
    };
    dv::Random::Seed(7);
    const auto first = shuffleOnce();
    // The same seed must be set again, since the first shuffle has moved the generator on.
    dv::Random::Seed(7);
    EXPECT_EQ(shuffleOnce(), first);
}

TEST_F(UtilityTest, GetItemSpriteFindsTheFirstByName) {
    dv::Sprite coin{.name = "coin"}, gem{.name = "gem"}, gem2{.name = "gem"};
    // The null entry has to be skipped, and of the two sprites named gem the earlier one must be
    // returned.
    const std::vector<const dv::Sprite*> sprites = {&coin, nullptr, &gem, &gem2};
    EXPECT_EQ(Utility::GetItemSprite(sprites, "gem"), &gem);
    EXPECT_EQ(Utility::GetItemSprite(sprites, "book"), nullptr);

    std::vector<dv::GameObject*> objects = {dv::GameObject::Create("a"), dv::GameObject::Create("b")};
    EXPECT_EQ(Utility::GetItemSprite(objects, "b"), objects[1]);
}

TEST_F(UtilityTest, CheckInternetFollowsNetworkReachability) {
    dv::Network::setReachableForTests(true);
    EXPECT_TRUE(Utility::CheckInternet());
    dv::Network::setReachableForTests(false);
    EXPECT_FALSE(Utility::CheckInternet());
}

}  // namespace
