/*
 * Hands out the ad-unit identifiers that the build defines as macros, and checks that a string has
 * the shape of one.
 */
#include "game/services/AdUnits.hpp"

#include <algorithm>
#include <cctype>

std::string_view AdUnits::DailyGift() {
    return DV_AD_UNIT_DAILY_GIFT;
}
std::string_view AdUnits::Revive() {
    return DV_AD_UNIT_REVIVE;
}
std::string_view AdUnits::AccessBonus() {
    return DV_AD_UNIT_ACCESS_BONUS;
}
std::string_view AdUnits::ClearBonus() {
    return DV_AD_UNIT_CLEAR_BONUS;
}
std::string_view AdUnits::PlayCount() {
    return DV_AD_UNIT_PLAY_COUNT;
}
std::string_view AdUnits::DailyGiftEpicEgg() {
    return DV_AD_UNIT_DAILY_GIFT_EPIC_EGG;
}

bool AdUnits::IsWellFormed(std::string_view adUnitId) {
    constexpr std::string_view kPrefix = "ca-app-pub-";
    constexpr std::size_t kAccountDigits = 16;
    constexpr std::size_t kUnitDigits = 10;
    if (!adUnitId.starts_with(kPrefix)) return false;
    std::string_view rest = adUnitId.substr(kPrefix.size());
    // The length, 16 + 1 + 10 = 27, is compared first, so that reading the slash at index 16 stays
    // in range and the two digit runs below are exactly 16 and 10 long.
    if (rest.size() != kAccountDigits + 1 + kUnitDigits || rest[kAccountDigits] != '/') return false;
    auto digits = [](std::string_view part) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    return digits(rest.substr(0, kAccountDigits)) && digits(rest.substr(kAccountDigits + 1));
}
