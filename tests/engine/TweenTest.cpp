#include "engine/core/Core.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace dv;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Stand-ins for the UI types: one fades through alpha(), the other through its colour.
struct GroupStub : Component {
    float alpha() const { return alpha_; }
    void setAlpha(float a) {
        alpha_ = a;
        ++writes;
    }
    float alpha_ = 1;
    int writes = 0;
};

struct ImageStub : Component {
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f; }
    // Three different channels and full alpha, so a fade that disturbed anything but alpha would
    // show.
    Color color_{0.2f, 0.4f, 0.6f, 1.0f};
    float fill_ = 0;
};

// Both accessors: the alpha one wins.
struct BothStub : Component {
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha_ = 1;
    Color color_{};
};

// A renderer that exposes its colour as a plain field.
struct SpriteStub : Component {
    Color color = Color::White();
};

struct RectStub : Component {
    Vec2 anchoredPosition() const { return pos_; }
    void setAnchoredPosition(Vec2 p) { pos_ = p; }
    Vec2 pos_{};
};

// The simplest target, one float behind a getter and a setter, used where a test is about handles
// or time and not about the property.
struct SliderStub : Component {
    float value() const { return value_; }
    void setValue(float v) { value_ = v; }
    float value_ = 0;
};

// Each test gets a new fixture and with it a new Engine, so counts such as ActiveCount start
// without tweens from the test before.
class TweenTest : public ::testing::Test {
  protected:
    // The time scale is static and would carry over into later tests. TearDown also runs when an
    // ASSERT has ended the test early.
    void TearDown() override { Time::setTimeScale(1); }

    // A game object already has its Transform, so that one is returned; any other type is added as
    // a component. The reference is good for as long as the object lives.
    template <class T = Transform>
    T& Make(const char* name = "target") {
        GameObject* go = GameObject::Create(name);
        if constexpr (std::is_same_v<T, Transform>) {
            return go->transform();
        } else {
            return *go->AddComponent<T>();
        }
    }
    // Steps whole frames of 1/60 second, so half a second is 30 ticks and not one long jump.
    void Seconds(double s) { engine.runSeconds(s, kFrame); }

    Engine engine;
};

void ExpectVec(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

// ---------------------------------------------------------------- timing and end values

TEST_F(TweenTest, MoveOverOneSecondLandsExactlyOnTheEndAndCompletesOnce) {
    Transform& t = Make();
    int completed = 0;
    DOMove(t, {3, -4, 1}, 1.0f).OnComplete([&] { ++completed; });
    // At half time the default ease has covered 1 - 0.5 * 0.5 = 0.75 of the way, which puts x at
    // 2.25.
    Seconds(0.5);
    EXPECT_NEAR(t.position().x, 3 * 0.75f, 1e-3f);  // OutQuad, the default ease, at half time
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    Seconds(0.5);
    // Compared exactly: the last step has to land on the end value itself, without the rounding
    // left by interpolation.
    EXPECT_EQ(t.position(), (Vec3{3, -4, 1}));
    EXPECT_EQ(completed, 1);
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EndValueIsExactForOddFrameRates) {
    Transform& t = Make();
    auto h = DOLocalMoveX(t, 0.7f, 0.7f).SetEase(Ease::InOutSine);
    // The last frame overshoots the duration by about 0.0014 s. The surplus must not carry the
    // value past its end.
    engine.runFrames(101, 1.0 / 144.0);  // 0.7014 s
    EXPECT_EQ(t.localPosition().x, 0.7f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    Transform& t = Make();
    DOLocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25);
    EXPECT_EQ(t.localPosition().x, 0);
    t.setLocalPosition({2, 0, 0});  // moved by someone else while the tween waits
    // One second has now passed, half of it delay. The tween is half way from the 2 it read when
    // the delay ended: 2 + (10 - 2) * 0.5 = 6. Had it read its start when created, the result
    // would be 5.
    Seconds(0.25 + 0.5);
    EXPECT_NEAR(t.localPosition().x, 6, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstPass) {
    auto& group = Make<GroupStub>();
    int completed = 0;
    DOFade(group, 0.25f, 0).OnComplete([&] { ++completed; });
    // Even with no duration the work is left to the engine, so one tick is needed before the value
    // and the callback are checked.
    engine.tick(kFrame);
    EXPECT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, NegativeDurationIsLoggedAndReadsAsZero) {
    LogCapture log;
    auto& slider = Make<SliderStub>();
    DOValue(slider, 3, -1);
    engine.tick(kFrame);
    EXPECT_EQ(slider.value(), 3);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "duration"));
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, YoyoOfTwoLoopsGoesThereAndBackToTheStart) {
    Transform& t = Make();
    int completed = 0;
    // Two loops make one trip out and one back: scale 2 after one second, 1.5 after one and a
    // half, 1 after two. The callback belongs to the whole tween, so it fires once and not once a
    // loop.
    DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Seconds(1);
    ExpectVec(t.localScale(), {2, 2, 2}, 1e-3f);
    Seconds(0.5);
    ExpectVec(t.localScale(), {1.5f, 1.5f, 1.5f}, 1e-3f);
    Seconds(0.5);
    EXPECT_EQ(t.localScale(), Vec3::One());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessLoopKeepsGoingAndNeverCompletes) {
    auto& group = Make<GroupStub>();
    group.setAlpha(0.5f);
    bool completed = false;
    auto h = DOFade(group, 1, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Seconds(10.5);  // ten full cycles and half of the next (a forward one)
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FALSE(completed);
    // Ten cycles end back at the starting 0.5, and half of the eleventh adds half the distance to
    // 1: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(group.alpha(), 0.75f, 1e-3f);
    EXPECT_EQ(h.CompletedLoops(), 10);
    Seconds(1);
    EXPECT_NEAR(group.alpha(), 0.75f, 1e-3f);  // half way back
}

TEST_F(TweenTest, RestartLoopsJumpBackAndIncrementalLoopsCarryOn) {
    Transform& a = Make();
    Transform& b = Make();
    DOLocalMoveX(a, 1, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    DOLocalMoveX(b, 1, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // A quarter into the second loop, the restarting tween is back at 0.25, while the incremental
    // one stands on the first loop's end: 1 + 0.25. After three loops they finish at 1 and 3.
    Seconds(1.25);
    EXPECT_NEAR(a.localPosition().x, 0.25f, 1e-3f);
    EXPECT_NEAR(b.localPosition().x, 1.25f, 1e-3f);
    Seconds(2);
    EXPECT_EQ(a.localPosition().x, 1);
    EXPECT_EQ(b.localPosition().x, 3);
}

// ---------------------------------------------------------------- relative, rotation, from

TEST_F(TweenTest, RelativeMoveAddsToTheStartValue) {
    Transform& t = Make();
    t.setLocalPosition({1, 2, 0});
    // SetRelative turns the given value into an offset: y goes from 2 to 2 + 55 = 57, and x keeps
    // its 1.
    DOLocalMove(t, {0, 55, 0}, 0.15f).SetRelative().SetEase(Ease::OutCubic);
    Seconds(0.2);
    ExpectVec(t.localPosition(), {1, 57, 0});
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessRelative) {
    Transform& t = Make();
    t.setLocalEulerZ(350);
    DOLocalRotate(t, 10, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    // From 350 to 10 the short way is 20 degrees forward, so half way is 360. The remainder folds
    // 360 and 0 together, so either reading passes.
    EXPECT_NEAR(std::remainder(t.localEulerZ(), 360.0f), 0, 1e-2f);  // passed through 0, not 180
    Seconds(0.5);
    EXPECT_EQ(t.localEulerZ(), 10);

    // A relative turn is not shortened, otherwise a full circle would mean no movement at all. It
    // starts at 10, passes 190 and ends at 370, which is not wrapped back to 10.
    DOLocalRotate(t, 360, 1.0f).SetRelative().SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(t.localEulerZ(), 190, 1e-2f);
    Seconds(0.5);
    EXPECT_NEAR(t.localEulerZ(), 370, 1e-3f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndTweensBack) {
    Transform& t = Make();
    t.setLocalScale({1, 1, 1});
    // From swaps the ends: the given 0 becomes the start and the current scale of 1 becomes the
    // goal.
    DOScale(t, 0.0f, 0.5f).From();
    EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));  // at once, before any frame
    Seconds(0.5);
    EXPECT_EQ(t.localScale(), Vec3::One());
}

// ---------------------------------------------------------------- stopping

TEST_F(TweenTest, KillingTheTargetStopsWithoutCompleting) {
    auto& image = Make<ImageStub>();
    int completed = 0;
    DOFade(image, 0, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    DOFillAmount(image, 1, 1.0f).OnComplete([&] { ++completed; });
    Transform& other = Make();
    DOLocalMoveX(other, 5, 1.0f);
    Seconds(0.5);
    float midAlpha = image.color().a;
    EXPECT_NEAR(midAlpha, 0.5f, 1e-3f);

    // Both the fade and the fill were started on this component, so one call stops two tweens and
    // reports that number.
    EXPECT_EQ(Tweens::Kill(&image), 2);
    EXPECT_FALSE(Tweens::IsTweening(&image));
    Seconds(1);
    EXPECT_EQ(image.color().a, midAlpha);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(other.localPosition().x, 5);  // other targets are left alone
}

// Kill and IsTweening find a target's tweens through an index; churn it against a plain record of
// which target has how many running tweens, across slot reuse, table growth and emptied chains.
TEST_F(TweenTest, KillByTargetMatchesARecordAcrossChurn) {
    constexpr int kTargets = 300;
    // Tweens keep pointers to these floats and are found by their addresses, so the vector gets
    // its full size here and must not grow later.
    std::vector<float> values(kTargets, 0.0f);
    std::vector<int> running(kTargets, 0);
    // A fixed seed makes a failure repeat with the same sequence of starts and kills.
    std::mt19937 rng(5);
    for (int round = 0; round < 40; ++round) {
        for (int n = 0; n < 200; ++n) {
            const int t = static_cast<int>(rng() % kTargets);
            float* v = &values[static_cast<std::size_t>(t)];
            // Ten seconds is far longer than the 40 ticks of this test, about 0.67 s, so no tween
            // ends by itself and the record changes just through starts and kills.
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 10.0f).SetTarget(v);
            ++running[static_cast<std::size_t>(t)];
        }
        for (int n = 0; n < 150; ++n) {
            const int t = static_cast<int>(rng() % kTargets);
            // A target picked twice in this loop must report 0 the second time, although its
            // killed tweens may still occupy their slots until the tick.
            ASSERT_EQ(Tweens::Kill(&values[static_cast<std::size_t>(t)]),
                      running[static_cast<std::size_t>(t)]);
            running[static_cast<std::size_t>(t)] = 0;
        }
        engine.tick(kFrame);  // frees the killed slots for the next round
        for (int t = 0; t < kTargets; ++t) {
            ASSERT_EQ(Tweens::IsTweening(&values[static_cast<std::size_t>(t)]),
                      running[static_cast<std::size_t>(t)] > 0)
                << "target " << t << " in round " << round;
        }
    }
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
    auto& group = Make<GroupStub>();
    int completed = 0;
    DOFade(group, 0, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.25);
    // With the second argument set, the tween goes to its end value and fires its callback inside
    // this call, without waiting for a frame.
    EXPECT_EQ(DOKill(group, true), 1);
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_EQ(completed, 1);
    Seconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompleteOfAnEndlessYoyoEndsTheCurrentCycle) {
    auto& group = Make<GroupStub>();
    group.setAlpha(0);
    auto h = DOFade(group, 1, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Seconds(1.5);  // on the way back
    // An endless tween has no last loop, so Complete uses the end of the cycle in progress. The
    // second cycle runs from 1 back to 0, hence 0 and not 1.
    h.Complete();
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, HandleKillPauseAndPlay) {
    auto& slider = Make<SliderStub>();
    auto h = DOValue(slider, 1, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    h.Pause();
    // A paused tween is still active but not playing. The second spent paused does not count: 0.25
    // before it and 0.25 after it give 0.5.
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Seconds(1);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    h.Play();
    Seconds(0.25);
    EXPECT_NEAR(slider.value(), 0.5f, 1e-3f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Seconds(1);
    EXPECT_NEAR(slider.value(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    auto& a = Make<SliderStub>();
    auto& b = Make<SliderStub>();
    DOValue(a, 1, 1.0f).SetId("glow");
    DOValue(b, 1, 1.0f);
    // Only the first tween carries this id, so the other one is still there for KillAll to stop
    // and count.
    EXPECT_EQ(Tweens::KillById("glow"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    auto& slider = Make<SliderStub>();
    auto first = DOValue(slider, 1, 0.1f);
    Seconds(0.2);
    EXPECT_FALSE(first.IsActive());
    auto second = DOValue(slider, 5, 1.0f).SetEase(Ease::Linear);
    // The first tween is over and its slot may now belong to the second. Each call through the old
    // handle must do nothing: endless loops would keep the second from settling, and Kill would
    // stop it.
    first.SetEase(Ease::InExpo).SetLoops(-1).Kill();
    EXPECT_TRUE(second.IsActive());
    Seconds(1);
    EXPECT_EQ(slider.value(), 5);
    EXPECT_FALSE(first == second);
}

TEST_F(TweenTest, UnAutoKilledTweenStaysUntilRestarted) {
    auto& slider = Make<SliderStub>();
    int completed = 0;
    auto h = DOValue(slider, 2, 0.5f).SetAutoKill(false).OnComplete([&] { ++completed; });
    Seconds(1);
    // With auto-kill off, a finished tween stays active and complete without playing, which is
    // what lets Restart run it again.
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    // Restart writes the start value back at once, before any frame, and the second run fires
    // OnComplete again, making two calls in all.
    h.Restart();
    EXPECT_EQ(slider.value(), 0);
    Seconds(1);
    EXPECT_EQ(slider.value(), 2);
    EXPECT_EQ(completed, 2);
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, RealTimeTweenRunsUnderPauseWhileAScaledOneStandsStill) {
    auto& pausePopup = Make<GroupStub>();
    auto& hud = Make<GroupStub>();
    pausePopup.setAlpha(0);
    hud.setAlpha(0);
    Time::setTimeScale(0);
    // SetUpdate(true) makes this tween count real time, so a time scale of 0 does not hold it.
    DOFade(pausePopup, 1, 0.15f).SetEase(Ease::OutCubic).SetUpdate(true);
    DOFade(hud, 1, 0.15f);
    Seconds(0.2);
    EXPECT_EQ(pausePopup.alpha(), 1);
    EXPECT_EQ(hud.alpha(), 0);
    Time::setTimeScale(1);
    // The paused time gave the other fade no progress, so it needs its full 0.15 s from here.
    Seconds(0.2);
    EXPECT_EQ(hud.alpha(), 1);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
    auto& slider = Make<SliderStub>();
    DOValue(slider, 1, 1.0f).SetEase(Ease::Linear);
    Time::setTimeScale(0.5f);
    // One real second at scale 0.5 is half a second of tween time, so the slider stands half way.
    Seconds(1);
    EXPECT_NEAR(slider.value(), 0.5f, 1e-3f);
}

// ---------------------------------------------------------------- targets that go away

TEST_F(TweenTest, DestroyedTargetIsDroppedWithoutTouchingIt) {
    auto& group = Make<GroupStub>();
    GameObject* go = &group.gameObject();
    int completed = 0, updates = 0;
    // One tween targets the component and the next the transform of the same object; destroying
    // the object must drop both.
    DOFade(group, 0, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    DOScale(go->transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.25);
    Destroy(go);
    engine.tick(kFrame);  // destroyed at the end of this frame; the memory is gone after it
    // Read after the tick, because OnUpdate may still run in the frame in which the object is
    // being destroyed.
    int updatesAtDestroy = updates;
    Seconds(1);  // under ASan, any write through the old pointers fails here
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenStartedOnATargetBeingDestroyedGoesWithIt) {
    auto& group = Make<GroupStub>();
    Destroy(&group.gameObject());  // still readable until the end of the frame
    // The fade starts while the object is already marked for destruction. It must be dropped with
    // the object at the end of the frame, and the later calls on its handle must neither revive
    // nor complete it.
    auto h = DOFade(group, 0, 1.0f).OnComplete([] { ADD_FAILURE() << "completed on a destroyed target"; });
    engine.tick(kFrame);
    EXPECT_FALSE(h.IsActive());
    h.SetLoops(-1).Complete();
    Seconds(1.5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTweenBoundToAComponentStopsWithIt) {
    auto& owner = Make<SliderStub>();
    int calls = 0;
    SliderStub* raw = &owner;
    // A value tween knows just its callback. SetTarget ties it to the slider; without that it
    // would go on calling setValue through a pointer to a destroyed component.
    auto h = DOTweenValue(0.0f, 1.0f, 1.0f, [raw, &calls](float v) {
                 raw->setValue(v);
                 ++calls;
             }).SetTarget(raw);
    Seconds(0.25);
    engine.DestroyImmediate(&owner.gameObject());
    int before = calls;
    Seconds(1);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbackThatDestroysTheTargetOutrightIsSafe) {
    auto& group = Make<GroupStub>();
    GameObject* go = &group.gameObject();
    // The first update destroys the object whose tween is being stepped, so once the callback
    // returns the tween must not touch the group again.
    DOFade(group, 0, 1.0f).OnUpdate([&engine = engine, go] { engine.DestroyImmediate(go); });
    Seconds(0.5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---------------------------------------------------------------- callbacks that start and stop tweens

TEST_F(TweenTest, OnCompleteCanChainTheNextTween) {
    Transform& label = Make();
    auto& group = Make<GroupStub>();
    label.setLocalScale({0, 0, 0});
    DOScale(label, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete([&] {
        DOFade(group, 0, 0.25f).SetEase(Ease::OutCubic).SetDelay(1.5f);
    });
    Seconds(0.25);
    EXPECT_EQ(label.localScale(), Vec3::One());
    EXPECT_EQ(group.alpha(), 1);
    // The scale ends at 0.2 s and the fade then waits 1.5 s, so at 1.75 s it is just under way. It
    // ends at about 1.95 s, inside the next quarter second.
    Seconds(1.5);
    EXPECT_GT(group.alpha(), 0);
    Seconds(0.25);
    EXPECT_EQ(group.alpha(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndItsTarget) {
    auto& group = Make<GroupStub>();
    int completed = 0;
    // Declared first so that the callback can capture it by reference. The callback runs in a
    // later frame, when the handle has been assigned.
    TweenHandle self;
    self = DOFade(group, 0, 1.0f).OnUpdate([&] {
        // With the default ease alpha is (1 - t) squared, which drops below 0.5 shortly after 0.29
        // s. The kill freezes it there, well above the 0.2 checked below.
        if (group.alpha() < 0.5f) self.Kill();
    });
    DOFade(group, 0.9f, 0.5f).SetDelay(2).OnComplete([&] {
        ++completed;
        // This also reaches the tween whose callback is running, and the next line starts a new
        // one on the same target. The new fade has to survive: it begins near 2.5 s and is done by
        // 2.6 s.
        Tweens::Kill(&group);
        DOFade(group, 0.1f, 0.1f);
    });
    Seconds(1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_GT(group.alpha(), 0.2f);
    Seconds(1.6);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(group.alpha(), 0.1f);
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins) {
    auto& slider = Make<SliderStub>();
    DOValue(slider, 1, 1.0f);
    // Both tweens write the same value over the same second, so the result shows which one has the
    // last word.
    DOValue(slider, -1, 1.0f);
    Seconds(1);
    EXPECT_EQ(slider.value(), -1);
}

// ---------------------------------------------------------------- duck-typed targets

TEST_F(TweenTest, FadeUsesAlphaWhenThereIsOneAndOtherwiseOnlyTheColoursAlpha) {
    auto& group = Make<GroupStub>();
    auto& image = Make<ImageStub>();
    auto& both = Make<BothStub>();
    auto& sprite = Make<SpriteStub>();
    // The same call picks its way in from the members each type offers: alpha accessors first,
    // then colour accessors or a plain colour field.
    DOFade(group, 0.25f, 0.5f);
    DOFade(image, 0.25f, 0.5f);
    DOFade(both, 0.25f, 0.5f);
    DOFade(sprite, 0.25f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(sprite.color, Color::White().withAlpha(0.25f));
    EXPECT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(both.alpha(), 0.25f);
    // The alpha accessors were used, so the colour must still hold its default.
    EXPECT_EQ(both.color(), Color{});
}

TEST_F(TweenTest, ColourAnchorAndFillShortcutsReachTheirEnds) {
    auto& image = Make<ImageStub>();
    auto& rect = Make<RectStub>();
    DOColor(image, Color::Hex(0xff8000, 0.5f), 0.3f);
    DOFillAmount(image, 0.75f, 0.3f).SetEase(Ease::InOutCubic);
    DOAnchorPos(rect, {10, 20}, 0.3f);
    // The delay lets the full move finish first. This tween then starts from y = 20 and heads for
    // -5, and must leave x at the 10 already reached.
    DOAnchorPosY(rect, -5, 0.6f).SetDelay(0.3f);
    Seconds(0.3);
    EXPECT_EQ(image.color(), Color::Hex(0xff8000, 0.5f));
    EXPECT_EQ(image.fillAmount(), 0.75f);
    EXPECT_EQ(rect.anchoredPosition().x, 10);
    EXPECT_NEAR(rect.anchoredPosition().y, 20, 1e-3f);  // the delayed y tween has just taken over
    Seconds(0.6);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, -5}));
}

TEST_F(TweenTest, AxisShortcutsLeaveTheOtherAxesAlone) {
    Transform& t = Make();
    t.setLocalPosition({1, 2, 3});
    t.setLocalScale({1, 2, 3});
    // The object has no parent, so its world y and local y agree. Tweens on one transform run side
    // by side here, and one that wrote back a whole vector from its start would undo the others.
    DOMoveY(t, 7, 0.2f);
    DOLocalMoveX(t, -1, 0.2f);
    DOScaleX(t, 4, 0.2f);
    DOScaleY(t, 5, 0.2f);
    Seconds(0.2);
    EXPECT_EQ(t.localPosition(), (Vec3{-1, 7, 3}));
    EXPECT_EQ(t.localScale(), (Vec3{4, 5, 3}));
}

// ---------------------------------------------------------------- shake, punch, plain values

TEST_F(TweenTest, ShakeWandersWithinItsStrengthAndEndsExactlyWhereItStarted) {
    Transform& camera = Make("camera");
    camera.setLocalPosition({0.5f, -1, -10});
    DOShakePosition(camera, 0.2f, 0.1f, 20);
    float maxOffset = 0;
    // Eleven frames are about 0.183 s, so the shake of 0.2 s is still running at each check. The
    // offset may reach about 0.173 and z must not move.
    for (int i = 0; i < 11; ++i) {
        engine.tick(kFrame);
        Vec3 p = camera.localPosition();
        maxOffset = std::max(maxOffset, Vec2::Distance(p.xy(), {0.5f, -1}));
        EXPECT_EQ(p.z, -10);
        EXPECT_LE(Vec2::Distance(p.xy(), {0.5f, -1}), 0.1f * 1.7321f);
    }
    // The upper bound alone would also hold for a camera that stands still.
    EXPECT_GT(maxOffset, 0.005f);
    Seconds(0.1);
    EXPECT_EQ(camera.localPosition(), (Vec3{0.5f, -1, -10}));
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnTheStartScale) {
    Transform& t = Make();
    DOPunchScale(t, {0.2f, 0.2f, 0}, 0.5f, 6, 0.5f);
    float largest = 1;
    // Stops after 29 frames, about 0.483 s, just before the punch settles, so that the peak is
    // taken from the swing itself.
    for (int i = 0; i < 29; ++i) {
        engine.tick(kFrame);
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    Seconds(0.1);
    EXPECT_EQ(t.localScale(), Vec3::One());
}

TEST_F(TweenTest, IntCountUpEndsOnTheExactIntegerAndNeverGoesBack) {
    std::vector<int> shown;
    bool done = false;
    // Floats hold consecutive integers exactly up to 16,777,216. Near the end value of 222,222,221
    // they step by 16, so counting in float would finish on 222,222,224.
    const int from = 123'456'700, to = 123'456'789 + 98'765'432;  // past a float's exact integers
    DOTweenValue(from, to, 0.5f, [&](int v) { shown.push_back(v); }).SetEase(Ease::OutCubic).OnComplete([&] {
        done = true;
    });
    Seconds(0.6);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(done);
    EXPECT_EQ(shown.back(), to);
    // OutCubic does not overshoot, so each number shown must be at least as large as the one
    // before it.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
}

TEST_F(TweenTest, FloatValueTweenAndGenericToCoverEveryValueType) {
    float f = -1;
    DOTweenValue(0.0f, 2.0f, 0.3f, [&](float v) { f = v; });
    int i = 0;
    Vec2 v2{};
    Vec3 v3{};
    Color c = Color::Black();
    // Unlike DOTweenValue, which is handed its start, To reads it through the getter. The same
    // call has to work for whole numbers, vectors and colours.
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 7, 0.3f);
    Tweens::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{1, 2}, 0.3f);
    Tweens::To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{1, 2, 3}, 0.3f);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 0.3f);
    Seconds(0.3);
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v2, (Vec2{1, 2}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(c, Color::White());
}

TEST(TweenWithoutEngineTest, StartingIsRefusedAndLogged) {
    // A plain TEST, because the fixture would create an engine. With none alive, To logs an error
    // and returns an inactive handle, and Kill finds nothing to stop.
    LogCapture log;
    float x = 0;
    auto h = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.contains(LogLevel::Error, "no engine"));
    EXPECT_EQ(Tweens::Kill(&x), 0);
}

TEST(TweenAcrossEnginesTest, HandleFromAnEarlierEngineReadsInactive) {
    TweenHandle old;
    float x = 0;
    {
        Engine first;
        // The handle is declared outside the block, so it outlives the engine that ran its tween.
        old = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(old.IsActive());
    }
    Engine second;
    // The first tween of the new engine may get the same slot as the old one had. The old handle
    // must still read as inactive, and its Kill must not reach this tween.
    auto fresh = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}
