#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/frame/PanelHost.hpp"

#include <functional>

class MyInfo;
class PanelBase;
class PanelMyPage;
class PanelRanking;
class PanelShop;
class PanelStart;
class PopupBuy;
class PopupExit;

namespace dv {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace dv

// The home screen's controller: shows the player's state (currencies, plays left, card), starts runs,
// swaps its own widgets for a menu panel and back, slides the settings sheet, sells a refill of the
// play allowance for a book or an ad, offers the once-a-day ad gift, and answers the back key with the
// exit popup when nothing else is open.
//
// Panels of other screens (the stage list, the egg shop, the daily calendar, missions, the roster)
// are placed by their own builders, each called with one line from the home scene builder
// (game/scenes/Home.cpp); they fill the matching field here, or add a button to the home's dock.
class CtrHome : public CtrBase, public PanelHost {
  public:
    // Ad refills a day: the ad button hides once today's count is above this.
    static constexpr int kMaxAdRefillIndex = 3;
    static constexpr int kDailyGiftGems = 350;
    static constexpr int kDailyGiftCoins = 2000;

    // The home screen in front, or null when another screen (or none) is: the panels and the bot reach
    // the screen they sit on through this.
    static CtrHome* Current();

    dv::Ref<dv::GameObject> settingObjHaptic;
    dv::Ref<dv::RectTransform> panelSetting;
    dv::Ref<dv::Image> settingDim;
    bool isOpenSetting = false;
    // The home screen's own widgets, faded and scaled as one.
    dv::Ref<dv::CanvasGroup> canvasGroupHome;
    dv::Ref<MyInfo> _MyInfo;
    // The sheet's vertical anchored position when out and when away; the scene sets its own.
    float posOpenY = -180;
    float posCloseY = -930;
    bool isPlay = false;
    // Takes every press meant for the home widgets while the settings sheet is out.
    dv::Ref<dv::GameObject> lockScreen;
    dv::Ref<PanelStart> panelStart;
    dv::Ref<PanelMyPage> panelMyPage;
    dv::Ref<PanelRanking> panelRanking;
    // The egg shop and the stage list come from their own builders; empty until they are placed.
    dv::Ref<PanelBase> panelBallSkin;
    dv::Ref<PanelBase> panelStageSelecting;
    dv::Ref<PanelShop> panelShop;
    dv::Ref<PopupBuy> _PopupBuy;
    dv::Ref<dv::Text> PlayableCountText;
    dv::Ref<dv::Text> PlayButtonText;
    dv::Ref<dv::Image> PlayButtonImage;
    dv::Ref<dv::GameObject> DailyGiftPanel;
    dv::Ref<dv::Transform> GiftButton;
    dv::Ref<dv::GameObject> CanRewardImage;
    dv::Ref<dv::GameObject> CanRewardText;
    dv::Ref<dv::GameObject> NotRewardImage;
    dv::Ref<dv::GameObject> NotRewardText;
    dv::Ref<dv::GameObject> AdPlayGetButton;
    dv::Ref<dv::GameObject> PlayCountRechargePopUp;
    dv::Ref<dv::Text> RechargeTimeText;
    // Opens the daily login calendar on the first frame, when its builder has placed one.
    std::function<void()> dailyReward;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetData();
    // The home/panel transition: true brings the home widgets back (closing `targetGroup` first when
    // given), false hides them and then shows `targetGroup` when given.
    void SetHomeUI(bool value, dv::CanvasGroup* targetGroup, float t) override;
    PanelHost* panelHost() override { return this; }
    // A sheet or the start panel in front of the home: false shrinks the widgets and the currency bar,
    // true restores them.
    void SetHomeUI(bool value);
    void SetRewardButton();
    void SetMyInfoMyPage();

    void ClickPlay();
    void Click_StageSelect();
    void Click_Ball();
    void Click_Shop();
    void Click_MyPage();
    void Click_Ranking();
    void Click_Settings();
    // Spends books, as the refill's price is in books.
    void BuyPlayCountByGem();
    void BuyPlayCountByAd();
    void DailyRewardPageOn();
    void RewardAdOn();
    void Click_Review();
    void Click_OtherGames();
    void Click_Facebook();
    void Click_Restore();
    void ClickSoundOn();

    // The refill popup: the time to the next recharge, and the ad button while today's ads last.
    void ShowRechargePopUp();
    void CloseRechargePopUp();
    void CloseDailyGiftPanel();

    // "03:05" for 3 h 5 min.
    static std::string RechargeTimeLabel(int hours, int minutes);

  private:
    dv::Sequence ShowHomeNextFrame();
    dv::Sequence RefillByAdCo();
    dv::Sequence DailyGiftCo();
    void ShowHomeWidgets(float t);
    // The back key closes what is in front of the home; false when nothing was.
    bool CloseFrontSheet();

    dv::Ref<PopupExit> exitPopup_;
    // A panel or popup was open when the last frame ended: this frame's back key was theirs.
    bool backKeyTaken_ = false;
};
