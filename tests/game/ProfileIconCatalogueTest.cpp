/*
 * Loads the profile icon catalogue from the shipped JSON file and from texts built here. A valid
 * list comes back whole, while one fault anywhere refuses the entire list and logs an error that
 * names the field.
 */
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/home/ProfileIconCatalogue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a list of exactly 12 icons, the fewest accepted: the given first one at index 0 and coin
// icons at 1 to 11. Extra entries start with their own comma and land at index 12, which is why
// the faults below name icons[12].
std::string Icons(const std::string& first, const std::string& rest = "") {
    std::string text = R"({"icons":[)" + first;
    for (int i = 1; i < 12; ++i)
        text += R"(,{"sprite":"profile_)" + std::to_string(i) + R"(","costType":"Coin","cost":100})";
    return text + rest + "]}";
}

TEST(ProfileIconCatalogueTest, TheShippedListHasTwelveIconsOrMoreWithAFreeFirstOne) {
    auto catalogue =
        ProfileIconCatalogue::LoadFromFile(dv::Paths::AssetDir() / ProfileIconCatalogue::kAssetFile);
    ASSERT_TRUE(catalogue);
    EXPECT_GE(catalogue->icons.size(), 12u);
    EXPECT_EQ(catalogue->icons.front().costType, CostType::Default);
    bool coin = false, gem = false, ads = false;
    for (const auto& icon : catalogue->icons) {
        coin |= icon.costType == CostType::Coin;
        gem |= icon.costType == CostType::Gem;
        ads |= icon.costType == CostType::Ads;
    }
    EXPECT_TRUE(coin && gem && ads) << "every kind of price is on sale";
}

TEST(ProfileIconCatalogueTest, ABadListIsRefusedNamingTheField) {
    const std::string free = R"({"sprite":"profile_0","costType":"Default","cost":0})";
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no list", R"({"icon":[]})", "icons: missing"},
        {"too few", R"({"icons":[)" + free + "]}", "at least 12"},
        {"no sprite", Icons(R"({"costType":"Default","cost":0})"), "icons[0].sprite: missing"},
        {"unknown price", Icons(free, R"(,{"sprite":"profile_1","costType":"Gold","cost":5})"),
         "icons[12].costType: unknown"},
        {"negative cost", Icons(free, R"(,{"sprite":"profile_1","costType":"Gem","cost":-5})"),
         "icons[12].cost: out of range"},
        {"free coin price", Icons(free, R"(,{"sprite":"profile_1","costType":"Coin","cost":0})"),
         "icons[12].cost"},
        {"a paid first icon", Icons(R"({"sprite":"profile_0","costType":"Gem","cost":5})"),
         "icons[0].costType"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so an error logged by an earlier one cannot satisfy this
        // check.
        dv::LogCapture log;
        EXPECT_FALSE(ProfileIconCatalogue::LoadFromText(c.text, "profile_icons.json")) << c.name;
        EXPECT_TRUE(log.contains(dv::LogLevel::Error, c.fault)) << c.name;
    }
    // The same 12 icons without a fault load, so the refusals above come from the altered entries.
    EXPECT_TRUE(ProfileIconCatalogue::LoadFromText(Icons(free), "profile_icons.json"));
}

}  // namespace
