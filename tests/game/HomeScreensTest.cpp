/*
 * Walks through the home's panels and popups at two screen sizes and saves a picture of each. It
 * opens panels mostly by calling the home's own methods, and closes each one before the next so
 * that pictures don't overlap. The test fails when a picture can't be saved or a needed tap
 * misses, but the images themselves are not compared with anything.
 */
#include "engine/render/RenderSystem.hpp"
#include "game/HomeFixture.hpp"
#include "game/art/GameWindow.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/PanelShop.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupBuy.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Renders every screen of the home headless on a small and a tall phone. Set DV_HOME_SHOTS to a
// folder to keep the pictures.
class HomeScreensTest : public HomeFixture {};

TEST_F(HomeScreensTest, RendersEveryPanelAtPhoneSizes) {
    const char* folder = std::getenv("DV_HOME_SHOTS");
    // Pictures are written even without the variable; they then go to the test's preferences
    // folder.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : prefsDir;
    GameData::Coin = 12500;
    GameData::Gem = 480;
    GameData::Book = 3;
    GameData::BestScore = 45210;
    GameData::BestTurn = 132;
    GameData::CountPlay = 57;
    // A run of 50 turns or more makes ClickPlay offer to resume, here at 60 turns and 4000 points.
    // A short run would start loading the play scene and leave no start panel to picture.
    GameData::Turn = 120;
    GameData::Score = 8000;
    dv::RenderSystem* render = dv::RenderSystem::Create(*engine, GameRenderSettings(true, 540, 960));
    ASSERT_NE(render, nullptr);
    // Drawing stays off except for the single frame each shot needs, so the waits in between run
    // without rendering.
    render->SetRenderingEnabled(false);

    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        // The renderer and the screen must get the same size, and before OpenHome, so that the
        // home is loaded at the size being pictured.
        render->SetHeadlessSize(w, h);
        dv::Screen::SetSize(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // Waits 0.6 s for the panel to settle, draws one frame and saves it, for example as
        // home_hub_540x960.png.
        auto shot = [&](const std::string& name) {
            Step(0.6);
            render->SetRenderingEnabled(true);
            engine->runFrames(1);
            render->SetRenderingEnabled(false);
            EXPECT_TRUE(render->SaveScreenshot(out / ("home_" + name + "_" + size + ".png"))) << name;
        };
        OpenHome();
        shot("hub");
        ASSERT_TRUE(Tap(widgets(), "MyInfo/ButtonEditName"));
        shot("nickname");
        dv::Destroy(dv::GameObject::Find("PanelNickName"));
        home().ClickPlay();
        shot("start");
        home().panelStart->Close();
        Step(0.5);
        home().ShowRechargePopUp();
        shot("refill");
        home().CloseRechargePopUp();
        home().DailyRewardPageOn();
        shot("gift");
        home().CloseDailyGiftPanel();
        home().Click_Settings();
        shot("settings");
        // The same call opens and closes the settings, so this second one puts the sheet away
        // before the shop is shown.
        home().Click_Settings();
        Step(0.5);
        home().Click_Shop();
        shot("shop");
        home().panelShop->Click_BuyCoin(1);
        shot("shop_buy");
        home()._PopupBuy->Click_Cancel();
        home().panelShop->Close();
        Step(0.6);
        home().Click_MyPage();
        shot("mypage");
        home().panelMyPage->Click_ChangeIcon();
        shot("mypage_icons");
        home().panelMyPage->Close();
        home().panelMyPage->Close();
        Step(0.6);
        home().Click_Ranking();
        shot("ranking");
        home().panelRanking->Close();
        Step(0.6);
    }
}

}  // namespace
