#pragma once

#include <string_view>

// The ad-unit identifiers of the six rewarded-ad kinds, fixed when the game is built (the CMake cache
// options DV_AD_UNIT_*). Each has the ads SDK's shape: the application prefix "ca-app-pub-", the
// publisher's sixteen-digit account number, a slash and a ten-digit unit number. The defaults are
// placeholders of that shape; a release build passes the real ones.
class AdUnits {
  public:
    AdUnits() = delete;

    static std::string_view DailyGift();
    static std::string_view Revive();
    static std::string_view AccessBonus();
    static std::string_view ClearBonus();
    static std::string_view PlayCount();
    static std::string_view DailyGiftEpicEgg();

    // The identifier has the shape above.
    static bool IsWellFormed(std::string_view adUnitId);
};
