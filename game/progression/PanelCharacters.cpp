/*
 * Builds the list of owned characters, tracks the selected one and sells its upgrades. Open
 * rebuilds the cards and then selects the character stored in GameData; SelectCharacter and a paid
 * Upgrade both end in ShowUpgradeState, which sets the buttons from the level. Levels, coins and
 * books live in GameData, while `select` only points at a catalogue entry, so the catalogue must
 * outlive the selection.
 */
#include "game/progression/PanelCharacters.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/CharacterModelView.hpp"
#include "game/progression/CharacterStats.hpp"
#include "game/progression/SimpleCharacterCard.hpp"

#include <string>

PanelCharacters* PanelCharacters::Instance() {
    return SceneRegistry::Find<PanelCharacters>();
}

void PanelCharacters::Open() {
    // Opened while still hidden, so this runs before any handler of the panel's own.
    if (!characterDatabase) characterDatabase = CharacterDatas::Asset();
    PanelBase::Open();
    CharacterListSetUp();
    SelectCharacterSetUp();
}

void PanelCharacters::CharacterListSetUp() {
    // Cleared first so that it holds no card about to be destroyed, even when an early return
    // follows.
    cardList.clear();
    if (!characterListParents) return;
    dv::Transform& parent = *characterListParents;
    for (int i = 0; i < parent.childCount(); ++i) {
        dv::GameObject& old = parent.GetChild(i)->gameObject();
        // Out of the layout now; gone at the end of the frame.
        old.SetActive(false);
        // Destruction is deferred, so the child count and the indices stay put while the loop
        // runs.
        dv::Destroy(&old);
    }
    if (!characterDatabase || !characterListPrefab) return;
    const auto& list = characterDatabase->stageDifficultDatas;
    // The first entry is the starting character; it is never listed.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const BallSkinData& entry = list[i];
        if (!GameData::isBallOwned(entry.id)) continue;
        dv::GameObject* copy = dv::Instantiate(*characterListPrefab, &parent);
        auto* card = copy->GetComponent<SimpleCharacterCard>();
        if (!card) continue;
        cardList.emplace_back(card);
        card->SetUp(entry);
    }
}

void PanelCharacters::SelectCharacterSetUp() {
    if (!characterDatabase) return;
    // Goes through the full selection, so opening the panel also plays the equip sound and writes
    // back the id of the entry found.
    SelectCharacter(characterDatabase->GetById(GameData::SelectBallNum));
}

void PanelCharacters::SelectCharacter(const BallSkinData& characterData) {
    // Keeps the address, so the argument must be a lasting catalogue entry and not a temporary.
    select = &characterData;
    if (RenderObjectTransform) CharacterModelView::Show(*RenderObjectTransform, characterData);
    UiKit::PlayEffect(SoundList::sound_skin_btn_equip);
    if (selectCharacterCard) selectCharacterCard->SetUp(characterData);
    GameData::SelectBallNum = characterData.id;
    ShowUpgradeState(GameData::characterLevel(characterData.id));
}

void PanelCharacters::ShowUpgradeState(int level) {
    if (!select) return;
    const bool maxed = CharacterStats::IsMaxed(*select, level);
    // Asked only for a level that can still rise, so maxed and last never hold together and at
    // most one of the three buttons is switched on.
    const bool last = !maxed && CharacterStats::IsLastUpgrade(*select, level);
    if (LastUpgradeButton) {
        LastUpgradeButton->SetActive(last);
        if (UpgradeButton) UpgradeButton->SetActive(!maxed && !last);
    } else if (UpgradeButton) {
        UpgradeButton->SetActive(!maxed);
    }
    if (MaxButton) MaxButton->SetActive(maxed);
    if (!maxed && UpgradeCost)
        UpgradeCost->setText(std::to_string(CharacterStats::UpgradeCoinPrice(*select, level)));
}

void PanelCharacters::Upgrade() {
    if (!select) return;
    const BallSkinData& character = *select;
    const int level = GameData::characterLevel(character.id);
    if (CharacterStats::IsMaxed(character, level)) return;
    if (CharacterStats::IsLastUpgrade(character, level)) {
        if (GameData::Book < CharacterStats::kLastUpgradeBooks) {
            UiKit::PlayEffect(SoundList::sound_common_sfx_error);
            return;
        }
        UiKit::PlayEffect(SoundList::sound_common_sfx_get_skinmp3);
        GameData::setCharacterLevel(character.id, level + 1);
        GameData::Book -= CharacterStats::kLastUpgradeBooks;
    } else {
        // The price belongs to the level before the step, so it is taken before setCharacterLevel.
        // At a price of 300, 300 coins are enough and leave 0, while 299 play the error sound and
        // change nothing.
        const int price = CharacterStats::UpgradeCoinPrice(character, level);
        if (GameData::Coin < price) {
            UiKit::PlayEffect(SoundList::sound_common_sfx_error);
            return;
        }
        UiKit::PlayEffect(SoundList::sound_common_sfx_get_skinmp3);
        GameData::setCharacterLevel(character.id, level + 1);
        GameData::Coin -= price;
    }
    GameData::NumberOfUpgrade += 1;
    if (selectCharacterCard) selectCharacterCard->SetUp(character);
    for (const auto& card : cardList) {
        // Compared by address, so this finds the list card only when it was set up from the same
        // catalogue entry as `select`.
        if (card && card->data == select) card->SetLevelStat();
    }
    if (selectCharacterCard) selectCharacterCard->UpgradeEffect();
    // Passes the new level, so the buttons and the price already fit the step after this one.
    ShowUpgradeState(level + 1);
}
