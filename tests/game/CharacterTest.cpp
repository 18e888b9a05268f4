/*
 * Drives a character model through its moves on simulated time and checks the pose it ends in. The
 * fixture makes a prefab from one catalogue entry, puts the copy under a holder at (1.5, -5) and
 * runs a frame. The fixture's tests then call a move on that shared character, step the clock, and
 * read the animator's state and the model's transform: one frame to see the move begin, a few
 * seconds to see where it ends. The facing rule is checked apart, without the fixture.
 */
#include "GameTestSupport.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/art/GameArt.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/CharacterDatas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A character's model standing at the launcher: a holder at the launch point with the model under it.
class CharacterTest : public GameTest {
  protected:
    CharacterTest() {
        dv::Time::setTimeScale(1);
        RegisterGameArt();
        entry.id = 5;
        entry.dragonImage = "dragon_5";
        entry.dragonName = "Dragon_Test";
        // An empty prefab is enough, because the tests compare only which prefab the character
        // holds.
        ball = dv::Prefab::Make("Ball", [](dv::GameObject&) {});
        {
            dv::ConstructionScope scope;
            holder = dv::GameObject::Create("CharacterPos");
            holder->transform().setPosition({1.5f, -5, 0});
            model = dv::Instantiate(*Character::MakeModel(entry, ball), &holder->transform());
        }
        character = model->GetComponent<Character>();
        engine->runFrames(1);
    }

    // Advances in slices of kFrame, so a Step(3) is about 180 frames and the animations play
    // through instead of jumping to their end.
    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }
    const dv::Animator& Animator() const { return *character->animator; }

    BallSkinData entry;
    dv::PrefabRef ball;
    dv::GameObject* holder = nullptr;
    dv::GameObject* model = nullptr;
    Character* character = nullptr;
};

}  // namespace

TEST_F(CharacterTest, TheModelIsTheCataloguesDragonWithItsAnimatorAndBall) {
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(model->name(), "Dragon_Test(Clone)");
    EXPECT_EQ(character->animator.get(), model->GetComponent<dv::Animator>());
    EXPECT_EQ(character->Ball, ball);
    EXPECT_EQ(Character::instance(), character);
    bool drawsTheDragon = false;
    for (auto* renderer : model->GetComponentsInChildren<dv::SpriteRenderer>()) {
        // One matching renderer among the children is enough; the null check covers renderers that
        // have no sprite.
        drawsTheDragon |= renderer->sprite && renderer->sprite->name == "dragon_5";
    }
    EXPECT_TRUE(drawsTheDragon);
    EXPECT_EQ(Animator().currentState(), "Idle");
}

TEST_F(CharacterTest, FireAndSkillPlayTheirMovesAndComeBackToTheLauncherPose) {
    // The loop runs over state names, not method names: Skill is the call that plays the state
    // "Roar".
    for (const char* state : {"Fire", "Roar"}) {
        if (std::string_view(state) == "Fire") {
            character->Fire();
        } else {
            character->Skill();
        }
        const struct { const char* state; } c{state};
        Step(kFrame);
        EXPECT_EQ(Animator().currentState(), c.state);
        Step(3);
        EXPECT_EQ(Animator().currentState(), "Idle") << c.state;
        EXPECT_NEAR(model->transform().localScale().x, 1, 0.05f) << c.state;
    }
}

TEST_F(CharacterTest, VictoryAndDefeatStandTheModelLargeAndCentredAboveTheLauncherTurnedRound) {
    struct Case {
        const char* state;
        bool holds;
    };
    // Lose is still holding its pose after 2 s and Vitory is not, which is what the holds flag
    // records.
    for (const Case c : {Case{"Vitory", false}, Case{"Lose", true}}) {
        if (c.holds) {
            character->Lose();
        } else {
            character->Vitory();
        }
        Step(kFrame);
        EXPECT_EQ(Animator().currentState(), c.state);
        Step(2);
        const dv::Vec3 at = model->transform().position();
        // The launcher spot is at x = 1.5, so a world x of 0 shows that the pose moved the model
        // to the centre.
        EXPECT_NEAR(at.x, 0, 1e-4f) << c.state;
        // The holder stands at y = -5; the pose's hop or slump plays around its place.
        EXPECT_NEAR(at.y, -5 + Character::kPoseRise, 0.7f) << c.state;
        EXPECT_NEAR(model->transform().localScale().y, 2, 0.3f) << c.state;
        // Size and mirroring share the scale vector, so a model twice as large and turned round
        // has an x scale near -2. A scale of +2 would be large enough but would fail here.
        EXPECT_LT(model->transform().localScale().x, -1.5f) << c.state << ": turned round";
        EXPECT_EQ(Animator().isHolding(), c.holds) << c.state;
        // A second defeat in a row poses at the same place, not one rise higher.
        if (c.holds) {
            character->Lose();
            Step(2);
            EXPECT_NEAR(model->transform().position().y, at.y, 0.05f);
        }
        // Both cases use the same model, so each pass ends with a revive; otherwise Lose would
        // start from wherever Vitory left it.
        character->Revive();
        Step(3);
    }
}

TEST_F(CharacterTest, ReviveBringsTheModelBackToTheLauncher) {
    character->Lose();
    Step(2);
    ASSERT_EQ(Animator().currentState(), "Lose");
    character->Revive();
    Step(kFrame);
    EXPECT_EQ(Animator().currentState(), "Revive");
    Step(3);
    EXPECT_EQ(Animator().currentState(), "Idle");
    EXPECT_NEAR(model->transform().position().x, 1.5f, 0.02f);
    EXPECT_NEAR(model->transform().position().y, -5, 0.06f);
    EXPECT_NEAR(model->transform().localScale().x, 1, 0.03f);
    EXPECT_NEAR(model->transform().localScale().y, 1, 0.03f);
    EXPECT_FLOAT_EQ(model->transform().localEulerZ(), 0);
}

TEST(CharacterFacing, ATurnPastNinetyDegreesMirrorsThePicture) {
    EXPECT_EQ(Character::FacingOf(0), 1);
    EXPECT_EQ(Character::FacingOf(80), 1);
    EXPECT_EQ(Character::FacingOf(140), -1);
    EXPECT_EQ(Character::FacingOf(180), -1);
    // A turn of 300 degrees equals -60, which is within ninety degrees of the front again, so the
    // sign returns to 1.
    EXPECT_EQ(Character::FacingOf(300), 1);
}
