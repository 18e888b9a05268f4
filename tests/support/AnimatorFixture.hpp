#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <string_view>

// A stage for the animator's tests, the engine's and the game's clips alike: an enemy-like actor whose
// pose (its transform and both sprites' colours) a test reads back frame by frame.
namespace animator_fixture {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr dv::Color kBody = dv::Color(0.8f, 0.4f, 0.2f, 1);
inline constexpr dv::Color kHorn = dv::Color(0.3f, 0.6f, 0.9f, 0.75f);

struct Pose {
    dv::Vec3 position;
    dv::Vec3 scale;
    float rotation;
    dv::Color body;
    dv::Color horn;
    bool operator==(const Pose&) const = default;
};

class AnimatorFixture : public ::testing::Test {
  protected:
    void TearDown() override { dv::Time::setTimeScale(1); }

    // An enemy-like object: a body sprite and a child sprite, placed away from the origin.
    dv::Animator* MakeActor(std::string_view name = "Enemy") {
        dv::GameObject* go = engine.activeScene().CreateGameObject(name);
        go->transform().setLocalPosition({1.5f, 2.5f, 0});
        go->transform().setLocalScale({2, 2, 1});
        go->transform().setLocalEulerZ(10);
        go->AddComponent<dv::SpriteRenderer>()->color = kBody;
        dv::GameObject* horn = engine.activeScene().CreateGameObject("Horn", &go->transform());
        horn->AddComponent<dv::SpriteRenderer>()->color = kHorn;
        return go->AddComponent<dv::Animator>();
    }

    static Pose PoseOf(const dv::Animator& animator) {
        dv::Transform& t = animator.transform();
        return {t.localPosition(), t.localScale(), t.localEulerZ(),
                t.gameObject().GetComponent<dv::SpriteRenderer>()->color,
                t.GetChild(0)->gameObject().GetComponent<dv::SpriteRenderer>()->color};
    }

    // Steps frames until the animator is in `state`; false after `maxSeconds`.
    bool RunUntilState(const dv::Animator& animator, std::string_view state, double maxSeconds = 5) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            engine.tick(kFrame);
            if (animator.currentState() == state) return true;
        }
        return false;
    }

    dv::Engine engine;
};

}  // namespace animator_fixture
