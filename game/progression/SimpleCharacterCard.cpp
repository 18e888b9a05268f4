/*
 * Fills a card's widgets from a character's data and the level the player's record holds for it.
 * SetUp binds the data and sets what does not depend on the level, then calls SetLevelStat, which
 * can be called again alone after an upgrade. Widgets that are not set are skipped, so small and
 * large cards can share the code.
 */
#include "game/progression/SimpleCharacterCard.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/DecimalText.hpp"
#include "game/progression/PanelCharacters.hpp"

#include <string>

dv::Color SimpleCharacterCard::RarityTint(CharacterClass characterClass) {
    switch (characterClass) {
        case CharacterClass::basic:
            return {1, 1, 1, 1};
        case CharacterClass::Normal:
            return {0.32f, 1, 0, 1};
        case CharacterClass::Rare:
            return {0, 0.2f, 1, 1};
        case CharacterClass::Epic:
            return {0.91f, 0, 1, 1};
        case CharacterClass::Legendary:
            return {1, 0.85f, 0, 1};
        case CharacterClass::Infinity:
            return {1, 0.07f, 0, 1};
        case CharacterClass::God:
            return {0, 0, 0, 1};
    }
    return {0.32f, 1, 0, 1};
}

void SimpleCharacterCard::SetUp(const BallSkinData& characterData) {
    // Only the address is kept, so the character data must outlive the card or its next SetUp.
    data = &characterData;
    if (characterImage) characterImage->sprite = dv::SpriteAtlas::Get(characterData.dragonImage);
    if (characterName) characterName->setText(characterData.LocalizedName());
    // A Star of 3 switches on entries 0, 1 and 2 and switches the others off, which also resets a
    // reused card.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i]) starts[i]->SetActive(static_cast<int>(i) < characterData.Star);
    }
    if (characterLabel) characterLabel->setColor(RarityTint(characterData.characterClass));
    // Zero means no handler is attached yet. The handler reads `data` when tapped, so a card set
    // up again selects its newest character.
    if (selectable && button && tapListener_ == 0) {
        dv::Ref<SimpleCharacterCard> self(this);
        tapListener_ = button->onClick.AddListener([self] {
            if (self) self->SelectCharacter();
        });
    }
    SetLevelStat();
}

void SimpleCharacterCard::SetLevelStat() {
    if (!data) return;
    const int level = GameData::characterLevel(data->id);
    if (characterLevel) characterLevel->setText(std::to_string(level));
    if (characterATK) characterATK->setText(std::to_string(CharacterStats::Attack(*data, level)));
    if (characterCRT) characterCRT->setText(DecimalText(CharacterStats::CriticalRate(*data, level)));
    if (characterCrtATK) characterCrtATK->setText(DecimalText(CharacterStats::CriticalDamage(*data, level)));
    if (characterBall) characterBall->setText(std::to_string(CharacterStats::Balls(*data, level)));
}

void SimpleCharacterCard::UpgradeEffect() {
    if (upgradeAnimator) upgradeAnimator->Play("Upgrade");
}

// The card changes nothing on itself; without a roster panel the tap has no effect.
void SimpleCharacterCard::SelectCharacter() {
    if (!data) return;
    if (PanelCharacters* panel = PanelCharacters::Instance()) panel->SelectCharacter(*data);
}
