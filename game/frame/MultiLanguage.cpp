/*
 * Picks a label's text from its translations by the stored language code; Start does this once, so
 * a later change of code leaves a label that has already started as it is.
 */
#include "game/frame/MultiLanguage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"

void MultiLanguage::Start() {
    textObject = GetComponent<dv::Text>();
    const std::string code = GameData::CountryCode;
    if (textObject) textObject->setText(TextFor(items, code));
}

std::string MultiLanguage::TextFor(const std::vector<LocalizationItem>& items, const std::string& code) {
    for (const LocalizationItem& item : items) {
        if (item.key == code) return item.value;
    }
    return items.empty() ? std::string() : items.front().value;
}
