#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

namespace dv {
class Animator;
}

// The component on each character's model: plays the model's poses and animations in the play scene.
class Character : public dv::Component {
  public:
    // Taken from the same object on creation.
    dv::Ref<dv::Animator> animator;
    // The ball this character fires.
    dv::PrefabRef Ball;

    static Character* instance();

    void Fire();
    void Skill();
    void Vitory();
    void Lose();
    void LosePose();
    void Revive();

    void Awake() override;

  private:
    static inline dv::Ref<Character> _instance;
};
