#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

namespace dv {
class Animator;
}

struct BallSkinData;

// The component on each character's model: plays the model's poses and animations in the play scene.
//
// The models stand as flat pictures, so a pose's turn about the vertical axis shows only as the way the
// picture faces: mirrored once the turn is past 90 degrees (the model has turned round), never squeezed.
class Character : public dv::Component {
  public:
    // Where the victory and defeat poses put the model, and how large: centred, raised from where it
    // stood on the launcher so that the model at twice its size shows whole above the screen's bottom
    // edge on every field (the fields are laid out in our own world units), in front of the field.
    static constexpr float kPoseX = 0;
    static constexpr float kPoseRise = 1.0f;
    static constexpr float kPoseZ = -0.24f;
    static constexpr float kPoseScale = 2;
    static constexpr float kVictoryTurn = 140;
    static constexpr float kDefeatTurn = 180;
    // Sorting order of the model's picture: over the launcher's pad, under the balls.
    static constexpr int kSortingOrder = 19;

    // Taken from the same object on creation.
    dv::Ref<dv::Animator> animator;
    // The ball this character fires.
    dv::PrefabRef Ball;

    static Character* instance();

    // The model of a catalogue character: its picture (dragonImage) over a soft shadow, the animator
    // with the built-in poses, and this component firing `ball`.
    static dv::PrefabRef MakeModel(const BallSkinData& character, dv::PrefabRef ball);

    void Fire();
    void Skill();
    void Vitory();
    void Lose();
    void LosePose();
    void Revive();

    void Awake() override;

    // 1 for a model facing the viewer after a turn about the vertical axis, -1 for one turned round.
    static float FacingOf(float turnDegrees);

  private:
    // The pose's place, turn and size in the world.
    void Pose(float turnDegrees);
    void Trigger(const char* name);

    // The height the model stood at before its pose (a second pose keeps the first one's place).
    bool posed_ = false;
    float standingY_ = 0;
};
