/*
 * Tests small interface widgets on canvases built by hand instead of a loaded scene: the vibration
 * switch, the safe area fitter, the rotating widget and the localised label. The base fixture
 * builds rectangles and canvases and advances the engine in fixed frames, and SwitchTest adds a
 * complete switch on top. Widgets take their inputs from shared state such as GameData, the screen
 * and the time scale, so a test sets these first and then steps or calls the widget.
 */
#include "engine/core/Core.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/MultiLanguage.hpp"
#include "game/frame/RotateObject.hpp"
#include "game/frame/SafeArea.hpp"
#include "game/frame/Switch.hpp"
#include "game/frame/Utility.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SettingsWidgetsTest : public GameTest {
  protected:
    // Time scale and screen are global and outlive the fixture. Without the reset, a test that
    // ends with time stopped would hand a scale of 0 to whatever runs next.
    ~SettingsWidgetsTest() override {
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    dv::Scene& scene() { return dv::SceneManager::GetActiveScene(); }

    // The cast holds because the object is created with a RectTransform as its transform. A null
    // parent puts it at the root of the scene.
    dv::RectTransform& MakeRect(std::string_view name, dv::Transform* parent, dv::Vec2 size) {
        dv::GameObject* go = scene().CreateGameObject<dv::RectTransform>(name, parent);
        auto& rect = static_cast<dv::RectTransform&>(go->transform());
        rect.setSizeDelta(size);
        return rect;
    }

    dv::Transform& MakeCanvas() {
        dv::RectTransform& canvas = MakeRect("Canvas", nullptr, {});
        canvas.gameObject().AddComponent<dv::CanvasScaler>();
        canvas.gameObject().AddComponent<dv::Canvas>();
        return canvas;
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }
};

// The settings screen's switch: a track (the clickable object) with a knob and an icon.
class SwitchTest : public SettingsWidgetsTest {
  protected:
    SwitchTest() {
        dv::RectTransform& track = MakeRect("Switch", &MakeCanvas(), {180, 90});
        auto* bg = track.gameObject().AddComponent<dv::Image>();
        dv::RectTransform& knob = MakeRect("Knob", &track, {80, 80});
        auto* handle = knob.gameObject().AddComponent<dv::Image>();
        // Knob and icon ignore the pointer so that a press in the middle of the track reaches the
        // track, which carries the Switch.
        handle->raycastTarget = false;
        dv::RectTransform& iconRect = MakeRect("Icon", &track, {60, 60});
        auto* icon = iconRect.gameObject().AddComponent<dv::Image>();
        icon->raycastTarget = false;
        widget = track.gameObject().AddComponent<Switch>();
        widget->icon = icon;
        // Index 0 is the picture for off and index 1 the one for on, the order that ExpectShows
        // relies on.
        widget->spriteIcon = {dv::SpriteAtlas::Get("ring"), dv::SpriteAtlas::Get("circle")};
        widget->stwitchButton = &knob;
        widget->imageHandle = handle;
        widget->imageBg = bg;
        rect = &track;
    }

    // Press and release are queued in separate frames, so one click takes two frames, about 0.03
    // seconds.
    void Click() {
        const dv::Vec2 centre = rect->worldRect().center();
        dv::Input::QueuePointerDown(centre);
        engine->tick(kFrame);
        dv::Input::QueuePointerUp(centre);
        engine->tick(kFrame);
    }

    // Compares the resting picture, so the tests step 0.3 seconds after a click before calling it.
    // Off means sprite 0 and the knob at x = -42.3, on means sprite 1 and +42.3.
    void ExpectShows(bool off) {
        EXPECT_EQ(widget->icon->sprite, widget->spriteIcon[off ? 0 : 1]);
        EXPECT_EQ(widget->imageHandle->color(), Utility::HexToColor(off ? "6b6185" : "29d2af"));
        EXPECT_EQ(widget->imageBg->color(), Utility::HexToColor(off ? "3b3253" : "16958e"));
        EXPECT_FLOAT_EQ(widget->stwitchButton->localPosition().x, off ? -42.3f : 42.3f);
    }

    Switch* widget = nullptr;
    dv::RectTransform* rect = nullptr;
};

TEST_F(SwitchTest, AFreshInstallShowsVibrationOn) {
    Step(0.3);
    EXPECT_FALSE(GameData::HapticOff);
    ExpectShows(false);
}

TEST_F(SwitchTest, AClickTurnsVibrationOffAndAnimatesWhilePaused) {
    Step(0.1);
    // With the time scale at 0 the knob can only arrive if its animation runs on unscaled time.
    dv::Time::setTimeScale(0);
    Click();
    EXPECT_TRUE(GameData::HapticOff);
    Step(0.3);
    ExpectShows(true);
}

TEST_F(SwitchTest, TwoQuickClicksComeBackToTheFirstState) {
    Step(0.3);
    Click();
    Click();
    // Both clicks fit in four frames, about 0.07 seconds, so the second comes well inside the 0.3
    // seconds given to the animation. The setting is checked before that wait, as it must follow
    // the clicks and not the animation.
    EXPECT_FALSE(GameData::HapticOff);
    Step(0.3);
    ExpectShows(false);
}

TEST_F(SettingsWidgetsTest, TheSafeAreaFitterKeepsItsFixedMarginsAndFollowsOnlyTheSafeSize) {
    struct Case {
        int width, height;
        dv::Rect safe;
    };
    // Offsets of the safe area (the notch's inset) do not move the rectangle.
    const Case cases[] = {{1080, 1920, {0, 0, 1080, 1920}},
                          {1080, 2400, {0, 90, 1080, 2220}},
                          {1170, 2532, {40, 100, 1090, 2300}}};
    dv::RectTransform& panel = MakeRect("Panel", &MakeCanvas(), {});
    auto* fitter = panel.gameObject().AddComponent<SafeArea>();
    fitter->safeArea = &panel;
    for (const Case& c : cases) {
        dv::Screen::SetSize(c.width, c.height);
        dv::Screen::SetSafeArea(c.safe);
        fitter->UpdateSafeArea();
        // Only the safe area's width and height enter, never its x or y. For 1080 x 2400 with a
        // safe height of 2220, the anchors run from 66 / 2400 = 0.0275 to (2220 + 154) / 2400,
        // about 0.989. On the 1920 screen the upper one is 2074 / 1920, above 1, so the result
        // must not be clamped.
        const dv::Vec2 min{0, 66.0f / c.height};
        const dv::Vec2 max{c.safe.width / c.width, (c.safe.height + 88 + 66) / c.height};
        EXPECT_EQ(panel.anchorMin(), min) << c.height;
        EXPECT_EQ(panel.anchorMax(), max) << c.height;
        EXPECT_EQ(fitter->saAnchorMin.xy(), min);
        EXPECT_EQ(fitter->saAnchorMax.xy(), max);
    }
}

float Turned(const dv::Transform& t) {
    // Brings the angle into -180 to 180, so a clockwise quarter turn stored as 270 reads as -90.
    return std::remainder(t.localEulerZ(), 360.0f);
}

TEST_F(SettingsWidgetsTest, ARotatingWidgetTurnsOnGameTimeAndRestartsFromZeroWhenShownAgain) {
    for (bool clockwise : {true, false}) {
        dv::GameObject* go = nullptr;
        {
            dv::ConstructionScope scope;
            go = scene().CreateGameObject("Spinner");
            auto* rotate = go->AddComponent<RotateObject>();
            rotate->isRight = clockwise;
            // A full turn in two seconds is 3 degrees a frame, so 0.5 seconds gives 90 degrees.
            // The tolerance of 1.5 is half a frame's turn, which makes a single frame too many or
            // too few fail.
            rotate->time = 2;
        }
        Step(0.5);
        EXPECT_NEAR(Turned(go->transform()), clockwise ? -90 : 90, 1.5) << clockwise;

        dv::Time::setTimeScale(0);
        Step(0.5);
        EXPECT_NEAR(Turned(go->transform()), clockwise ? -90 : 90, 1.5) << "paused";
        dv::Time::setTimeScale(1);

        go->SetActive(false);
        go->SetActive(true);
        // Checked before any frame runs: showing the widget again must itself reset the angle.
        EXPECT_FLOAT_EQ(go->transform().localEulerZ(), 0);
        Step(1.0);
        // The sign is dropped because a half turn may read as 180 or -180.
        EXPECT_NEAR(std::fabs(Turned(go->transform())), 180, 1.5);
        dv::Destroy(go);
        engine->runFrames(1);
    }
}

TEST_F(SettingsWidgetsTest, ALocalisedLabelPicksItsTextByTheLanguageCodeOnItsFirstFrame) {
    struct Case {
        std::string code;
        std::vector<LocalizationItem> items;
        std::string shown;
    };
    const std::vector<LocalizationItem> both = {{"kr", "설정"}, {"us", "Settings"}};
    const Case cases[] = {
        {"us", both, "Settings"}, {"kr", both, "설정"}, {"fr", both, "설정"},  // no match: the first item
        {"US", both, "설정"},  // keys are matched exactly, case included
        {"us", {}, ""},
    };
    for (const Case& c : cases) {
        GameData::CountryCode = c.code;
        dv::RectTransform& rect = MakeRect("Label", &MakeCanvas(), {400, 80});
        auto* label = rect.gameObject().AddComponent<dv::Text>();
        // Makes an untouched label differ from one set to an empty text, which is what the case
        // without items expects.
        label->setText("placeholder");
        auto* language = rect.gameObject().AddComponent<MultiLanguage>();
        language->items = c.items;
        engine->runFrames(1);
        EXPECT_EQ(label->text(), c.shown) << c.code;
        EXPECT_EQ(language->textObject.get(), label);

        // Switching the language after the first frame must change nothing. The "kr" case shows
        // it: the label keeps its Korean text although "us" now has a match.
        GameData::CountryCode = "us";
        engine->runFrames(1);
        EXPECT_EQ(label->text(), c.shown) << "a started label keeps its text";
    }
}

}  // namespace
