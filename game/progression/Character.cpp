/*
 * Builds the model prefab of a catalogue character and turns game events into animator triggers.
 * The prefab's build function makes the shadow and body first, then the animation components, so
 * the animator is already on the object when this component is added. Victory and defeat move the
 * model to a fixed display pose before firing their trigger. Revive undoes that pose and lets the
 * next one measure the standing height afresh.
 */
#include "game/progression/Character.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/progression/BallSkinData.hpp"

#include <cmath>

Character* Character::instance() {
    return SceneRegistry::Find<Character>();
}

dv::PrefabRef Character::MakeModel(const BallSkinData& character, dv::PrefabRef ball) {
    // The build function captures its own copy of the name, so it does not depend on the record
    // staying alive.
    const std::string picture = character.dragonImage;
    return dv::Prefab::Make(
        character.dragonName.empty() ? "Dragon_" + std::to_string(character.id) : character.dragonName,
        [picture, ball](dv::GameObject& root) {
            const dv::Sprite* sprite = dv::SpriteAtlas::Get(picture);
            // A missing picture counts as 1 unit tall, so the shadow still gets a size. A picture
            // 2 units tall puts the shadow 0.9 below the root, scaled 1.6 by 0.4.
            const float height = sprite ? sprite->worldSize().y : 1.0f;
            dv::GameObject* shadow = dv::GameObject::Create("Shadow", &root.transform());
            shadow->transform().setLocalPosition({0, -0.45f * height, 0});
            shadow->transform().setLocalScale({0.8f * height, 0.2f * height, 1});
            auto* shade = shadow->AddComponent<dv::SpriteRenderer>();
            shade->sprite = dv::SpriteAtlas::Get("shadow_soft");
            shade->color = palette::kDeep.withAlpha(0.4f);
            shade->sortingOrder = kSortingOrder - 1;

            dv::GameObject* body = dv::GameObject::Create("Body", &root.transform());
            auto* renderer = body->AddComponent<dv::SpriteRenderer>();
            renderer->sprite = sprite;
            renderer->sortingOrder = kSortingOrder;

            root.AddComponent<dv::ProceduralAnimations>();
            root.AddComponent<dv::Animator>();
            SceneRegistry::Register(*root.AddComponent<Character>()).Ball = ball;
        });
}

void Character::Awake() {
    animator = gameObject().GetComponent<dv::Animator>();
}

void Character::Fire() {
    Trigger("Fire");
}

void Character::Skill() {
    Trigger("Roar");
}

void Character::Vitory() {
    Pose(kVictoryTurn);
    Trigger("Vitory");
}

void Character::Lose() {
    Pose(kDefeatTurn);
    LosePose();
}

void Character::LosePose() {
    Trigger("Lose");
}

void Character::Revive() {
    Trigger("Revive");
    dv::Transform& t = transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalEulerZ(0);
    t.setLocalScale({1, 1, 1});
    posed_ = false;
}

void Character::Pose(float turnDegrees) {
    dv::Transform& t = transform();
    // Only the first pose records the height. Standing at -3, the model goes to -2, and a second
    // pose gives -2 again instead of climbing to -1.
    if (!posed_) standingY_ = t.position().y;
    posed_ = true;
    t.setPosition({kPoseX, standingY_ + kPoseRise, kPoseZ});
    // No turn on screen: the world rotation about the screen normal is 0.
    t.setEulerZ(0);
    // The facing sign goes into x alone: at 140 degrees the cosine is about -0.77, so x becomes -2
    // while y and z stay 2.
    t.setLocalScale({kPoseScale * FacingOf(turnDegrees), kPoseScale, kPoseScale});
}

float Character::FacingOf(float turnDegrees) {
    return std::cos(turnDegrees * dv::kDeg2Rad) < 0 ? -1.0f : 1.0f;
}

void Character::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}
