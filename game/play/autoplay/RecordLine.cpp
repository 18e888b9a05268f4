/*
 * Turns the player's saved state into one line of name=value pairs. RecordFields pairs each name
 * with a function, and no value is read until RecordLine calls those functions in list order, so
 * the line shows the state at that moment. The counting helpers walk the character and mission
 * catalogues and give 0 when the catalogue is absent.
 */
#include "game/play/autoplay/RecordLine.hpp"

#include "game/frame/GameData.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/MissionData.hpp"
#include "game/progression/TutorialManage.hpp"

#include <algorithm>
#include <charconv>

namespace {

std::string Int(int value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float (809.6, not 809.599976).
std::string Float(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no closing null, so the string is built from the two pointers rather than
    // from the buffer alone.
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

int OwnedDragons() {
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    if (!catalogue) return 0;
    int owned = 0;
    // Ownership is looked up by the entry's id, not by its place in the list.
    for (const BallSkinData& character : catalogue->stageDifficultDatas)
        owned += GameData::isBallOwned(character.id);
    return owned;
}

int TopCharacterLevel() {
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    if (!catalogue) return 0;
    int top = 0;
    for (const BallSkinData& character : catalogue->stageDifficultDatas) {
        // A level stored for a character that is not owned is left out; with none owned the result
        // stays 0.
        if (GameData::isBallOwned(character.id)) top = std::max(top, GameData::characterLevel(character.id));
    }
    return top;
}

// Claims the record holds: today's daily claims and every campaign step taken.
int MissionClaims() {
    const MissionCatalogue* missions = MissionCatalogue::Asset();
    if (!missions) return 0;
    int claims = 0;
    for (const MissionData& mission : missions->dailyMissions)
        claims += GameData::IsMissionCompleted(mission.ID);
    // The campaign index is counted from 1: a mission at index 4 adds three claims, one at index 1
    // adds none.
    for (const MissionData& mission : missions->campaignMissions)
        claims += GameData::GetMissionIndex(mission.ID) - 1;
    return claims;
}

}  // namespace

std::vector<RecordField> RecordFields() {
    return {
        {"level", [] { return Int(GameData::PlayerLevel); }},
        {"exp", [] { return Float(GameData::PlayerExp); }},
        {"coins", [] { return Int(GameData::Coin); }},
        {"gems", [] { return Int(GameData::Gem); }},
        {"books", [] { return Int(GameData::Book); }},
        {"best_stage", [] { return Int(GameData::BestStage); }},
        {"best_score", [] { return Int(GameData::BestScore); }},
        {"plays_left",
         [] {
             LimitManager* limit = LimitManager::Instance();
             // A 0 here can also mean that there is no LimitManager yet.
             return Int(limit ? limit->playCount : 0);
         }},
        {"nickname", [] { return static_cast<std::string>(GameData::NickName); }},
        {"icon", [] { return Int(GameData::Select_Icon); }},
        {"dragons", [] { return Int(OwnedDragons()); }},
        {"top_level", [] { return Int(TopCharacterLevel()); }},
        {"missions", [] { return Int(MissionClaims()); }},
        {"tour", [] { return TutorialManage::TourProgress(); }},
    };
}

std::string RecordLine(const std::vector<RecordField>& fields) {
    std::string line = "RECORD";
    for (const RecordField& field : fields) line += " " + field.name + "=" + field.value();
    return line;
}
