/*
 * Checks the aiming guide's path against ray walls at known places, and the small inward shift of
 * the edge triggers. A guide test calls Build, which lays out the walls and the guide, then Aim,
 * which turns the guide and computes the path, and then reads the lines, dots and chosen ray mask.
 * lr0 carries the whole path, lr1 the first leg and lr2 the leg after a bounce. Expected points
 * are worked out here by trigonometry from the wall distances.
 */
#include "GameTestSupport.hpp"

#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/player/SetTriggerPos.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kLeftLayer = 9;
constexpr int kRightLayer = 10;
constexpr int kTopLayer = 11;
constexpr float kHalfWidth = 3.5f;  // the guide's side walls, inner faces
constexpr float kTopY = 6.0f;       // the guide's top, inner face
// 11 below the top's inner face, so straight up the default budget of 10 stops 1 short of it.
const dv::Vec3 kLaunch{0, -5, 0};
const dv::Color kMint = dv::Color::Hex(0x29d2af);
const dv::Color kTeal = dv::Color::Hex(0x16958e);

void ExpectNear(dv::Vec3 actual, dv::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

std::vector<float> Alphas(const dv::LineRenderer& line) {
    std::vector<float> out;
    for (const auto& key : line.colorGradient.alphaKeys) out.push_back(key.alpha);
    return out;
}

// The guide's walls (triggers on the three ray layers, the top named as the guide expects) and the
// guide at the launch point with its lines and dots under its first child.
class GuideLineTest : public GameTest {
  protected:
    GuideLineTest() {
        // The layer table outlives an engine, so it is cleared before the names are defined and
        // again when the test ends.
        dv::Layers::Reset();
        dv::Layers::Define(kLeftLayer, GuideLine::kLayerLeft);
        dv::Layers::Define(kRightLayer, GuideLine::kLayerRight);
        dv::Layers::Define(kTopLayer, GuideLine::kLayerTop);
    }
    ~GuideLineTest() override { dv::Layers::Reset(); }

    dv::GameObject* Wall(std::string_view name, int layer, dv::Vec2 center, dv::Vec2 size) {
        auto* go = dv::GameObject::Create(name);
        go->setLayer(layer);
        go->transform().setPosition(center);
        go->AddComponent<dv::BoxCollider2D>(size)->setIsTrigger(true);
        return go;
    }

    void Build(float distance = 10, bool isLine = false) {
        // The guide's creation code switches off lr2 and lr3, which are assigned further down,
        // after AddComponent. The scope holds that code back until the objects are complete.
        dv::ConstructionScope scope;
        // The boxes are 1 thick, so a centre half a unit outside puts the inner face on the
        // constant: -4 + 0.5 = -3.5.
        Wall("TriggerReal L", kLeftLayer, {-kHalfWidth - 0.5f, 0}, {1, 40});
        Wall("TriggerReal R", kRightLayer, {kHalfWidth + 0.5f, 0}, {1, 40});
        top = Wall(GuideLine::kTopName, kTopLayer, {0, kTopY + 0.5f}, {10, 1});

        auto* root = dv::GameObject::Create("Guide");
        root->transform().setPosition(kLaunch);
        auto* drawing = dv::GameObject::Create("Lines", &root->transform());
        std::vector<dv::LineRenderer*> lines;
        for (int i = 0; i < 4; ++i) {
            auto* line = dv::GameObject::Create("lr" + std::to_string(i), &drawing->transform())
                             ->AddComponent<dv::LineRenderer>();
            // 0.5 differs from the 1, 0.8 and 0 the guide writes, so a test can tell an authored
            // transparency from a computed one.
            line->colorGradient = dv::Gradient::Linear(kMint.withAlpha(0.5f), kTeal.withAlpha(0.5f));
            lines.push_back(line);
        }
        guide = root->AddComponent<GuideLine>();
        guide->lr0 = lines[0];
        guide->lr1 = lines[1];
        guide->lr2 = lines[2];
        guide->lr3 = lines[3];
        for (int i = 0; i < 2; ++i) {
            guide->dots.emplace_back(
                &dv::GameObject::Create("dot" + std::to_string(i), &drawing->transform())->transform());
        }
        guide->distance = distance;
        guide->isLine = isLine;
    }

    // Aims (degrees from straight up, positive to the left) and computes the path.
    void Aim(float degrees) {
        guide->transform().setEulerZ(degrees);
        guide->UpdatePath();
    }

    bool DotShown(int i) const { return guide->dots[i]->gameObject().activeSelf(); }
    std::vector<int> Counts() const {
        return {guide->lr0->positionCount(), guide->lr1->positionCount(), guide->lr2->positionCount(),
                guide->lr3->positionCount()};
    }

    GuideLine* guide = nullptr;
    dv::GameObject* top = nullptr;
};

TEST_F(GuideLineTest, CreationSwitchesTheSpareLinesOffAndBuildsTheWallMasks) {
    Build();
    const std::uint32_t l = 1u << kLeftLayer, r = 1u << kRightLayer, t = 1u << kTopLayer;
    EXPECT_EQ(guide->_mask0, l | t | r);
    // Masks 1 to 3 leave out one wall each, in the order right, left, top; the second ray takes
    // the one that omits the wall just hit.
    EXPECT_EQ(guide->_mask1, t | l);
    EXPECT_EQ(guide->_mask2, t | r);
    EXPECT_EQ(guide->_mask3, l | r);
    EXPECT_TRUE(guide->lr0->enabled());
    EXPECT_TRUE(guide->lr1->enabled());
    EXPECT_FALSE(guide->lr2->enabled());
    EXPECT_FALSE(guide->lr3->enabled());
    EXPECT_EQ(Counts(), (std::vector<int>{4, 2, 2, 2}));
}

TEST_F(GuideLineTest, StraightUpShortOfTheTopDrawsOneFadingLegWithoutADot) {
    Build();
    Aim(0);
    dv::Vec3 end{0, 5, 0};
    EXPECT_EQ(guide->_modecount, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{4, 2, 0, 0}));
    // Without a bounce lr0 still has 4 points; the last three lie together on the end, at -5 + 10
    // = 5.
    for (int i = 0; i < 4; ++i) ExpectNear(guide->lr0->GetPosition(i), i == 0 ? kLaunch : end, "lr0 point");
    ExpectNear(guide->lr1->GetPosition(0), kLaunch, "lr1 start");
    ExpectNear(guide->lr1->GetPosition(1), end, "lr1 end");
    EXPECT_FALSE(DotShown(0));
    EXPECT_FALSE(DotShown(1));
    EXPECT_EQ(Alphas(*guide->lr1), (std::vector<float>{1, 0}));
    EXPECT_EQ(guide->lr1->colorGradient.colorKeys[1].color, kTeal.withAlpha(0.5f))
        << "colours stay as authored";
}

TEST_F(GuideLineTest, ABounceOffTheRightWallMarksTheBounceAndFadesOnIntoTheSecondLeg) {
    Build();
    Aim(-60);
    float s = std::sin(60 * dv::kDeg2Rad), c = std::cos(60 * dv::kDeg2Rad);
    // The sideways distance over the sine gives the leg's length: 3.5 / 0.866 = 4.04, so the
    // bounce is at y = -2.98 and 5.96 of the budget is left. The second leg turns back in x, keeps
    // climbing in y and ends near (-1.66, 0).
    float toWall = kHalfWidth / s;
    dv::Vec3 p{kHalfWidth, kLaunch.y + toWall * c, 0};
    float remaining = 10 - toWall;
    dv::Vec3 end{p.x - s * remaining, p.y + c * remaining, 0};

    EXPECT_EQ(guide->_modecount, 1);
    EXPECT_EQ(guide->_hit2Mask, guide->_mask1) << "the right wall just hit is left out";
    EXPECT_EQ(Counts(), (std::vector<int>{3, 2, 2, 0}));
    ExpectNear(guide->lr0->GetPosition(0), kLaunch, "lr0 launch");
    ExpectNear(guide->lr0->GetPosition(1), p, "lr0 bounce");
    ExpectNear(guide->lr0->GetPosition(2), end, "lr0 end");
    ExpectNear(guide->lr1->GetPosition(1), p, "lr1 end");
    ExpectNear(guide->lr2->GetPosition(0), p, "lr2 start");
    ExpectNear(guide->lr2->GetPosition(1), end, "lr2 end");
    EXPECT_TRUE(DotShown(0));
    EXPECT_FALSE(DotShown(1));
    ExpectNear(guide->dots[0]->position(), p, "dot");

    // The bounce has the same 0.8 on both lines, so the fade runs on without a step.
    EXPECT_EQ(Alphas(*guide->lr1), (std::vector<float>{1, 0.8f}));
    EXPECT_EQ(Alphas(*guide->lr2), (std::vector<float>{0.8f, 0}));
    EXPECT_EQ(guide->lr2->colorGradient.colorKeys.size(), guide->lr1->colorGradient.colorKeys.size());
    EXPECT_EQ(guide->lr2->colorGradient.colorKeys[0].color, guide->lr1->colorGradient.colorKeys[0].color);
}

TEST_F(GuideLineTest, ASecondLegThatWouldReachTheOtherWallEndsThere) {
    Build(20);
    Aim(-60);
    float s = std::sin(60 * dv::kDeg2Rad), c = std::cos(60 * dv::kDeg2Rad);
    float pY = kLaunch.y + kHalfWidth / s * c;
    // Wall to wall is 7 / 0.866 = 8.08, less than the 15.96 left of 20 after the first leg, so the
    // wall ends the leg and not the budget.
    float across = 2 * kHalfWidth / s;
    ExpectNear(guide->lr0->GetPosition(2), {-kHalfWidth, pY + across * c, 0}, "end on the left wall");
}

TEST_F(GuideLineTest, TheSecondRayLeavesOutTheWallJustHit) {
    struct Case {
        const char* name;
        float aim;
        bool topIsBlock;
        std::uint32_t GuideLine::*mask;
    };
    // At 10 degrees the ray drifts 11 * tan(10) = 1.94 sideways before the top, inside the 3.5 to
    // the wall, so the top is hit first.
    const Case cases[] = {
        {"right wall", -60, false, &GuideLine::_mask1},
        {"left wall", 60, false, &GuideLine::_mask2},
        {"the top", 10, false, &GuideLine::_mask3},
        {"the top tagged as a block", 10, true, &GuideLine::_mask0},
    };
    for (const Case& c : cases) {
        // Each case needs an engine without the walls of the case before, whose colliders the rays
        // could also meet.
        restartApp();
        Build(20);
        if (c.topIsBlock) top->setTag(GuideLine::kBlockTag);
        Aim(c.aim);
        EXPECT_EQ(guide->_modecount, 1) << c.name;
        EXPECT_EQ(guide->_hit2Mask, guide->*c.mask) << c.name;
    }
}

TEST_F(GuideLineTest, ABounceAtTheEndOfTheBudgetLeavesASecondLegOfAlmostNothing) {
    float toTop = kTopY - kLaunch.y;
    // Reaching the top takes 11 of the 11.001, which leaves 0.001 for the leg back down.
    Build(toTop + 0.001f);
    Aim(0);
    EXPECT_EQ(guide->_modecount, 1);
    EXPECT_TRUE(DotShown(0));
    dv::Vec3 p = guide->lr2->GetPosition(0);
    dv::Vec3 e = guide->lr2->GetPosition(1);
    ExpectNear(p, {0, kTopY, 0}, "bounce on the top");
    EXPECT_LT(dv::Vec3::Distance(p, e), 0.002f);
    EXPECT_LT(e.y, p.y) << "the leg heads back down";
}

TEST_F(GuideLineTest, WithIsLineModeSwitchesChangePointCountsButNotTheTransparency) {
    Build(10, true);
    std::vector<float> authored = Alphas(*guide->lr1);
    Aim(0);
    EXPECT_EQ(Counts(), (std::vector<int>{4, 2, 0, 0}));
    // Going to a bounce and back shows both switches: lr2 goes from 0 points to 2 and back to 0.
    Aim(-60);
    EXPECT_EQ(Counts(), (std::vector<int>{3, 2, 2, 0}));
    Aim(0);
    EXPECT_EQ(Counts(), (std::vector<int>{4, 2, 0, 0}));
    EXPECT_EQ(Alphas(*guide->lr1), authored);
    EXPECT_EQ(Alphas(*guide->lr2), authored);
}

TEST_F(GuideLineTest, HiddenTheGuideStillFollowsTheAimEveryPhysicsStepAndKeepsTheLaunchPointsDepth) {
    Build();
    guide->transform().setPosition({kLaunch.x, kLaunch.y, -1});
    engine->runFrames(1);
    guide->GuidelineOff();
    dv::GameObject& drawing = guide->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(drawing.activeSelf());

    guide->transform().setEulerZ(-60);
    // No call to UpdatePath here: the new aim has to be picked up by the frame itself, with the
    // drawing hidden.
    engine->runFrames(1);
    EXPECT_EQ(guide->_modecount, 1);
    EXPECT_FLOAT_EQ(guide->lr0->GetPosition(0).z, -1);
    // The launch point takes the guide's depth of -1, while the bounce point lies at 0.
    EXPECT_FLOAT_EQ(guide->lr0->GetPosition(1).z, 0);
    EXPECT_NEAR(guide->lr0->GetPosition(1).x, kHalfWidth, 1e-3f);

    guide->GuidelineOn();
    EXPECT_TRUE(drawing.activeSelf());
}

// ------------------------------------------------------------------ edge triggers

TEST(SetTriggerPosTest, EachEdgeTriggerMovesInwardByTheFirstBallsRadius) {
    struct Case {
        TriggerType type;
        dv::Vec3 moved;
    };
    const Case cases[] = {
        {TriggerType::Left, {0.1f, 0}},
        {TriggerType::Right, {-0.1f, 0}},
        {TriggerType::Top, {0, -0.1f}},
        {TriggerType::Bot, {0, 0.1f}},
    };
    for (const Case& c : cases) {
        // An engine for each case, gone before the next begins, so the registered player and the
        // trigger are not shared.
        dv::Engine engine;
        const dv::Vec3 authored{2, -4, 0};
        dv::GameObject* edge = nullptr;
        {
            dv::ConstructionScope scope;
            auto* player = dv::GameObject::Create("Player")->AddComponent<Player>();
            // The trigger is given its type and nothing else; the radius of 0.1 has to come from
            // the first ball of this player.
            SceneRegistry::Register(*player);
            player->balls = {Ball::MakeTemplate("Ball", nullptr, dv::Color::White(), 0.1f)};
            edge = dv::GameObject::Create("Trigger");
            edge->transform().setPosition(authored);
            edge->AddComponent<SetTriggerPos>()->triggerType = c.type;
        }
        engine.runFrames(2);
        dv::Vec3 at = edge->transform().position();
        // Both axes are checked, so a shift along the wrong one fails too: for Left, x goes from 2
        // to 2.1 and y stays at -4.
        EXPECT_NEAR(at.x, authored.x + c.moved.x, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(at.y, authored.y + c.moved.y, 1e-5f) << static_cast<int>(c.type);
    }
}

}  // namespace
