#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

namespace dv {
class SpriteRenderer;
}

// The combo badge that pops up where a block broke (a pooled copy).
class ComboEffect : public dv::Component {
  public:
    static constexpr int kMaxCombo = 10;
    // Points per combo step: the k-th break of a turn pays k times this.
    static constexpr int kPointsPerCombo = 10;
    // Camera shake radius per combo step, world units.
    static constexpr float kShakePerCombo = 0.02f;
    // Drawn above blocks, balls and their effects.
    static constexpr int kSortingOrder = 60;

    dv::Ref<dv::SpriteRenderer> imageCombo;
    // A glow around the badge, with the same sprite.
    dv::Ref<dv::SpriteRenderer> imageCombo_overay;

    // Shows the turn's combo (CtrGame::comboCount, 1..10): badge, sound, shake, points, fade, and the
    // badge goes back to its pool when the fade ends. The lucky bonus is asked for at combo 10.
    void SetCombo();

    // The badge's object template, for the play scene's pool (CtrPool::pComboEffect).
    static dv::PrefabRef MakeTemplate();
};
