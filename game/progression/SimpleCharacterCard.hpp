#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/progression/CharacterClass.hpp"

#include <vector>

struct BallSkinData;

namespace dv {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace dv

// One character with its level and the stats that level gives in play: a card of the roster's list,
// or the roster's large card of the selected character.
class SimpleCharacterCard : public dv::Component {
  public:
    dv::Ref<dv::Image> characterImage;
    // Tinted by rarity (RarityTint).
    dv::Ref<dv::Image> characterLabel;
    dv::Ref<dv::Text> characterName;
    dv::Ref<dv::Text> characterLevel;
    dv::Ref<dv::Text> characterATK;
    dv::Ref<dv::Text> characterCRT;
    // Optional.
    dv::Ref<dv::Text> characterCrtATK;
    dv::Ref<dv::Text> characterBall;
    std::vector<dv::Ref<dv::GameObject>> starts;
    // A tap on the card selects its character.
    bool selectable = true;
    // Plays "Upgrade".
    dv::Ref<dv::Animator> upgradeAnimator;
    // The card's button; a selectable card's tap goes through it.
    dv::Ref<dv::Button> button;
    const BallSkinData* data = nullptr;

    void SetUp(const BallSkinData& characterData);
    void SetLevelStat();
    void UpgradeEffect();
    // Asks the roster panel to select `data`.
    void SelectCharacter();

    // The label colour of a rarity; an unknown value gets Normal's green.
    static dv::Color RarityTint(CharacterClass characterClass);

  private:
    // The tap handler is attached once, however often the card is set up.
    int tapListener_ = 0;
};
