/*
 * Walks through the collection windows in one session per phone size, taking a picture of each and
 * measuring its labels. Each pass restarts the app, sets the screen size, sets up the game and
 * creates a renderer of that same size, in that order. The windows are then opened and closed one
 * after another with timed waits, so each shot depends on the steps before it having left home
 * ready.
 */
#include "HomeCollectionFixture.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/PanelBallSkin.hpp"
#include "game/progression/CharacterGetSystem.hpp"
#include "game/progression/DailyRewardSystem.hpp"
#include "game/progression/MissionPanel.hpp"
#include "game/progression/PanelCharacters.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Renders every collection screen headless on a small and a tall phone, and checks that no label of a
// shown screen is cut off by the screen's edges. Set DV_COLLECTION_SHOTS to a folder to keep the
// pictures.
class CollectionScreensTest : public HomeCollectionTest {
  protected:
    // `screen` is the root of what the shot shows; its labels must lie whole on the screen.
    void Shot(const std::filesystem::path& out, const std::string& name, const dv::GameObject* screen) {
        // Rendering is on for this frame only, so the time steps between shots run undrawn. The
        // frame has to run before the screenshot, since it draws the current state.
        render->SetRenderingEnabled(true);
        engine->runFrames(1);
        render->SetRenderingEnabled(false);
        // The size goes into the file name, as in gift_540x960.png, so the second pass does not
        // overwrite the first one's pictures.
        const std::string size = std::to_string(render->width()) + "x" + std::to_string(render->height());
        EXPECT_TRUE(render->SaveScreenshot(out / (name + "_" + size + ".png")));
        // Checked after saving, so a missing screen still leaves a picture to look at. The ASSERT
        // leaves this helper only; the calling test carries on.
        ASSERT_NE(screen, nullptr) << name;
        ExpectLabelsOnScreen(name, *screen);
    }
    void Shot(const std::filesystem::path& out, const std::string& name, const dv::Component* screen) {
        // A null component is passed on as a null object, so the other overload reports it by name
        // instead of it being dereferenced here.
        Shot(out, name, screen ? &screen->gameObject() : nullptr);
    }

    void ExpectLabelsOnScreen(const std::string& name, const dv::GameObject& screen) {
        const float width = static_cast<float>(dv::Screen::width());
        const float height = static_cast<float>(dv::Screen::height());
        for (dv::Text* label : screen.GetComponentsInChildren<dv::Text>()) {
            if (!label->gameObject().activeInHierarchy() || label->text().empty()) continue;
            const dv::Rect r = static_cast<dv::RectTransform&>(label->transform()).worldRect();
            // Half a pixel of slack absorbs rounding: on a 540-wide screen a label ending at 540.4
            // passes and one ending at 541 fails.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
                        r.y + r.height <= height + 0.5f)
                << name << ": \"" << label->text() << "\" is cut off";
        }
    }

    dv::RenderSystem* render = nullptr;
};

TEST_F(CollectionScreensTest, RenderHeadlessAtPhoneSizes) {
    const char* folder = std::getenv("DV_COLLECTION_SHOTS");
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : prefsDir;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        restartApp();
        dv::Screen::SetSize(w, h);
        setup = SetUpGame(*engine, RunOptions{});
        render = dv::RenderSystem::Create(*engine, GameRenderSettings(true, w, h));
        render->SetRenderingEnabled(false);
        // The save is filled before home loads, so the screens are built from it.
        // CanRewardDailyEvent = 1 leaves a gift due, which the first shot needs.
        for (int id : {1, 4, 7, 10, 12, 14}) GameData::setBallOwned(id, true);
        GameData::SelectBallNum = 7;
        GameData::Coin = 12345;
        GameData::Gem = 678;
        GameData::NumberOfDailyGamePlayed = 3;
        GameData::NumberOfDailyDestroBlock = 80;
        GameData::CanRewardDailyEvent = 1;

        // The wait has to cover the calendar's stamp and claim steps, because the reward window's
        // button is tapped right after the shot.
        LoadHome(2.2);
        Shot(out, "gift", dv::FindObjectOfType<DailyRewardSystem>());
        ASSERT_TRUE(Tap("Button Take"));
        Step(1.5);
        Shot(out, "home", dv::GameObject::Find("Home"));

        ASSERT_TRUE(Tap("Button Eggs"));
        Step(0.6);
        Shot(out, "eggshop", dv::FindObjectOfType<PanelBallSkin>());
        dv::FindObjectOfType<PanelBallSkin>()->BuyEgg(1);
        Shot(out, "eggshop_buy", dv::FindObjectOfType<PanelBallSkin>());
        ASSERT_TRUE(Tap("Button Confirm"));
        // The waits from here on catch the hatching in separate phases: the egg's arrival, the
        // opening, and the result window a second after OpenEgg.
        Step(0.5);
        Shot(out, "egg_advent", CharacterGetSystem::instance());
        Step(0.8);
        CharacterGetSystem::instance()->OpenEgg();
        Step(0.4);
        Shot(out, "egg_open", CharacterGetSystem::instance());
        Step(0.6);
        Shot(out, "egg_window", CharacterGetSystem::instance());
        // The hatching and the shop are both dismissed, with time to close, before the next button
        // on home is tapped.
        CharacterGetSystem::instance()->CharacterGet();
        dv::FindObjectOfType<PanelBallSkin>()->Close();
        Step(0.6);

        ASSERT_TRUE(Tap("Button Dragons"));
        Step(0.6);
        Shot(out, "roster", dv::FindObjectOfType<PanelCharacters>());
        dv::FindObjectOfType<PanelCharacters>()->Close();
        Step(0.6);

        ASSERT_TRUE(Tap("Button Missions"));
        Step(0.6);
        Shot(out, "missions", dv::FindObjectOfType<MissionPanel>());
        ASSERT_TRUE(Tap("Tab Campaign"));
        Shot(out, "missions_campaign", dv::FindObjectOfType<MissionPanel>());
        // The screen size is global state, so the override must not outlast the pass.
        dv::Screen::Reset();
    }
}

}  // namespace
