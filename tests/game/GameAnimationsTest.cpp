/*
 * Drives the Animator with the game's registered clips and checks which state it is in and which
 * pose it leaves behind. Each test makes an actor, triggers or plays a state, advances the engine
 * and compares the pose with one taken at rest. The rule under test throughout is that an
 * animation is laid over a rest pose: it returns to that pose exactly, and changes made by script
 * in the meantime survive. Triggers are set first and take effect on a later tick, so every check
 * of a new state follows one.
 */
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include "game/art/GameAnimations.hpp"

#include "support/AnimatorFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dv;
using namespace animator_fixture;

namespace {

// The engine's Animator playing the game's own clips, registered the way the game does at start-up.
class GameAnimationsTest : public AnimatorFixture {
  protected:
    // The base fixture, and the engine in it, is built before this body runs, so the clips are
    // registered before a test makes its first actor.
    GameAnimationsTest() { RegisterGameAnimations(engine); }
};

}  // namespace

TEST_F(GameAnimationsTest, TriggerPlaysItsStateThenIdleResumesFromTheExactRestPose) {
    // These strings are both the trigger and the expected state name, so they have to match the
    // registered spelling letter for letter.
    for (const char* trigger : {"Hit", "Attack", "Fire", "Roar", "Vitory", "Revive", "Advent", "Upgrade"}) {
        SCOPED_TRACE(trigger);
        Animator* animator = MakeActor();
        // Rest is read before the first tick, while no clip has touched the actor yet.
        const Pose rest = PoseOf(*animator);
        std::vector<std::string> finished;
        animator->onStateFinished([&](std::string_view s) { finished.emplace_back(s); });
        // Idle runs for a while first, so the trigger interrupts a pose that may already be away
        // from rest.
        engine.runFrames(20);
        EXPECT_EQ(animator->currentState(), "Idle");

        animator->SetTrigger(trigger);
        engine.tick(kFrame);
        EXPECT_EQ(animator->currentState(), trigger);
        bool moved = false;
        // A clip may pass through the rest pose on a single frame, so one differing frame out of
        // up to ten is enough. The loop also stops if the state ends early.
        for (int i = 0; i < 10 && animator->currentState() == trigger; ++i) {
            engine.tick(kFrame);
            moved = moved || PoseOf(*animator) != rest;
        }
        EXPECT_TRUE(moved) << "the state changes the pose";

        ASSERT_TRUE(RunUntilState(*animator, "Idle"));
        EXPECT_EQ(PoseOf(*animator), rest);
        // Exactly one entry is expected: the interrupted Idle must not report an end, nor may the
        // state report twice.
        EXPECT_EQ(finished, std::vector<std::string>{trigger});
        // The tick after the destruction lets it complete before the next trigger's actor is made.
        Destroy(&animator->gameObject());
        engine.tick(kFrame);
    }
}

TEST_F(GameAnimationsTest, WithoutADefaultStateTheObjectStaysExactlyAtRestAfterTheClip) {
    Animator* animator = MakeActor();
    animator->defaultState = "";
    // The default state is changed on an existing animator, so a rebind is needed to make it start
    // again without Idle.
    animator->Rebind();
    const Pose rest = PoseOf(*animator);
    animator->SetTrigger("Hit");
    engine.runSeconds(0.1);
    EXPECT_NE(PoseOf(*animator), rest);
    engine.runSeconds(1);
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_EQ(PoseOf(*animator), rest);
}

TEST_F(GameAnimationsTest, DieHoldsItsLastPoseAndFinishesOnce) {
    Animator* animator = MakeActor();
    const Pose rest = PoseOf(*animator);
    int finishes = 0;
    // The comparison counts as 1 or 0, so only the end of Die raises the total.
    animator->onStateFinished([&](std::string_view s) { finishes += s == "Die"; });
    animator->SetTrigger("Die");
    engine.runSeconds(3);
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_TRUE(animator->isHolding());
    // Three seconds run far into the hold, so a listener called on each held frame would give a
    // much larger number.
    EXPECT_EQ(finishes, 1);
    Pose held = PoseOf(*animator);
    EXPECT_FLOAT_EQ(held.body.a, 0);
    EXPECT_LT(held.scale.x, rest.scale.x);
    EXPECT_LT(held.position.y, rest.position.y);
}

TEST_F(GameAnimationsTest, TriggersOfOneFrameAreTakenInOrderSoTheLastWins) {
    Animator* animator = MakeActor();
    engine.tick(kFrame);
    animator->SetTrigger("Hit");
    animator->SetTrigger("Die");
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Die");
    // The losing trigger is used up in the same tick. Were it left set, Hit would start on a later
    // frame.
    EXPECT_FALSE(animator->IsTriggerSet("Hit"));

    animator->SetTrigger("Revive");
    // Set and reset both happen before a tick, so the animator never acts on this trigger.
    animator->ResetTrigger("Revive");
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Die");
}

TEST_F(GameAnimationsTest, APlacementByScriptDuringAStateBecomesTheRestPose) {
    // The character's victory: the script places and scales it, then the trigger plays on top.
    Animator* animator = MakeActor("Character");
    engine.runFrames(5);
    Transform& t = animator->transform();
    t.setLocalPosition({0, -6, 0});
    t.setLocalScale({3, 3, 1});
    animator->SetTrigger("Vitory");
    engine.runSeconds(0.3);
    EXPECT_GT(t.localPosition().y, -6.0f) << "hopping from the new place";
    // Mid-hop the script moves it again; the hop goes on from there and lands exactly on it.
    t.setLocalPosition({0.5f, -5, 0});
    ASSERT_TRUE(RunUntilState(*animator, "Idle"));
    EXPECT_EQ(t.localPosition(), Vec3(0.5f, -5, 0));
    EXPECT_EQ(t.localScale(), Vec3(3, 3, 1));
}

TEST_F(GameAnimationsTest, AColourFadeByATweenDuringAStateIsKept) {
    Animator* animator = MakeActor();
    auto* body = animator->GetComponent<SpriteRenderer>();
    animator->SetTrigger("Hit");
    engine.tick(kFrame);
    // The fade writes the colour while Hit is running. The value must stand after the clip ends,
    // not be overwritten by the colour from before it.
    body->color = Color(0.1f, 0.2f, 0.3f, 0.5f);
    engine.runSeconds(1);
    EXPECT_EQ(body->color, Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(GameAnimationsTest, RebindPutsAHeldEggBackAtRestInItsFirstState) {
    GameObject* egg = engine.activeScene().CreateGameObject("Egg");
    egg->AddComponent<SpriteRenderer>();
    auto* animator = egg->AddComponent<Animator>();
    animator->defaultState = "Advent";
    engine.runSeconds(2);
    animator->Play("Open");
    engine.runSeconds(2);
    ASSERT_TRUE(animator->isHolding());
    EXPECT_FLOAT_EQ(egg->GetComponent<SpriteRenderer>()->color.a, 0);

    egg->SetActive(false);
    animator->Rebind();
    // An inactive object is not advanced by the engine, so a step of zero length applies the first
    // state's opening pose without moving its time.
    animator->Advance(0);
    EXPECT_EQ(animator->currentState(), "Advent");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    EXPECT_EQ(egg->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(egg->transform().localEulerZ(), 0);
}

TEST_F(GameAnimationsTest, HidingAnAnimatedObjectLeavesItAtRestAndItStartsOverWhenShown) {
    Animator* animator = MakeActor();
    const Pose rest = PoseOf(*animator);
    animator->SetTrigger("Lose");
    engine.runSeconds(0.5);
    ASSERT_NE(PoseOf(*animator), rest);
    animator->gameObject().SetActive(false);
    // No tick lies between hiding and this check, so the rest pose has to be restored by the
    // deactivation itself.
    EXPECT_EQ(PoseOf(*animator), rest);
    animator->gameObject().SetActive(true);
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(GameAnimationsTest, DestroyingTheObjectOrAPartMidAnimationIsSafe) {
    Animator* animator = MakeActor();
    animator->SetTrigger("Hit");
    engine.runFrames(3);
    // The destroyed child is a part the clip may be moving, so the following frames check that the
    // animator copes with it gone.
    Destroy(&animator->transform().GetChild(0)->gameObject());
    engine.runFrames(3);
    int finishes = 0;
    animator->onStateFinished([&](std::string_view) { ++finishes; });
    Ref<GameObject> actor = &animator->gameObject();
    Destroy(actor.get());
    engine.runSeconds(1);
    EXPECT_FALSE(actor);
    // Being destroyed in mid-state is not an end of the state, so the listener stays silent.
    EXPECT_EQ(finishes, 0);

    // A listener that destroys its own object when the state ends.
    Animator* other = MakeActor();
    // The pointer is captured by value. The object is destroyed from inside the animator's own
    // callback, so the animator is still at work when that happens.
    other->onStateFinished([other](std::string_view) { Destroy(&other->gameObject()); });
    other->SetTrigger("Fire");
    Ref<GameObject> second = &other->gameObject();
    engine.runSeconds(1);
    EXPECT_FALSE(second);
}

TEST_F(GameAnimationsTest, StatesFollowTheScaledClockUnlessToldOtherwise) {
    Animator* scaled = MakeActor("Scaled");
    Animator* unscaled = MakeActor("Unscaled");
    unscaled->useUnscaledTime = true;
    scaled->Play("Attack");
    unscaled->Play("Attack");
    Time::setTimeScale(0);
    engine.runSeconds(0.2);
    EXPECT_FLOAT_EQ(scaled->stateTime(), 0);
    // The bound of 0.15 leaves slack below the 0.2 s run for the first frame and for rounding.
    EXPECT_GT(unscaled->stateTime(), 0.15f);
}

TEST_F(GameAnimationsTest, AnObjectsOwnClipsReplaceOrAddToTheRegisteredOnes) {
    Animator* animator = MakeActor();
    auto* set = animator->gameObject().AddComponent<ProceduralAnimations>();
    AnimationClip wave;
    wave.name = "Wave";
    wave.duration = 0.5f;
    // The pose is the same at every time, so the expected height does not depend on how far the
    // clip has got.
    wave.evaluate = [](float) { return AnimationPose{.offset = {0, 1}}; };
    set->Add(wave);
    animator->Play("Wave");
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Wave");
    // The offset of 1 is added to the actor's resting height of 2.5.
    EXPECT_FLOAT_EQ(animator->transform().localPosition().y, 3.5f);

    LogCapture log;
    set->Remove("Hit");
    // Removing the name also hides the registered clip for this object, so the trigger finds
    // nothing: Wave goes on and a warning names the trigger.
    animator->SetTrigger("Hit");
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"Hit\""));
}
