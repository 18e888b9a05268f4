#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "game/frame/PanelBase.hpp"

#include <vector>

class CharacterDatas;
class SimpleCharacterCard;
struct BallSkinData;

namespace dv {
class GameObject;
class Text;
class Transform;
}  // namespace dv

// The roster: the owned characters as cards in catalogue order, the selected one large with its
// model, and the upgrade that raises its level (coins for every step but the last, a book for that).
// The selection is stored at once, so closing the panel needs no save.
class PanelCharacters : public PanelBase {
  public:
    static PanelCharacters* Instance();

    const CharacterDatas* characterDatabase = nullptr;
    // A list card; carries a SimpleCharacterCard.
    dv::PrefabRef characterListPrefab;
    dv::Ref<dv::Transform> characterListParents;
    dv::Ref<SimpleCharacterCard> selectCharacterCard;
    dv::Ref<dv::GameObject> UpgradeButton;
    // Optional: without it the last step is sold on UpgradeButton.
    dv::Ref<dv::GameObject> LastUpgradeButton;
    dv::Ref<dv::GameObject> MaxButton;
    dv::Ref<dv::Text> UpgradeCost;
    dv::Ref<dv::Transform> RenderObjectTransform;
    const BallSkinData* select = nullptr;
    std::vector<dv::Ref<SimpleCharacterCard>> cardList;

    void Open() override;
    void CharacterListSetUp();
    void SelectCharacterSetUp();
    void SelectCharacter(const BallSkinData& characterData);
    // Both upgrade buttons: the level decides whether coins or a book pay for the step.
    void Upgrade();

  private:
    // Shows the one upgrade state that fits `level` and the coin price from it.
    void ShowUpgradeState(int level);
};
