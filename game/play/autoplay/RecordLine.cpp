#include "game/play/autoplay/RecordLine.hpp"

#include "game/frame/GameData.hpp"
#include "game/progression/LimitManager.hpp"
#include "game/progression/TutorialManage.hpp"

#include <charconv>

namespace {

std::string Int(int value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float (809.6, not 809.599976).
std::string Float(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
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
             return Int(limit ? limit->playCount : 0);
         }},
        {"nickname", [] { return static_cast<std::string>(GameData::NickName); }},
        {"icon", [] { return Int(GameData::Select_Icon); }},
        {"tour", [] { return TutorialManage::TourProgress(); }},
    };
}

std::string RecordLine(const std::vector<RecordField>& fields) {
    std::string line = "RECORD";
    for (const RecordField& field : fields) line += " " + field.name + "=" + field.value();
    return line;
}
