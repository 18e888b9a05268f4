/*
 * Looks a character's name up by exact language code, handing back a reference into the record or
 * to a static empty string that outlives the call.
 */
#include "game/progression/BallSkinData.hpp"

#include "game/frame/GameData.hpp"

const std::string& BallSkinData::LocalizedName(std::string_view countryCode) const {
    static const std::string kEmpty;
    for (const auto& item : multiLangName) {
        if (item.key == countryCode) return item.value;
    }
    return multiLangName.empty() ? kEmpty : multiLangName.front().value;
}

std::string BallSkinData::LocalizedName() const {
    return LocalizedName(GameData::CountryCode.get());
}
