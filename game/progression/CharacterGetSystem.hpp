#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/progression/CharacterClass.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/EggClass.hpp"

#include <array>
#include <functional>
#include <vector>

class TutorialSystem;
struct BallSkinData;

namespace dv {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace dv

// The hatching overlay of the home scenes: an egg arrives, a tap opens it, a rarity is drawn from the
// egg's table and a character of that rarity from the catalogue. A new character is owned the moment
// it is drawn (the take button only closes the window, so closing the app on the window loses
// nothing that was paid for); a duplicate is refunded in gems and the window closes by itself.
class CharacterGetSystem : public dv::Component {
  public:
    // Seconds from the tap to the character-get window, and the duplicate window's time on screen.
    static constexpr double kRevealSeconds = 0.8;
    static constexpr double kDuplicateSeconds = 2.5;
    // The tutorial egg's character, whatever the draw tables say.
    static constexpr int kTutorialCharacterId = 1;

    static CharacterGetSystem* instance();

    dv::Ref<dv::GameObject> mainPanel;
    dv::Ref<dv::GameObject> characterPanel;
    // By EggClass; each carries an Animator with "Advent" and "Open".
    std::array<dv::Ref<dv::GameObject>, kEggClassCount> Eggs;
    dv::Ref<dv::GameObject> DuplicatePanel;
    dv::Ref<dv::Text> returnGemText;
    dv::Ref<dv::GameObject> CharacterGetButton;
    // The tutorial step that follows the tutorial egg.
    dv::Ref<TutorialSystem> tutorial01;
    dv::Ref<dv::Text> characterName;
    // Tinted by rarity.
    dv::Ref<dv::Image> label;
    std::vector<dv::Ref<dv::GameObject>> stars;
    dv::Ref<dv::Text> damageText;
    dv::Ref<dv::Text> criText;
    dv::Ref<dv::Text> criDamageText;
    dv::Ref<dv::Text> ballCountText;
    dv::Ref<dv::Transform> RenderObjectTransform;
    const CharacterDatas* characterDatabase = nullptr;
    // Gems a duplicate gives back, by CharacterClass.
    std::array<int, kCharacterClassCount> returnGems{};
    std::array<dv::Color, kCharacterClassCount> characterLabelColors{};
    EggClass selectEggClass = EggClass::Normal;
    dv::Ref<dv::Animator> eggAnimator;
    // An open sequence has started; further taps on the egg are ignored.
    bool isOpen = false;
    bool isDuplication = false;
    const BallSkinData* CharacterData = nullptr;
    ClassProbabilities normalEggProbabilities;
    ClassProbabilities rareEggProbabilities;
    ClassProbabilities epicEggProbabilities;
    ClassProbabilities legendEggProbabilities;

    // Shows the egg arriving. `paidGems` is given back when the draw fails; `onDrawn` runs once a
    // character has been drawn (and, when new, owned), for a gift that must stay due until then.
    void EggOpen(EggClass eggClass, int paidGems = 0, std::function<void()> onDrawn = {});
    // The tap on the egg: starts the open sequence once.
    void OpenEgg();
    // The take button.
    void CharacterGet();
    // Closes and clears the overlay.
    void Reset();
    void CharacterGetWindowSetup();
    void SetUpRenderImage();
    void EggProbabilitiesSetup();
    // The draw table of an egg class.
    const ClassProbabilities& ProbabilitiesFor(EggClass eggClass) const;

    // The tutorial egg always holds character 1, becomes the selection, and leaves the overlay up.
    void TutoEggOpen();
    void TutoOpenEgg();
    void TutoCharacterGet();

    // The overlay is showing an egg or a character.
    bool isShowing() const;

    void Awake() override;
    void Start() override;

  private:
    dv::Sequence OpenSequence();
    dv::Sequence TutoOpenSequence();
    void ShowEgg(EggClass eggClass);
    void PlayEggState(const char* state);
    // A failed draw: the egg's price back, the overlay closed.
    void DrawFailed();

    int paidGems_ = 0;
    std::function<void()> onDrawn_;
};
