/*
 * Steps an engine frame by frame and checks what its animation components do to transforms,
 * colours and texts. Clips are registered in the library that belongs to an engine and are looked
 * up by name when an animator plays. Banners dress body and label slots from a skin, then run a
 * timed animation that reports completion through a callback. Floating numbers are either spawned
 * from a prefab and destroyed at the end of their life, or launched on an existing object that is
 * handed back. Poses change as the engine ticks, so most checks follow a tick or a timed run.
 */
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/BannerAnimation.hpp"
#include "engine/anim/FloatingNumbers.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include "support/AnimatorFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dv;
using namespace animator_fixture;

namespace {

// Gives the tests in this file their own suite name while the engine and the actor helper come
// from the shared fixture.
class AnimatorTest : public AnimatorFixture {};

}  // namespace

// ---------------------------------------------------------------- animation library

// The engine brings no clips of its own: an animator plays what was registered in its engine's library,
// a ProceduralAnimations starts from those, and the next engine starts empty again.
TEST_F(AnimatorTest, ClipsComeFromTheEnginesLibraryOnly) {
    Animator* bare = MakeActor("Bare");
    LogCapture log;
    // Nothing is registered yet, so the name cannot be resolved: the state stays empty and the log
    // names the clip that was asked for.
    bare->Play("Hop");
    engine.tick(kFrame);
    EXPECT_EQ(bare->currentState(), "");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"Hop\""));

    AnimationClip hop;
    hop.name = "Hop";
    hop.duration = 0.5f;
    // The pose does not depend on the time passed in, so the height checked below is the same
    // wherever in the clip the single tick lands.
    hop.evaluate = [](float) { return AnimationPose{.offset = {0, 1}}; };
    AnimationLibrary::of(engine).add(hop);
    AnimationLibrary::of(engine).add(AnimationClip{.name = "Nothing"});  // no evaluate: refused
    EXPECT_EQ(AnimationLibrary::current()->find("Nothing"), nullptr);
    Animator* animator = MakeActor();
    animator->Play("Hop");
    engine.tick(kFrame);
    EXPECT_EQ(animator->currentState(), "Hop");
    EXPECT_FLOAT_EQ(animator->transform().localPosition().y, 3.5f);
    auto* set = animator->gameObject().AddComponent<ProceduralAnimations>();
    ASSERT_NE(set->FindClip("Hop"), nullptr);
    // The refused clip must not be counted either, so the set holds the one valid clip.
    EXPECT_EQ(set->clips().size(), 1u);
}

// The inner block ends the first engine's life before the second is made. With both alive at once,
// the check that no library is current in between would have nothing to observe.
TEST(AnimationLibraryTest, ANewEngineHasNoClips) {
    {
        Engine first;
        AnimationClip clip;
        clip.name = "Hop";
        clip.evaluate = [](float) { return AnimationPose{}; };
        AnimationLibrary::of(first).add(clip);
        EXPECT_NE(AnimationLibrary::current()->find("Hop"), nullptr);
    }
    EXPECT_EQ(AnimationLibrary::current(), nullptr);
    Engine second;
    EXPECT_TRUE(AnimationLibrary::of(second).clips().empty());
}

// ---------------------------------------------------------------- banner animation

TEST_F(AnimatorTest, BannerWearsItsSkinPlaysOnceAndCallsOnComplete) {
    struct Case {
        const char* name;
        bool ui;
    };
    // The same script runs once on UI components and once on world components. The two differ in
    // type and in how colour and text are read, so everything after the setup goes through the two
    // lambdas below.
    for (Case c : {Case{"under a canvas", true}, Case{"in the world", false}}) {
        SCOPED_TRACE(c.name);
        GameObject* banner = nullptr;
        Component* body = nullptr;
        Component* label = nullptr;
        if (c.ui) {
            GameObject* canvas = engine.activeScene().CreateGameObject<RectTransform>("Canvas");
            canvas->AddComponent<CanvasScaler>();
            canvas->AddComponent<Canvas>();
            banner = engine.activeScene().CreateGameObject<RectTransform>("AllClear", &canvas->transform());
            auto* image = banner->AddComponent<Image>();
            image->setColor(Color(1, 1, 1, 1));
            body = image;
            GameObject* text =
                engine.activeScene().CreateGameObject<RectTransform>("Label", &banner->transform());
            label = text->AddComponent<Text>();
        } else {
            banner = engine.activeScene().CreateGameObject("AllClear");
            body = banner->AddComponent<SpriteRenderer>();
            GameObject* text = engine.activeScene().CreateGameObject("Label", &banner->transform());
            label = text->AddComponent<TextMesh>();
        }
        // The body is an Image or a SpriteRenderer, as set up above. The cast to Image fails with
        // null in the world case, which makes the static cast after it valid.
        auto colourOf = [&] {
            if (auto* image = dynamic_cast<Image*>(body)) return image->color();
            return static_cast<SpriteRenderer*>(body)->color;
        };
        auto textOf = [&] {
            if (auto* text = dynamic_cast<Text*>(label)) return text->text();
            return static_cast<TextMesh*>(label)->text;
        };
        // Taken before the animation component exists, so it is the untouched position that the
        // banner must return to.
        const Vec3 rest = banner->transform().localPosition();

        auto* anim = banner->AddComponent<BannerAnimation>();
        anim->AddSlot(*body, BannerSlotRole::Body);
        anim->AddSlot(*label, BannerSlotRole::Label);
        // This skin gives no colour, so choosing it later must bring back the white the body
        // started with, not keep the gold of the other skin.
        anim->AddSkin({.name = "None", .labelText = "ALL CLEAR"});
        anim->AddSkin({.name = "x2", .color = Color(1, 0.8f, 0, 1), .labelText = "ALL CLEAR x2"});
        std::vector<std::string> completed;
        anim->onComplete = [&](std::string_view a) { completed.emplace_back(a); };

        // An unknown skin is reported by the return value; the known one right after it must still
        // be accepted.
        EXPECT_FALSE(anim->SetSkin("x3"));
        ASSERT_TRUE(anim->SetSkin("x2"));
        // Colour and text are checked only after this call, which puts the chosen skin on the
        // slots.
        anim->SetSlotsToSetupPose();
        EXPECT_EQ(colourOf(), Color(1, 0.8f, 0, 1));
        EXPECT_EQ(textOf(), "ALL CLEAR x2");

        anim->PlayAnimation("animation", false);
        // No tick has run since PlayAnimation, so the first pose must be applied by that call
        // itself; otherwise the banner would be seen at rest for a frame.
        EXPECT_NE(banner->transform().localPosition(), rest) << "posed at once, swooping in";
        engine.runSeconds(0.7);
        EXPECT_EQ(banner->transform().localPosition(), rest) << "holding in place";
        EXPECT_TRUE(completed.empty());
        // Now 1.7 seconds in, past the end of the animation, so the callback must have fired
        // exactly once with the name that was played.
        engine.runSeconds(1);
        EXPECT_EQ(completed, std::vector<std::string>{"animation"});
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_FLOAT_EQ(colourOf().a, 0) << "a played-once animation keeps its faded last pose";

        // The finished animation left the body at alpha 0. Setting up the pose again must undo
        // that fade as well as change the skin.
        ASSERT_TRUE(anim->SetSkin("None"));
        anim->SetSlotsToSetupPose();
        EXPECT_EQ(colourOf(), Color(1, 1, 1, 1));
        EXPECT_EQ(textOf(), "ALL CLEAR");
        EXPECT_EQ(banner->transform().localPosition(), rest);
        // Nothing is playing any more, so further ticks must neither report completion again nor
        // fade the restored colour.
        engine.runSeconds(0.5);
        EXPECT_EQ(completed.size(), 1u);
        EXPECT_EQ(colourOf(), Color(1, 1, 1, 1));
    }
}

TEST_F(AnimatorTest, ALoopingBannerCompletesEveryLoop) {
    GameObject* banner = engine.activeScene().CreateGameObject("Lucky");
    banner->AddComponent<SpriteRenderer>();
    auto* anim = banner->AddComponent<BannerAnimation>();
    int completes = 0;
    anim->onComplete = [&](std::string_view) { ++completes; };
    anim->PlayAnimation("animation", true);
    // Two completions in 3 seconds mean that one loop lasts between 1 and 1.5 seconds; a change to
    // the length outside that range breaks the count.
    engine.runSeconds(3.0);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(anim->isPlaying());
}

// ---------------------------------------------------------------- floating numbers

TEST_F(AnimatorTest, AFloatingNumberRisesFadesAndIsGoneAfterItsLife) {
    auto templ = Prefab::Make("NormalNumber", [](GameObject& root) {
        auto* mesh = root.AddComponent<TextMesh>();
        mesh->outline = true;
        mesh->color = Color::White();
    });
    FloatingNumber* number = FloatingNumbers::Spawn(*templ, {1, 2, 0}, "24", Color(1, 0.2f, 0.2f, 1), 1.5f);
    ASSERT_NE(number, nullptr);
    // A tracking reference, which turns false once the object is destroyed. The loop below relies
    // on it to notice the end of the number's life.
    Ref<GameObject> go = &number->gameObject();
    auto* mesh = go->GetComponent<TextMesh>();
    EXPECT_EQ(go->name(), "NormalNumber(Clone)");
    EXPECT_EQ(mesh->text, "24");
    EXPECT_EQ(mesh->color, Color(1, 0.2f, 0.2f, 1));

    // The extremes start at the spawn height, full opacity and spawn x, so they move only if the
    // number does.
    float highest = 2;
    float lowestAlpha = 1;
    float lastX = 1;
    for (int i = 0; i < 45 && go; ++i) {
        engine.tick(kFrame);
        // The tick may have destroyed the object, and the plain mesh pointer would then dangle, so
        // this test has to come before the reads.
        if (!go) break;
        highest = std::max(highest, go->transform().position().y);
        lowestAlpha = std::min(lowestAlpha, mesh->color.a);
        lastX = go->transform().position().x;
    }
    // From a start at 2, the number must climb between 0.8 and 1.05 units; the check on x allows a
    // sideways drift of up to 0.3.
    EXPECT_GT(highest, 2.8f);
    EXPECT_LT(highest, 3.05f);
    EXPECT_LT(lowestAlpha, 0.2f);
    EXPECT_NEAR(lastX, 1, 0.3f);
    engine.runSeconds(0.2);
    EXPECT_FALSE(go);
}

TEST_F(AnimatorTest, APooledFloatingNumberIsHandedBackWithItsColoursAsTheyWere) {
    GameObject* pooled = engine.activeScene().CreateGameObject("Number");
    auto* mesh = pooled->AddComponent<TextMesh>();
    mesh->color = Color(1, 1, 0, 1);
    // Starts inactive, as an object waiting in a pool would; Launch has to switch it on.
    pooled->SetActive(false);
    std::vector<GameObject*> returned;
    // With a callback the object is returned instead of destroyed, so the plain pointers stay
    // valid for the checks after the run.
    FloatingNumbers::Launch(*pooled, {0, 0, 0}, "7", std::nullopt, 1, [&](GameObject& g) {
        returned.push_back(&g);
        g.SetActive(false);
    });
    EXPECT_TRUE(pooled->activeSelf());
    engine.runSeconds(1.2);
    ASSERT_EQ(returned, std::vector<GameObject*>{pooled});
    // Fading and scaling must not leak into the next use of the object, so colour and scale are
    // back at their values from before the launch. The text is left as launched.
    EXPECT_EQ(mesh->color, Color(1, 1, 0, 1));
    EXPECT_EQ(pooled->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(mesh->text, "7");
}
