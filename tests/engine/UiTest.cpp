/*
 * Drives the UI layer from the outside: tests build canvases and controls in a real engine, queue
 * pointer, text and key input, run frames, and then check rectangles, callbacks and, with a
 * headless renderer, pixels. Input is queued first and takes effect in the next tick, so a queue
 * call without a tick proves nothing. The helpers work in canvas units measured from the canvas
 * centre, while input and world rectangles are in screen pixels with the origin at the bottom
 * left; ScreenOf converts between them. Screen size is shared static state, set before a test and
 * reset after it.
 */
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

using namespace dv;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Common ground for the UI tests. The fixture object, and the engine in it, is built before SetUp
// and destroyed after TearDown, so objects made by a test are still alive while TearDown runs.
class UiTest : public ::testing::Test {
  protected:
    // Half of the 1080 unit reference width, so one canvas unit is half a pixel. Many expected
    // numbers below, such as 1920 for the canvas height, hold only at this size.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::Reset(); }

    // Makes a root canvas whose scaler is already in place when the Canvas component is added.
    // Tests read the scale factor and child rectangles straight after this returns, without a tick
    // in between.
    Canvas* MakeCanvas(std::string_view name = "Canvas", int sortingOrder = 0) {
        auto* go = engine.activeScene().CreateGameObject<RectTransform>(name);
        go->AddComponent<CanvasScaler>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // Makes an element under a parent, in the parent's own scene, which is why it can be static
    // and needs no engine. Size is added to the anchor span: with equal anchors it is the
    // element's size, with stretched anchors it is the difference from the parent, so negative
    // values shrink.
    static RectTransform* MakeRect(std::string_view name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                                   Vec2 pivot, Vec2 position, Vec2 size) {
        auto* go = parent->gameObject().scene().CreateGameObject<RectTransform>(name, parent);
        // The cast holds because the object was created with RectTransform as its transform type.
        auto* rt = static_cast<RectTransform*>(&go->transform());
        rt->Set(anchorMin, anchorMax, pivot, position, size);
        return rt;
    }

    // A centred element of the given size at a canvas position (from the canvas centre).
    static RectTransform* MakeBox(std::string_view name, Transform* parent, Vec2 position, Vec2 size) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    // The Image gives the button something to hit and to tint. It is added before the Button, and
    // tests later use targetGraphic although nothing here sets it. The counter is held by raw
    // pointer, so it must live as long as clicks can arrive.
    Button* MakeButton(std::string_view name, Transform* parent, Vec2 position, Vec2 size, int* clicks) {
        RectTransform* rt = MakeBox(name, parent, position, size);
        rt->gameObject().AddComponent<Image>();
        auto* button = rt->gameObject().AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen pixels (bottom-left origin) of a canvas position measured from the canvas centre.
    static Vec2 ScreenOf(Vec2 canvasFromCentre) {
        // Pixels per canvas unit, taken from the width alone and used for both axes. At 540 x 960
        // the factor is 0.5, so {0, 150} becomes 270 across and 480 + 75 = 555 up.
        float s = Screen::width() / 1080.0f;
        return {Screen::width() / 2.0f + canvasFromCentre.x * s,
                Screen::height() / 2.0f + canvasFromCentre.y * s};
    }

    // Takes screen pixels, not canvas units. Press and release get a tick each, so the control is
    // seen held down for a frame before it is let go.
    void Tap(Vec2 screen) {
        Input::QueuePointerDown(screen);
        engine.tick(kFrame);
        Input::QueuePointerUp(screen);
        engine.tick(kFrame);
    }

    // Press, move in `steps` frames, release.
    void Drag(Vec2 from, Vec2 to, int steps) {
        // The count starts at 1 and ends at `steps`, so the last move lands exactly on `to` and
        // the release adds no further travel. From y 0 to -150 units in 6 steps, each frame moves
        // 25 units, or 12.5 pixels. With 0 steps no move is sent and the release alone jumps to
        // `to`.
        Input::QueuePointerDown(from);
        engine.tick(kFrame);
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(Vec2::Lerp(from, to, float(i) / steps));
            engine.tick(kFrame);
        }
        Input::QueuePointerUp(to);
        engine.tick(kFrame);
    }

    // As a base class member it is destroyed after the members of derived fixtures. A listener
    // that captures such members and can fire while the engine shuts down has to be removed in
    // TearDown.
    Engine engine;
};

// Compares within a hundredth, since scaling and anchoring leave small float errors. A failure is
// reported at these lines rather than at the caller's, so `what` has to name the case.
void ExpectRectNear(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

// ---------------------------------------------------------------- rect transforms

TEST_F(UiTest, CanvasScalesWithTheScreenWidth) {
    Canvas* canvas = MakeCanvas();
    // 540 / 1080 = 0.5, and 960 / 0.5 gives a canvas 1920 units high. Its rect is measured from a
    // centred pivot, hence the corner at -540, -960.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRectNear(canvas->rectTransform()->rect(), {-540, -960, 1080, 1920}, "canvas at 540x960");
    Screen::SetSize(1080, 2400);
    // A frame runs between the resize and the checks, leaving the canvas a tick to take up the new
    // size. The width still spans 1080 units; the extra height shows as 2400 units, from -1200 up.
    engine.tick(kFrame);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRectNear(canvas->rectTransform()->rect(), {-540, -1200, 1080, 2400}, "canvas at 1080x2400");
}

// Places the same elements on two screens. Expected rectangles are functions of the canvas size,
// so one table serves a canvas 1920 units high and one 2400 units high.
TEST_F(UiTest, AnchorsAndPivotPlaceElementsInCanvasUnitsAndPixels) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        // Expected rect from the canvas's bottom-left, canvas units, for a canvas of W x H units.
        std::function<Rect(float W, float H)> expected;
    };
    // Two rules give the expected values: a side is the anchor span times the canvas side plus the
    // size, and the pivot point sits at the anchor point plus the position. The pivot then decides
    // how much of the element lies to its left and below it.
    const std::vector<Case> cases = {
        {"centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         [](float W, float H) {
             // The pivot is in the middle, so half of each side is taken off the canvas centre:
             // 100 of the width, 50 of the height.
             return Rect{W / 2 - 100, H / 2 - 50, 200, 100};
         }},
        {"centre, moved, bottom-left pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {30, -40},
         {200, 100},
         [](float W, float H) {
             // Here the pivot is the bottom-left corner itself, so it lands at the moved point and
             // no half size is taken off.
             return Rect{W / 2 + 30, H / 2 - 40, 200, 100};
         }},
        {"stretch",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         [](float W, float H) {
             return Rect{0, 0, W, H};
         }},
        // Margins left 20, bottom 30, right 40, top 50.
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-10, -10},
         {-60, -80},
         [](float W, float H) {
             // The width is W - 60 and the centre lies at W / 2 - 10, so the left edge is W / 2 -
             // 10 - (W / 2 - 30) = 20. In the same way the bottom is H / 2 - 10 - (H / 2 - 40) =
             // 30.
             return Rect{20, 30, W - 60, H - 80};
         }},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         [](float, float H) {
             // The pivot is the top-left corner at height H - 20; the element hangs 50 down from
             // there, which puts its bottom at H - 70.
             return Rect{10, H - 70, 100, 50};
         }},
        {"bottom-right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 50},
         [](float W, float) {
             // The pivot is the bottom-right corner at W - 10, and the 100 of width runs left from
             // it to W - 110.
             return Rect{W - 110, 10, 100, 50};
         }},
        {"top bar",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 150},
         [](float W, float H) {
             // Stretched across but pinned to the top edge: the width comes from the anchors, the
             // height of 150 from the size.
             return Rect{0, H - 150, W, 150};
         }},
    };
    // The canvas sides are the screen sides divided by the scale: 960 / 0.5 = 1920, while at scale
    // 1 they equal the pixels.
    struct ScreenCase {
        int width, height;
        float scale, canvasW, canvasH;
    };
    for (ScreenCase screen :
         {ScreenCase{540, 960, 0.5f, 1080, 1920}, ScreenCase{1080, 2400, 1, 1080, 2400}}) {
        Screen::SetSize(screen.width, screen.height);
        Canvas* canvas = MakeCanvas();
        for (const auto& c : cases) {
            RectTransform* rt = MakeRect(c.name, canvas->rectTransform(), c.anchorMin, c.anchorMax, c.pivot,
                                         c.position, c.size);
            Rect want = c.expected(screen.canvasW, screen.canvasH);
            std::string what = std::string(c.name) + " at " + std::to_string(screen.width) + "x" +
                               std::to_string(screen.height);
            // rect() answers in canvas units and worldRect() in pixels, so both are checked. For
            // the top-left corner on the small screen the wanted rect is {10, 1850, 100, 50} in
            // units and {5, 925, 50, 25} in pixels.
            EXPECT_NEAR(rt->rect().width, want.width, 0.01f) << what;
            EXPECT_NEAR(rt->rect().height, want.height, 0.01f) << what;
            ExpectRectNear(rt->worldRect(),
                           {want.x * screen.scale, want.y * screen.scale, want.width * screen.scale,
                            want.height * screen.scale},
                           what + " (pixels)");
        }
        // The old canvas and its elements go, with a frame to let that happen, before the loop
        // makes a canvas for the next screen size.
        Destroy(&canvas->gameObject());
        engine.tick(kFrame);
    }
}

TEST_F(UiTest, ChildrenFollowWhenTheParentIsResized) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas->rectTransform(), {0, 0}, {400, 400});
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    RectTransform* corner = MakeRect("Corner", fill, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    // The fill is the panel's 400 less 20, so 380 units or 190 pixels, centred on the screen
    // centre at 270, 480; half of that is the 95.
    ExpectRectNear(fill->worldRect(), {270 - 95, 480 - 95, 190, 190}, "before");
    // The pivot is central, so the growth goes to both sides: 800 - 20 = 780 units is 390 pixels,
    // 195 to the left and right. The height stays. The corner element, 10 units or 5 pixels wide,
    // must follow the fill's right edge although only its grandparent was changed.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
    ExpectRectNear(fill->worldRect(), {270 - 195, 480 - 95, 390, 190}, "wider");
    ExpectRectNear(corner->worldRect(), {270 + 195 - 5, 480 + 95 - 5, 5, 5}, "grandchild");
    // Scaling multiplies the pixels of the subtree about the panel's pivot: 390 x 190 becomes 780
    // x 380, still centred.
    panel->setLocalScale({2, 2, 1});
    ExpectRectNear(fill->worldRect(), {270 - 390, 480 - 190, 780, 380}, "scaled");
    // A world position set on a UI element lands there.
    corner->setPosition({100, 200, 0});
    EXPECT_NEAR(corner->position().x, 100, 0.01f);
    EXPECT_NEAR(corner->position().y, 200, 0.01f);
}

TEST_F(UiTest, OffsetsEditTheStretchedEdges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Body", canvas->rectTransform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    rt->setOffsetMin({20, 30});
    rt->setOffsetMax({-40, -50});
    // Offsets are the distances of the lower-left and upper-right corners from their anchors. Left
    // 20 and bottom 30 units are 10 and 15 pixels; the sides are (1080 - 60) / 2 = 510 and (1920 -
    // 80) / 2 = 920. The second setter must leave the edges set by the first where they are.
    ExpectRectNear(rt->worldRect(), {10, 15, 510, 920}, "offsets");
    EXPECT_NEAR(rt->offsetMin().x, 20, 0.01f);
    EXPECT_NEAR(rt->offsetMax().y, -50, 0.01f);
}

// ---------------------------------------------------------------- pointer events

TEST_F(UiTest, ClickReachesTheButtonAndBubblesFromItsLabel) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Play", canvas->rectTransform(), {0, 0}, {400, 160}, &clicks);
    // The label covers the whole button and, being its child, lies over it. The tap in the middle
    // therefore meets the label first, and the click has to travel up to the Button on the parent.
    RectTransform* label =
        MakeRect("Label", &button->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    label->gameObject().AddComponent<Text>()->setText("PLAY");
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button reaches 200 units to either side of the centre, so 300 misses it.
    Tap(ScreenOf({300, 0}));  // beside it
    EXPECT_EQ(clicks, 1);
    // Released somewhere else: no click.
    Input::QueuePointerDown(ScreenOf({0, 0}));
    engine.tick(kFrame);
    // No move is queued before this release, so the release itself carries the new place. The
    // button reaches 80 units up and 500 is well off it.
    Input::QueuePointerUp(ScreenOf({0, 500}));
    engine.tick(kFrame);
    EXPECT_EQ(clicks, 1);
    // A press and release inside one frame still clicks.
    Input::QueuePointerDown(ScreenOf({0, 0}));
    // Both events wait in the queue for the same tick. They have to be handled one after the
    // other; looking only at the pointer's final state would lose the click.
    Input::QueuePointerUp(ScreenOf({0, 0}));
    engine.tick(kFrame);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, AClickReachesOnlyTheElementPressed) {
    Canvas* canvas = MakeCanvas();
    int left = 0, right = 0;
    MakeButton("Left", canvas->rectTransform(), {-300, 0}, {300, 300}, &left);
    MakeButton("Right", canvas->rectTransform(), {300, 0}, {300, 300}, &right);
    // Pressed on one, released on the other: neither is clicked.
    for (auto [from, to] : {std::pair{Vec2{-300, 0}, Vec2{300, 0}}, std::pair{Vec2{300, 0}, Vec2{-300, 0}}}) {
        // The buttons span -450 to -150 and 150 to 450, so the pointer crosses a gap. Going both
        // ways shows that the result does not hang on which button was made first.
        Input::QueuePointerDown(ScreenOf(from));
        engine.tick(kFrame);
        Input::QueuePointerMove(ScreenOf(to));
        engine.tick(kFrame);
        Input::QueuePointerUp(ScreenOf(to));
        engine.tick(kFrame);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // Shows that the buttons do work, and that the two abandoned presses left nothing behind that
    // would swallow or double the next click.
    Tap(ScreenOf({300, 0}));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

TEST_F(UiTest, PressHookReportsPressAndRelease) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("B", canvas->rectTransform(), {0, 0}, {200, 200}, &clicks);
    std::vector<bool> presses;
    // The hook is one assignable function, unlike onClick with its list of listeners, so assigning
    // it again replaces this one.
    button->onPressChanged = [&](bool pressed) { presses.push_back(pressed); };
    Input::QueuePointerDown(ScreenOf({0, 0}));
    engine.tick(kFrame);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->targetGraphic->stateTint(), button->pressedColor);
    Input::QueuePointerUp(ScreenOf({0, 0}));
    engine.tick(kFrame);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    // This is a plain field, so the change of tint is looked for after a tick rather than at once.
    button->interactable = false;
    engine.tick(kFrame);
    EXPECT_EQ(button->targetGraphic->stateTint(), button->disabledColor);
    Tap(ScreenOf({0, 0}));
    // The single click comes from the first press and release; the tap on the disabled button must
    // add neither a click nor a press report.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses.size(), 2u);  // a disabled button does not go down
}

TEST_F(UiTest, TopmostOfOverlappingButtonsWins) {
    // Despite its name, `back` is the canvas that ends up on top: it has sorting order 10 against
    // 0. It is made first, so being made later cannot be what puts a canvas in front.
    Canvas* back = MakeCanvas("Popup", 10);
    Canvas* front = MakeCanvas("Hud", 0);
    int below = 0, above = 0, popup = 0, hud = 0;
    MakeButton("Below", front->rectTransform(), {-300, 0}, {300, 300}, &below);
    MakeButton("Above", front->rectTransform(), {-300, 0}, {300, 300}, &above);  // later sibling: on top
    MakeButton("Hud", front->rectTransform(), {300, 0}, {300, 300}, &hud);
    MakeButton("Popup", back->rectTransform(), {300, 0}, {300, 300}, &popup);  // higher sorting order
    Tap(ScreenOf({-300, 0}));
    Tap(ScreenOf({300, 0}));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(hud, 0);
    EXPECT_EQ(popup, 1);
}

TEST_F(UiTest, CanvasGroupsGateTouches) {
    Canvas* canvas = MakeCanvas();
    int under = 0, over = 0;
    // Under and Over have the same size and place, so one tap position serves the three stages and
    // the counters show who received it. The counters are not cleared between stages: `under`
    // stays at 1 from the first tap on.
    MakeButton("Under", canvas->rectTransform(), {0, 0}, {400, 400}, &under);
    RectTransform* overlay =
        MakeRect("Overlay", canvas->rectTransform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* group = overlay->gameObject().AddComponent<CanvasGroup>();
    MakeButton("Over", overlay, {0, 0}, {400, 400}, &over);

    group->blocksRaycasts = false;  // passes through to what is below
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);

    group->blocksRaycasts = true;
    group->interactable = false;  // catches the touch, but nothing under it clicks
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);

    // With both flags on the topmost button gets the tap, which also shows that the earlier
    // settings left no lasting effect.
    group->interactable = true;
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(over, 1);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownAndParentsCanBeIgnored) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeBox("Outer", canvas->rectTransform(), {0, 0}, {10, 10});
    auto* a = outer->gameObject().AddComponent<CanvasGroup>();
    a->setAlpha(0.5f);
    a->interactable = false;
    RectTransform* inner = MakeBox("Inner", outer, {0, 0}, {10, 10});
    auto* b = inner->gameObject().AddComponent<CanvasGroup>();
    b->setAlpha(0.5f);
    RectTransform* leaf = MakeBox("Leaf", inner, {0, 0}, {10, 10});
    // Alpha is the product along the parents, 0.5 * 0.5 = 0.25. Interactable needs the agreement
    // of the groups above too, so the outer group's false reaches the leaf although the inner
    // group was not switched off.
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(leaf->gameObject()).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::Effective(leaf->gameObject()).interactable);
    // From here the walk up stops at the inner group: its own 0.5 stands alone, and the outer
    // group's false no longer counts.
    b->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(leaf->gameObject()).alpha, 0.5f);
    EXPECT_TRUE(CanvasGroup::Effective(leaf->gameObject()).interactable);
}

TEST_F(UiTest, DisabledEventSystemDeliversNothing) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("B", canvas->rectTransform(), {0, 0}, {300, 300}, &clicks);
    // Switched off mid-press: the button lets go and does not click.
    Input::QueuePointerDown(ScreenOf({0, 0}));
    engine.tick(kFrame);
    ASSERT_TRUE(button->isPressed());
    // The press must be cancelled inside this call, since isPressed is checked before another tick
    // runs.
    EventSystem::SetEnabled(false);
    EXPECT_FALSE(button->isPressed());
    Input::QueuePointerUp(ScreenOf({0, 0}));
    engine.tick(kFrame);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    // One click after switching on again means that the release and the tap sent while it was off
    // were dropped, not kept for later.
    EventSystem::SetEnabled(true);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InactiveAndInvisibleTargetsAreSkippedButTransparentOnesBlock) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("B", canvas->rectTransform(), {0, 0}, {300, 300}, &clicks);
    RectTransform* blocker =
        MakeRect("Blocker", canvas->rectTransform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* image = blocker->gameObject().AddComponent<Image>();
    image->setColor(Color::Clear());  // invisible, still catches touches
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    image->raycastTarget = false;
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
    image->raycastTarget = true;
    blocker->gameObject().SetActive(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 2);
    // The button ends 150 units from the centre and the blocker is inactive, so this point, still
    // on the screen at pixel 495, 930, has nothing under it.
    Input::QueuePointerMove(ScreenOf({450, 900}));
    engine.tick(kFrame);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// ---------------------------------------------------------------- scroll view

class ScrollTest : public UiTest {
  protected:
    // Builds a view 800 units high over content 3000 high. The content hangs from the view's top
    // edge, so its anchored y is 0 at the start and 3000 - 800 = 2200 at the end; the tests below
    // rest on that range.
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        view = MakeBox("Scroll View", canvas->rectTransform(), {0, 0}, {600, 800});
        view->gameObject().AddComponent<Image>();
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 3000});
        scroll->content = content;
        int* counter = &clicks;
        item = MakeButton("Item", content, {0, 0}, {500, 200}, counter);
        // MakeButton centres its element, so the item is anchored again to the content's top, 100
        // units down. With the view's top at 400, the item spans 300 down to 100 units above the
        // canvas centre until something scrolls.
        static_cast<RectTransform&>(item->transform())
            .Set({.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -100}, {500, 200});
        scroll->onValueChanged.AddListener([this](Vec2) { ++changes; });
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
    int clicks = 0;
    int changes = 0;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCoastsToAStop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // Drag up 200 pixels, starting on the item: the view scrolls, the item does not click. The content
    // follows the finger from where the drag began (one 20-pixel step in, past the threshold).
    Vec2 from = ScreenOf({0, 150}), to = ScreenOf({0, 550});
    // Done by hand instead of with Drag, because the position must be read before the release,
    // when inertia has not yet added to it. The finger also leaves the view, whose top is at 400,
    // so the drag must keep going to the view where it began.
    Input::QueuePointerDown(from);
    engine.tick(kFrame);
    for (int i = 1; i <= 10; ++i) {
        Input::QueuePointerMove(Vec2::Lerp(from, to, i / 10.0f));
        engine.tick(kFrame);
    }
    // The ten steps are 40 units each. The first one starts the drag and moves nothing, so nine
    // count: 9 * 40 = 360.
    EXPECT_NEAR(content->anchoredPosition().y, 360, 0.5f);
    Input::QueuePointerUp(to);
    engine.tick(kFrame);
    EXPECT_EQ(clicks, 0);
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 100);
    EXPECT_GT(changes, 0);
    engine.runFrames(10);
    float coasting = content->anchoredPosition().y;
    EXPECT_GT(coasting, released + 20);  // still moving after the release
    engine.runSeconds(8);
    // Exactly zero, not merely small: slowing down by a factor alone would leave a remainder, so
    // the speed has to be cut off at some point. The same goes for the unchanged position after 30
    // more frames.
    EXPECT_EQ(scroll->velocity().y, 0);
    float stopped = content->anchoredPosition().y;
    engine.runFrames(30);
    EXPECT_EQ(content->anchoredPosition().y, stopped);
    EXPECT_LT(stopped, 2200);  // never past the end
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, PulledPastTheTopItSpringsBack) {
    // A negative y means the content's top has been pulled below the top of the view, a place it
    // may hold only while the finger is down or the spring is at work.
    Drag(ScreenOf({0, 0}), ScreenOf({0, -150}), 6);  // pull down: content above its start
    EXPECT_LT(content->anchoredPosition().y, -10);
    EXPECT_GT(content->anchoredPosition().y, -300);  // the rubber band gives less than the finger
    engine.runSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, NormalizedPositionAndClampingAndClipping) {
    // 1 is the top and 0 the bottom, so the anchored y is (1 - value) * 2200: 2200 for 0 and 1100
    // for 0.5.
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 2200, 0.01f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 1100, 0.01f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->setVerticalNormalizedPosition(1);
    // The same pull that overshoots in the elastic case. Here y is checked right after the
    // release, with no time to spring back, so the content must not have left the start at all.
    Drag(ScreenOf({0, 0}), ScreenOf({0, -150}), 6);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    // The item scrolled out of the viewport can't be tapped through the mask.
    scroll->setVerticalNormalizedPosition(0.5f);
    engine.tick(kFrame);
    Vec2 itemScreen = static_cast<RectTransform&>(item->transform()).worldRect().center();
    // Guards the premise. With the content 1100 units up, the item's centre is 1300 units above
    // the canvas centre, at pixel height 1130, while the view ends at 680.
    ASSERT_FALSE(view->worldRect().contains(itemScreen));
    Tap(itemScreen);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, TapOnAnItemInsideStillClicks) {
    // The item spans 100 to 300 units above the centre, so this tap falls on its top edge, which
    // has to count as inside for the click to arrive.
    Tap(ScreenOf({0, 300}));
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- input field

class InputFieldTest : public UiTest {
  protected:
    // Wires a field by hand: a background to hit, a text for what is typed, and a placeholder
    // shown while it is empty. The field is centred at {0, 300}, where the tests tap to focus it.
    // The second button, far below, is there to take the focus away.
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* box = MakeBox("Name", canvas->rectTransform(), {0, 300}, {700, 120});
        box->gameObject().AddComponent<Image>();
        field = box->gameObject().AddComponent<InputField>();
        RectTransform* textRect = MakeRect("Text", box, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, 0});
        field->textComponent = textRect->gameObject().AddComponent<Text>();
        RectTransform* hint = MakeRect("Placeholder", box, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, 0});
        auto* hintText = hint->gameObject().AddComponent<Text>();
        hintText->setText("Enter a name");
        field->placeholder = hintText;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        int* none = &otherClicks;
        MakeButton("Elsewhere", canvas->rectTransform(), {0, -500}, {300, 120}, none);
    }

    void TearDown() override {
        // The engine outlives this fixture's members; a focused field ends its edit as it goes.
        field->onEndEdit.RemoveAllListeners();
        UiTest::TearDown();
    }

    // Sends the whole string as one piece of input in one frame, so listeners see one change for
    // it, not one per character. Without a focused field the text is lost.
    void Type(std::string_view text) {
        Input::QueueText(text);
        engine.tick(kFrame);
    }
    void Press(KeyCode key) {
        Input::QueueKeyDown(key);
        Input::QueueKeyUp(key);
        engine.tick(kFrame);
    }

    InputField* field = nullptr;
    // The text handed over at the end of each edit, in order, so that a missing or doubled
    // onEndEdit shows as a wrong list.
    std::vector<std::string> ended;
    int otherClicks = 0;
};

TEST_F(InputFieldTest, TypingEditsTheTextWithinTheLimit) {
    field->characterLimit = 8;
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    Tap(ScreenOf({0, 300}));
    ASSERT_TRUE(field->isFocused());
    Type("hello");
    EXPECT_EQ(field->text(), "hello");
    EXPECT_EQ(field->textComponent->text(), "hello");
    EXPECT_FALSE(field->placeholder->enabled());
    // Six more characters would make 11. The limit cuts the piece to the three that still fit,
    // "hello wo", instead of refusing it whole.
    Type(" world");
    EXPECT_EQ(field->text(), "hello wo");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "hello w");
    field->setText("");
    // Each of these three characters takes three bytes in UTF-8, so Backspace must remove three
    // bytes and leave six.
    Type("김철수");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "김철");  // a whole character, not a byte
}

TEST_F(InputFieldTest, ValueChangedListenersCanFilterTheText) {
    int calls = 0;
    // The listener sets the text from inside the field's own change callback. That inner setText
    // must not call the listener again, or the filter would call itself and the count would exceed
    // 2.
    field->onValueChanged.AddListener([&](const std::string& s) {
        ++calls;
        std::string kept;
        for (char c : s) {
            // isdigit is undefined for negative values, which a plain char can hold for bytes
            // above 127, hence the cast.
            if (!std::isdigit(static_cast<unsigned char>(c))) kept += c;
        }
        field->setText(kept);
    });
    Tap(ScreenOf({0, 300}));
    Type("a1b2");
    EXPECT_EQ(field->text(), "ab");
    // The field briefly holds "ab3", which is a change and is reported; the filter then puts back
    // "ab".
    Type("3");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(calls, 2);  // one per change, none for the filter's own change
}

TEST_F(InputFieldTest, ReturnAndFocusLossEndTheEdit) {
    Tap(ScreenOf({0, 300}));
    Type("Ace");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ace"}));
    Type("x");
    EXPECT_EQ(field->text(), "Ace");
    // Taking the focus again keeps the old text and writes at its end, so "s" turns "Ace" into
    // "Aces".
    Tap(ScreenOf({0, 300}));
    Type("s");
    // One tap does two things here: its press ends the edit in the field, and the press and
    // release together click the other button.
    Tap(ScreenOf({0, -500}));  // another control takes the focus
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ace", "Aces"}));
    EXPECT_EQ(otherClicks, 1);
}

// ---------------------------------------------------------------- slider

TEST_F(UiTest, SliderFollowsTheFinger) {
    Canvas* canvas = MakeCanvas();
    RectTransform* root = MakeBox("Volume", canvas->rectTransform(), {0, 0}, {800, 80});
    auto* slider = root->gameObject().AddComponent<Slider>();
    MakeRect("Background", root, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0})
        ->gameObject()
        .AddComponent<Image>();
    RectTransform* fillArea = MakeRect("Fill Area", root, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // The fill starts with no width, both x anchors at 0. The slider moves its right anchor to the
    // value's share of the range, so the fill's width follows from the anchors alone. The handle
    // below keeps its own 60 units and is moved by its anchors.
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>();
    RectTransform* slideArea =
        MakeRect("Handle Slide Area", root, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", slideArea, {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {60, 0});
    handle->gameObject().AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The track runs from -400 to 400, so the value is (x + 400) / 800: -200 gives 0.25 and 200
    // gives 0.75. The small y offset in the moves below must not matter.
    Input::QueuePointerDown(ScreenOf({-200, 0}));  // a quarter along
    engine.tick(kFrame);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Input::QueuePointerMove(ScreenOf({200, 10}));
    engine.tick(kFrame);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Input::QueuePointerMove(ScreenOf({900, 10}));  // past the end
    engine.tick(kFrame);
    Input::QueuePointerUp(ScreenOf({900, 10}));
    engine.tick(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // One report for each distinct value, 0.25, 0.75 and 1. The release happens where the last
    // move ended, so it changes nothing and reports nothing.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 1);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // (235 + 400) / 800 = 0.79375, which is 7.94 on the new range and rounds to 8. The fill shows
    // the rounded value, 8 / 10, not the finger's place.
    Tap(ScreenOf({235, 0}));  // 79% along
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_NEAR(fill->anchorMax().x, 0.8f, 1e-5f);
}

// ---------------------------------------------------------------- layout

TEST_F(UiTest, VerticalLayoutStacksChildrenAndTheFitterGrowsTheContent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas->rectTransform(), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 0});
    auto* layout = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the checks below show: the rows start 10 in and 20
    // down, and 30 is left under the last.
    layout->padding = {10, 10, 20, 30};
    layout->spacing = 5;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    // The heights are 100, 150 and 200, different so that a row put in the wrong slot is noticed.
    for (int i = 0; i < 3; ++i) rows.push_back(MakeBox("Row", list, {0, 0}, {100, 100 + 50.0f * i}));
    rows[1]->gameObject().SetActive(false);  // inactive rows take no room
    // Runs the layout at once, without a tick, so the rectangles can be read in the next line.
    CanvasSystem::ForceUpdateCanvases();
    // The hidden row takes neither its 150 nor a gap, so a single spacing of 5 remains: 355 in
    // total.
    EXPECT_NEAR(list->rect().height, 20 + 100 + 5 + 200 + 30, 0.01f);
    // Canvas units from the canvas top-left; the list spans the canvas width.
    auto fromTopLeft = [&](RectTransform* rt) {
        // Turns bottom-up pixels into top-down canvas units: doubling undoes the 0.5 scale, and
        // the top edge is taken from the canvas height of 1920. The third row then starts at 20 +
        // 100 + 5 = 125.
        Rect w = rt->worldRect();
        return Rect{w.x * 2, 1920 - (w.y + w.height) * 2, w.width * 2, w.height * 2};
    };
    ExpectRectNear(fromTopLeft(rows[0]), {10, 20, 1060, 100}, "first row");
    ExpectRectNear(fromTopLeft(rows[2]), {10, 125, 1060, 200}, "third row");
}

TEST_F(UiTest, GridLayoutFillsRowsFromTheTopLeft) {
    Canvas* canvas = MakeCanvas();
    RectTransform* grid =
        MakeRect("Grid", canvas->rectTransform(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {700, 1000});
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {200, 250};
    layout->spacing = {20, 30};
    layout->padding = {10, 0, 40, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeBox("Cell", grid, {0, 0}, {10, 10}));
    CanvasSystem::ForceUpdateCanvases();
    // The width left after padding is 690. One gap is added because the last column has none after
    // it, and 710 / 220 = 3.2 is rounded down to 3.
    EXPECT_EQ(layout->columnCount(), 3);  // (690 + 20) / 220
    // Index 4 with three columns is row 1, column 1, counted from 0: one cell and one gap in from
    // the padding, 220 across and 280 down.
    Rect last = cells[4]->worldRect();    // row 1, column 1
    EXPECT_NEAR(last.x * 2, 10 + 220, 0.01f);
    EXPECT_NEAR(1920 - (last.y + last.height) * 2, 40 + 280, 0.01f);
    EXPECT_NEAR(last.width * 2, 200, 0.01f);
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    CanvasSystem::ForceUpdateCanvases();
    // Axis 1 is the vertical one. Five cells in two columns need three rows with two gaps between
    // them: 40 + 750 + 60 = 850.
    EXPECT_NEAR(layout->preferredSize(1), 40 + 3 * 250 + 2 * 30, 0.01f);
}

// ---------------------------------------------------------------- text

TEST_F(UiTest, BestFitShrinksTextIntoItsRect) {
    Canvas* canvas = MakeCanvas();
    auto* text =
        MakeBox("Title", canvas->rectTransform(), {0, 0}, {300, 80})->gameObject().AddComponent<Text>();
    text->setText("Stage Clear!");
    text->bestFit = true;
    text->bestFitMinSize = 10;
    text->bestFitMaxSize = 120;
    // Without wrapping the text stays on one line, so the width limits the size as well as the
    // height. Otherwise longer text could break into lines instead of shrinking.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    float fitted = text->resolvedFontSize();
    EXPECT_LT(fitted, 80);
    EXPECT_GE(fitted, 10);
    // The preferred sizes are taken at the fitted font size; half a unit is allowed over the box
    // for rounding.
    EXPECT_LE(text->preferredWidth(), 300.5f);
    EXPECT_LE(text->preferredHeight(), 80.5f);
    text->setText("Stage Clear! Stage Clear! Stage Clear! Stage Clear!");
    EXPECT_LT(text->resolvedFontSize(), fitted);
    text->setText(std::string(400, 'W'));
    EXPECT_EQ(text->resolvedFontSize(), 10);  // nothing fits: the smallest size
}

TEST_F(UiTest, EndOfTextFollowsTheTextForTheCaret) {
    Canvas* canvas = MakeCanvas();
    auto* text =
        MakeBox("Field", canvas->rectTransform(), {0, 0}, {600, 100})->gameObject().AddComponent<Text>();
    text->alignment = TextAnchor::MiddleLeft;
    float height = 0;
    // Positions are local to the box, whose pivot is its centre, so its left edge is at -300. An
    // empty text must still give a usable height, or the caret of an empty field could not be
    // drawn.
    EXPECT_NEAR(text->EndOfText(&height).x, -300, 0.5f);  // empty: at the left edge
    EXPECT_GT(height, 20);
    text->setText("abc");
    float three = text->EndOfText().x;
    text->setText("abc ");
    EXPECT_GT(text->EndOfText().x, three);  // a typed space moves the caret
    EXPECT_NEAR(text->EndOfText().y, 0, 1);
}

// ---------------------------------------------------------------- images

TEST_F(UiTest, FillPolygonsCoverTheFilledPart) {
    Canvas* canvas = MakeCanvas();
    auto* image =
        MakeBox("Timer", canvas->rectTransform(), {0, 0}, {100, 100})->gameObject().AddComponent<Image>();
    Rect r{-50, -50, 100, 100};
    image->type = Image::Type::Filled;
    image->setFillAmount(0.25f);
    // A quarter of 100 from the left covers -50 to -25. Corner 2 lies on the cut edge on the
    // right; corner 0 is on the left, which is why the check for the opposite origin reads corner
    // 0 and expects 50 - 25 = 25.
    auto quad = image->FillPolygon(r);
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[2].x, -25);  // from the left
    image->fillOrigin = Image::kOriginRight;
    EXPECT_FLOAT_EQ(image->FillPolygon(r)[0].x, 25);

    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::kRadialTop;
    auto fan =
        image->FillPolygon(r);  // a quarter clockwise from the top: centre, top, top-right corner, right
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_NEAR(fan[1].x, 0, 1e-4f);
    EXPECT_NEAR(fan[1].y, 50, 1e-4f);
    EXPECT_NEAR(fan[2].x, 50, 1e-4f);
    EXPECT_NEAR(fan[2].y, 50, 1e-4f);
    EXPECT_NEAR(fan[3].x, 50, 1e-4f);
    EXPECT_NEAR(fan[3].y, 0, 1e-3f);
    image->setFillAmount(1);
    // The centre, the starting point at the top, four corners, and the top once more to close the
    // circle make 7.
    EXPECT_EQ(image->FillPolygon(r).size(), 7u);  // all four corners
    image->setFillAmount(0);
    EXPECT_TRUE(image->FillPolygon(r).empty());
    // Out of range values are clamped to 1 rather than kept or wrapped.
    image->setFillAmount(3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

// ---------------------------------------------------------------- drawing

TEST_F(UiTest, DrawsAPanelWithCrispTextHeadless) {
    RenderSystem* render = RenderSystem::Create(engine, RenderSettings{.headless = true});
    ASSERT_NE(render, nullptr);
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->rectTransform();

    RectTransform* panel = MakeBox("Panel", root, {0, 100}, {900, 1300});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    panelImage->sprite = SpriteAtlas::Get("panel");
    panelImage->type = Image::Type::Sliced;

    // Makes a centred text and returns it, so that the caller can add colour or an outline or hand
    // it to an input field.
    auto label = [&](std::string_view name, Transform* parent, Vec2 pos, Vec2 size, std::string text,
                     float fontSize, TextAnchor anchor = TextAnchor::MiddleCenter) {
        auto* t = MakeBox(name, parent, pos, size)->gameObject().AddComponent<Text>();
        t->setText(std::move(text));
        t->fontSize = fontSize;
        t->alignment = anchor;
        return t;
    };
    Text* title = label("Title", panel, {0, 520}, {800, 120}, "Dragon Volley", 84);
    label("Body", panel, {0, 330}, {760, 220},
          "Clear every block before it reaches the bottom. <color=#ffc83d>Gold</color> buys "
          "<size=60>eggs</size>.",
          40)
        ->setColor(Color::Hex(0xdbd5e4));
    label("Name", panel, {0, 170}, {760, 80}, "김철수  Lv 12", 48);

    RectTransform* block = MakeBox("Block", panel, {-250, -20}, {200, 200});
    auto* blockImage = block->gameObject().AddComponent<Image>();
    blockImage->sprite = SpriteAtlas::Get("rounded_rect");
    blockImage->type = Image::Type::Sliced;
    blockImage->setColor(Color::Hex(0xff5a5f));
    Text* number = label("Number", block, {0, 0}, {200, 200}, "1,234", 56);
    number->outline = true;

    RectTransform* timer = MakeBox("Timer", panel, {20, -20}, {160, 160});
    auto* timerImage = timer->gameObject().AddComponent<Image>();
    timerImage->sprite = SpriteAtlas::Get("circle");
    timerImage->type = Image::Type::Filled;
    timerImage->fillMethod = Image::FillMethod::Radial360;
    timerImage->fillOrigin = Image::kRadialTop;
    // 0.7 of a turn is 252 degrees, clockwise from the top.
    timerImage->setFillAmount(0.7f);
    timerImage->setColor(Color::Hex(0x29d2af));

    RectTransform* list = MakeBox("List", panel, {260, -20}, {260, 200});
    // The mask is 200 units high while the six rows need 6 * 60 + 5 * 10 = 410, so more than half
    // of the content has to be cut off.
    list->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", list, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 0});
    auto* rows = content->gameObject().AddComponent<VerticalLayoutGroup>();
    rows->spacing = 10;
    rows->childControlWidth = rows->childForceExpandWidth = true;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) {
        RectTransform* row = MakeBox("Row", content, {0, 0}, {10, 60});
        row->gameObject().AddComponent<Image>()->setColor(i % 2 ? Color::Hex(0x6b6185)
                                                                : Color::Hex(0x16958e));
        label("Text", row, {0, 0}, {240, 60}, "Stage " + std::to_string(i + 1), 32);
    }

    RectTransform* button = MakeBox("Play", panel, {0, -330}, {560, 150});
    auto* buttonImage = button->gameObject().AddComponent<Image>();
    buttonImage->sprite = SpriteAtlas::Get("pill");
    buttonImage->type = Image::Type::Sliced;
    buttonImage->setColor(Color::Hex(0x29d2af));
    button->gameObject().AddComponent<Button>();
    label("Label", button, {0, 0}, {560, 150}, "PLAY", 64);

    RectTransform* faded = MakeBox("Faded", panel, {0, -520}, {560, 80});
    faded->gameObject().AddComponent<CanvasGroup>()->setAlpha(0.4f);
    label("Hint", faded, {0, 0}, {560, 80}, "tap to continue", 36);

    RectTransform* fieldRect = MakeBox("Name Field", root, {0, -740}, {700, 110});
    auto* fieldImage = fieldRect->gameObject().AddComponent<Image>();
    fieldImage->sprite = SpriteAtlas::Get("rounded_rect");
    fieldImage->type = Image::Type::Sliced;
    fieldImage->setColor(Color::Hex(0x1f1a33));
    auto* field = fieldRect->gameObject().AddComponent<InputField>();
    field->textComponent = label("Text", fieldRect, {0, 0}, {640, 110}, "", 44, TextAnchor::MiddleLeft);
    Text* hint = label("Placeholder", fieldRect, {0, 0}, {640, 110}, "Your name", 44, TextAnchor::MiddleLeft);
    hint->setColor(Color::Hex(0x6b6185));
    field->placeholder = hint;
    Tap(ScreenOf({0, -740}));
    Input::QueueText("Ace 김");
    engine.tick(kFrame);
    ASSERT_TRUE(field->isFocused());

    // One more frame after the one that took in the typing, so the picture is read from a frame
    // that began with the text already in the field.
    engine.tick(kFrame);
    auto png = std::filesystem::path(testing::TempDir()) / "ui_panel.png";
    ASSERT_TRUE(render->SaveScreenshot(png));
    std::printf("UI screenshot: %s\n", png.c_str());

    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    auto rgb = [&](int x, int y) {
        // Rows are stored one after another from the top, one 32-bit value per pixel, with red in
        // bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
        std::uint32_t p = px[y * w + x];
        return std::array<int, 3>{int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    };
    // The title's box holds pure white glyph pixels over the panel colour.
    Rect t = title->rectTransform()->worldRect();
    int white = 0, panelColour = 0;
    // World rectangles count up from the bottom while pixel rows count down from the top, so the
    // rectangle's top edge gives the first row. The title spans heights 760 to 820, which are rows
    // 140 to 199.
    for (int y = int(h - (t.y + t.height)); y < int(h - t.y); ++y) {
        for (int x = int(t.x); x < int(t.x + t.width); ++x) {
            auto c = rgb(x, y);
            // Near white means that the glyphs' insides are solid; text blurred by scaling would
            // leave mostly mixed shades. The second count shows that the panel is drawn behind
            // them.
            if (c[0] > 245 && c[1] > 245 && c[2] > 245) ++white;
            if (std::abs(c[0] - 0x3b) < 6 && std::abs(c[1] - 0x32) < 6 && std::abs(c[2] - 0x53) < 6)
                ++panelColour;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(panelColour, 1000);
    // The list is clipped: below its box the panel shows, not the seventh row's colours.
    Rect l = list->worldRect();
    // Six pixels under the mask are 12 units, so 212 units down the content. The fourth row spans
    // 210 to 270 there and would show its colour if the mask did not cut it.
    auto below = rgb(int(l.x + l.width / 2), int(h - l.y) + 6);
    EXPECT_NEAR(below[0], 0x3b, 8);
    EXPECT_NEAR(below[2], 0x53, 8);
    // Called while the engine and its renderer still exist, as the fixture destroys them later.
    TextRenderer::ReleaseTextures();
}

namespace {

// A background canvas draws under the world's sprites; a normal one over them.
TEST(UiBehindWorldTest, ABackgroundCanvasDrawsUnderTheWorld) {
    using namespace dv;
    // This test does not use the UiTest fixture, so it sets the screen size itself and resets it
    // at the end.
    Screen::SetSize(540, 960);
    Engine engine;
    ASSERT_NE(RenderSystem::Create(engine, {.headless = true}), nullptr);
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* sprite = GameObject::Create("Red");
    // A unit sprite enlarged to 3 x 3 world units at the origin, so that it covers the middle of
    // the picture, where the pixel is read.
    sprite->transform().setLocalScale({3, 3, 1});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->sprite = SpriteAtlas::Get("white");
    sr->size = Vec2{1, 1};
    sr->color = Color(1, 0, 0, 1);

    auto* canvasObject = engine.activeScene().CreateGameObject<RectTransform>("Background");
    canvasObject->AddComponent<CanvasScaler>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->behindWorld = true;
    auto* full = engine.activeScene().CreateGameObject<RectTransform>("Blue", &canvasObject->transform());
    // Fills the whole canvas, so blue also covers the middle pixel and the drawing order alone
    // decides which colour is read there.
    static_cast<RectTransform*>(&full->transform())->Stretch();
    full->AddComponent<Image>()->setColor(Color(0, 0, 1, 1));

    // Draws a new frame before reading, so a change to behindWorld made just before the call shows
    // in the result.
    auto centre = [&] {
        engine.tick(1.0 / 60.0);
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        engine.system<RenderSystem>()->ReadPixels(px, w, h);
        return px[(h / 2) * w + w / 2];
    };
    std::uint32_t under = centre();
    // Red is in bits 16 to 23 and blue in the lowest eight. The loose limits of 200 and 50 leave
    // room for small differences in drawing.
    EXPECT_GT((under >> 16) & 0xff, 200u) << "the world's red sprite is on top";
    EXPECT_LT(under & 0xff, 50u);
    canvas->behindWorld = false;
    std::uint32_t over = centre();
    EXPECT_GT(over & 0xff, 200u) << "now the canvas covers the sprite";
    Screen::Reset();
}

}  // namespace
