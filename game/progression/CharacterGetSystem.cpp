/*
 * Runs the egg overlay as a timed sequence. EggOpen clears the old state, keeps the price and
 * callback and shows the egg; OpenEgg then starts OpenSequence, which draws, records ownership,
 * runs the callback and fills the window after a wait. A new character's window stays until
 * CharacterGet, while a duplicate is refunded and closed by the sequence. Both endings, and a
 * failed draw, go through Reset. The tutorial path shares the egg and the window but uses a fixed
 * character and records ownership only in TutoCharacterGet.
 */
#include "game/progression/CharacterGetSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/CommonUI.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterModelView.hpp"
#include "game/progression/DecimalText.hpp"
#include "game/progression/TutorialManage.hpp"
#include "game/progression/TutorialSystem.hpp"

#include <string>
#include <utility>

namespace {

void RefreshGemFigure() {
    if (CoinGem* bar = CommonUI::CurrentBar()) bar->SetGem();
}

void SetText(const dv::Ref<dv::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

CharacterGetSystem* CharacterGetSystem::instance() {
    return SceneRegistry::Find<CharacterGetSystem>();
}

void CharacterGetSystem::Awake() {
    // A catalogue assigned beforehand is kept; the shared one only fills the gap.
    if (!characterDatabase) characterDatabase = CharacterDatas::Asset();
}

void CharacterGetSystem::Start() {
    EggProbabilitiesSetup();
}

// Each table must add up to 1 within kProbabilityTolerance or GetRandomCharacter refuses it, so
// changing one weight means changing another: the rare egg has 0.4 + 0.4 + 0.15 + 0.05.
void CharacterGetSystem::EggProbabilitiesSetup() {
    using C = CharacterClass;
    normalEggProbabilities = {{C::Normal, 0.6f}, {C::Rare, 0.3f}, {C::Epic, 0.1f}};
    rareEggProbabilities = {{C::Normal, 0.4f}, {C::Rare, 0.4f}, {C::Epic, 0.15f}, {C::Legendary, 0.05f}};
    epicEggProbabilities = {
        {C::Rare, 0.6f}, {C::Epic, 0.3f}, {C::Legendary, 0.05f}, {C::Infinity, 0.03f}, {C::God, 0.02f}};
    legendEggProbabilities = {{C::Epic, 0.6f}, {C::Legendary, 0.25f}, {C::Infinity, 0.1f}, {C::God, 0.05f}};
}

const ClassProbabilities& CharacterGetSystem::ProbabilitiesFor(EggClass eggClass) const {
    switch (eggClass) {
        case EggClass::Epic:
            return epicEggProbabilities;
        case EggClass::Rare:
            return rareEggProbabilities;
        case EggClass::Legendry:
            return legendEggProbabilities;
        default:
            return normalEggProbabilities;
    }
}

bool CharacterGetSystem::isShowing() const {
    return mainPanel && mainPanel->activeSelf();
}

void CharacterGetSystem::ShowEgg(EggClass eggClass) {
    if (mainPanel) mainPanel->SetActive(true);
    selectEggClass = eggClass;
    const auto index = static_cast<std::size_t>(eggClass);
    dv::GameObject* egg = index < Eggs.size() ? Eggs[index].get() : nullptr;
    if (egg) {
        egg->SetActive(true);
        eggAnimator = dv::Ref<dv::Animator>(egg->GetComponent<dv::Animator>());
    }
    PlayEggState("Advent");
    UiKit::PlayEffect(SoundList::sound_home_btn_start);
}

void CharacterGetSystem::PlayEggState(const char* state) {
    if (eggAnimator) eggAnimator->Play(state);
}

void CharacterGetSystem::EggOpen(EggClass eggClass, int paidGems, std::function<void()> onDrawn) {
    // Has to come before ShowEgg, because it hides the panel and eggs that ShowEgg turns on. It
    // also stops a sequence left from the previous egg before the price and callback are replaced.
    Reset();
    paidGems_ = paidGems;
    onDrawn_ = std::move(onDrawn);
    ShowEgg(eggClass);
}

void CharacterGetSystem::OpenEgg() {
    if (isOpen) return;
    // Set before the sequence starts, so a second tap cannot draw again; Reset clears it.
    isOpen = true;
    StartSequence(OpenSequence());
}

dv::Sequence CharacterGetSystem::OpenSequence() {
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    PlayEggState("Open");
    const BallSkinData* drawn =
        characterDatabase ? characterDatabase->GetRandomCharacter(ProbabilitiesFor(selectEggClass)) : nullptr;
    if (!drawn) {
        if (!characterDatabase) dv::Log::Error("CharacterGetSystem has no character catalogue");
        DrawFailed();
        co_return;
    }
    CharacterData = drawn;
    // Owned at once: the player has paid for the egg, and the window may never be closed.
    isDuplication = GameData::isBallOwned(drawn->id);
    if (!isDuplication) {
        GameData::setBallOwned(drawn->id, true);
        TutorialManage::CharacterBought(drawn->id);
    }
    paidGems_ = 0;
    // The member is emptied before the call, so the callback runs at most once for an egg.
    if (auto drawnCall = std::exchange(onDrawn_, {})) drawnCall();

    // The draw is fully recorded before this wait, since a Reset during it stops the sequence.
    co_await dv::Wait(kRevealSeconds);
    CharacterGetWindowSetup();
    if (!isDuplication) co_return;

    if (CharacterGetButton) CharacterGetButton->SetActive(false);
    const auto rarity = static_cast<std::size_t>(CharacterData->characterClass);
    // The rarity's value is the index, so an Epic duplicate refunds returnGems[3]; a value outside
    // the table refunds 0.
    const int refund = rarity < returnGems.size() ? returnGems[rarity] : 0;
    SetText(returnGemText, std::to_string(refund));
    if (DuplicatePanel) DuplicatePanel->SetActive(true);
    // Credited before the wait, so closing the overlay while the duplicate panel is up loses no
    // gems.
    GameData::Gem += refund;
    RefreshGemFigure();
    UiKit::PlayEffect(SoundList::sound_common_sfx_gem);

    co_await dv::Wait(kDuplicateSeconds);
    UiKit::PlayEffect(SoundList::sound_common_btn_close);
    // Stays the last step, because Reset stops the component's sequences, including this one.
    Reset();
}

void CharacterGetSystem::DrawFailed() {
    // The reason is logged by the draw; the player gets back what the egg cost and the overlay goes.
    if (paidGems_ > 0) {
        GameData::Gem += paidGems_;
        RefreshGemFigure();
    }
    // Price and callback are dropped together so neither can act on a later egg. A gift egg has
    // price 0 and its callback has not run, so the gift stays due.
    paidGems_ = 0;
    onDrawn_ = {};
    UiKit::PlayEffect(SoundList::sound_common_sfx_error);
    Reset();
}

void CharacterGetSystem::CharacterGet() {
    if (!isDuplication && CharacterData) {
        UiKit::PlayEffect(SoundList::sound_skin_btn_equip);
        // Repeats the value OpenSequence stored at the draw; for a duplicate this branch is
        // skipped and the window just closes.
        GameData::setBallOwned(CharacterData->id, true);
    }
    Reset();
}

void CharacterGetSystem::Reset() {
    // Comes first so that no waiting sequence resumes on a cleared overlay. CharacterData, the
    // price and the callback are left as they are; EggOpen and DrawFailed deal with the last two.
    StopAllSequences();
    isDuplication = false;
    for (const auto& egg : Eggs) {
        if (egg) egg->SetActive(false);
    }
    if (DuplicatePanel) DuplicatePanel->SetActive(false);
    if (CharacterGetButton) CharacterGetButton->SetActive(true);
    if (eggAnimator) {
        // Back to its first state, so the egg arrives from the start when shown again.
        eggAnimator->Rebind();
        eggAnimator->Advance(0);
    }
    isOpen = false;
    if (characterPanel) characterPanel->SetActive(false);
    if (mainPanel) mainPanel->SetActive(false);
}

void CharacterGetSystem::CharacterGetWindowSetup() {
    UiKit::PlayEffect(SoundList::sound_play_sfx_addball);
    if (!CharacterData) return;
    const BallSkinData& character = *CharacterData;
    SetText(characterName, character.LocalizedName());
    const auto rarity = static_cast<std::size_t>(character.characterClass);
    if (label && rarity < characterLabelColors.size()) label->setColor(characterLabelColors[rarity]);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Each slot is set either way, so nothing remains from the previous character: Star 3
        // shows slots 0 to 2 and hides the rest.
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < character.Star);
    }
    SetText(damageText, std::to_string(character.Damage));
    SetText(criText, DecimalText(character.Critical));
    SetText(criDamageText, DecimalText(character.CriticalDamage));
    SetText(ballCountText, std::to_string(character.BallCount));
    SetUpRenderImage();
    if (characterPanel) characterPanel->SetActive(true);
}

void CharacterGetSystem::SetUpRenderImage() {
    if (RenderObjectTransform && CharacterData)
        CharacterModelView::Show(*RenderObjectTransform, *CharacterData);
}

void CharacterGetSystem::TutoEggOpen() {
    // Goes past EggOpen, so no price or callback is stored for this egg and no Reset runs first.
    ShowEgg(EggClass::Normal);
}

void CharacterGetSystem::TutoOpenEgg() {
    if (isOpen) return;
    isOpen = true;
    StartSequence(TutoOpenSequence());
}

dv::Sequence CharacterGetSystem::TutoOpenSequence() {
    UiKit::PlayEffect(SoundList::sound_play_sfx_revival);
    PlayEggState("Open");
    // GetById falls back to the first entry, so this is null only when there is no catalogue.
    CharacterData = characterDatabase ? &characterDatabase->GetById(kTutorialCharacterId) : nullptr;
    co_await dv::Wait(kRevealSeconds);
    // Nothing is marked as owned here; that waits for TutoCharacterGet.
    isDuplication = CharacterData && GameData::isBallOwned(CharacterData->id);
    CharacterGetWindowSetup();
    if (tutorial01) tutorial01->ActiveTuto();
}

void CharacterGetSystem::TutoCharacterGet() {
    UiKit::PlayEffect(SoundList::sound_skin_btn_equip);
    if (!CharacterData) return;
    GameData::setBallOwned(CharacterData->id, true);
    // SelectBallNum is a position in the catalogue, so storing an id relies on the two being
    // equal.
    GameData::SelectBallNum = CharacterData->id;
    TutorialManage::CharacterBought(CharacterData->id);
}
