/*
 * Builds the My Page panel under the canvas it is given: an icon carousel, the select and buy
 * buttons below it, then the name, level, experience and play statistics. MakePanelMyPage makes
 * the frame and the PanelMyPage component first, then the carousel, then the buttons, whose click
 * handlers are bound to the carousel and so need it to exist. Labels start with placeholder text,
 * and their pointers are stored in the page and carousel components, which is how the real values
 * can reach them later. The finished panel is left inactive.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelMyPageScroll.hpp"
#include "game/home/PanelMyPageScrollContent.hpp"
#include "game/home/ProfileIconCatalogue.hpp"
#include "game/scenes/HomeKit.hpp"
#include "game/scenes/HomeLayouts.hpp"

#include <string>

using namespace HomeKit;

namespace {

// Handed to MenuPanel as the heading plate's distance below the top edge.
constexpr float kHeadingTop = 160;
constexpr float kIconSize = 250;
// Distance between the centres of neighbouring icons. With icons 250 wide it leaves 50 units
// between them, enough for two selection frames that each stick out by 18. The scroll component
// receives the same constant, so its step and the real spacing agree.
constexpr float kIconSpacing = 300;

// Wraps a method call as a click handler. The reference is tested at each press and not once at
// binding, so a press with an empty reference does nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    dv::Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

// The carousel: a strip as wide as the screen that takes the swipes, a ring around the centre slot and
// the row of icons.
PanelMyPageScroll* MakeCarousel(dv::Transform& body) {
    dv::RectTransform* strip = Rect(body, "PanelMyPageScroll", kTop, {0, -170}, {1080, 330});
    // The strip has no picture of its own; a fully transparent image gives it a surface for
    // touches, in the gaps between the icons too.
    UiKit::AddImage(*strip, nullptr, Color(0, 0, 0, 0), true);
    auto* scroll = strip->gameObject().AddComponent<PanelMyPageScroll>();
    scroll->contentSizeWidth = kIconSpacing;

    dv::RectTransform* centre = Rect(*strip, "Center", kCentre, {0, 0}, {kIconSize + 50, kIconSize + 50});
    Picture(*centre, Shape("circle", palette::kGold.withAlpha(0.9f)));
    Picture(*Stretch(*centre, "Inner", {10, 10}, {10, 10}), Shape("circle", palette::kPanel));
    // At 0.85 the 300 unit disc measures 255, just over the 250 of an icon, so its rim reaches 2.5
    // units past the icon on each side.
    centre->setLocalScale({0.85f, 0.85f, 1});
    scroll->centerTransform = centre;

    dv::RectTransform* content = Rect(*strip, "Content", kCentre, {0, 0}, {kIconSpacing, kIconSize});
    scroll->contentTransform = content;
    const ProfileIconCatalogue* catalogue = ProfileIconCatalogue::Asset();
    // Without a catalogue the strip is still returned with its centre and content set, but no icon
    // is added. Callers get a valid pointer and must not count on a first icon.
    if (!catalogue) return scroll;
    for (std::size_t i = 0; i < catalogue->icons.size(); ++i) {
        const ProfileIconData& data = catalogue->icons[i];
        // Icon 0 sits in the middle of the content and the others follow to the right, so icon 2
        // is at x = 600. Moving the content left by 300 times i brings icon i to the centre slot.
        dv::RectTransform* iconRect = Rect(*content, "Icon" + std::to_string(i), kCentre,
                                           {kIconSpacing * static_cast<float>(i), 0}, {kIconSize, kIconSize});
        // The first child is the selection frame.
        dv::RectTransform* frame = Stretch(*iconRect, "SelectFrame", {-18, -18}, {-18, -18});
        Picture(*frame, Shape("circle", palette::kMint));
        frame->gameObject().SetActive(false);
        Picture(*Stretch(*iconRect, "Picture"), Art(data.sprite, "circle"));
        auto* icon = iconRect->gameObject().AddComponent<PanelMyPageScrollContent>();
        icon->costType = data.costType;
        icon->cost = data.cost;
        // Added in catalogue order, so a position in this list is also the icon's position in the
        // catalogue.
        scroll->contents.emplace_back(icon);
    }
    return scroll;
}

// The select and buy buttons under the carousel, one shown at a time.
void MakeIconButtons(dv::Transform& body, PanelMyPage& page, PanelMyPageScroll& scroll) {
    dv::RectTransform* group = Rect(body, "IconButtons", kTop, {0, -420}, {1000, 150});
    // The group is active but scaled to nothing, so it can't be seen until its scale is raised.
    // The change button from MakePanelMyPage occupies the same place, 420 below the top of the
    // body.
    group->setLocalScale({0, 0, 1});
    page.iconButtons = &group->gameObject();
    constexpr Vec2 kSize{520, 140};
    auto select = Call(&scroll, &PanelMyPageScroll::Click_Select);
    auto buy = Call(&scroll, &PanelMyPageScroll::Click_Buy);
    scroll.btnSelect =
        &PillButton(*group, "btnSelect", kCentre, {0, 0}, kSize, "btn_pill_mint", "SELECT", 64, select)
             ->gameObject();
    // This one only shows a state, so it gets no click handler.
    scroll.btnSelected =
        &PillButton(*group, "btnSelected", kCentre, {0, 0}, kSize, "btn_pill_grey", "IN USE", 64, nullptr)
             ->gameObject();
    ButtonBase* coin = PillButton(*group, "btnBuyCoin", kCentre, {0, 0}, kSize, "btn_pill_gold", "", 64, buy);
    // The pill's own caption is empty and the price takes its place, on the second child of the
    // button's first child. That path depends on the order in which PillButton creates its
    // children and must follow any change there.
    scroll.textCostCoin =
        Price(*coin->transform().GetChild(0)->GetChild(1), "Price", {0, 0}, {300, 100}, "icon_coin", "0", 56);
    ButtonBase* gem = PillButton(*group, "btnBuyGem", kCentre, {0, 0}, kSize, "btn_pill_teal", "", 64, buy);
    scroll.textCostGem =
        Price(*gem->transform().GetChild(0)->GetChild(1), "Price", {0, 0}, {300, 100}, "icon_gem", "0", 56);
    ButtonBase* ads = PillButton(*group, "btnBuyAds", kCentre, {0, 0}, kSize, "btn_pill_gold", "", 64, buy);
    dv::Transform& adsFace = *ads->transform().GetChild(0)->GetChild(1);
    Picture(*Rect(adsFace, "Icon", kLeft, {110, 0}, {100, 100}), Art("icon_ad", "circle"));
    Label(adsFace, "Caption", "Watch", 60, {40, 0}, {300, 90});
    scroll.textAds = Label(adsFace, "TextAds", "", 40, {190, 0}, {100, 60});
    scroll.btnBuyCoin = &coin->gameObject();
    scroll.btnBuyGem = &gem->gameObject();
    scroll.btnBuyAds = &ads->gameObject();
    // All five buttons are stacked on one spot, so only btnSelect stays active to begin with.
    for (dv::GameObject* b :
         {scroll.btnSelected.get(), scroll.btnBuyCoin.get(), scroll.btnBuyGem.get(), scroll.btnBuyAds.get()})
        b->SetActive(false);
}

// Adds one line of statistics with its centre `y` from the top of the group (negative is down) and
// returns the value label for the caller to keep. In the 900 wide row the caption box runs from
// -440 to 40 and the value box from 60 to 440, so the two can't meet.
dv::Text* StatRow(dv::Transform& group, std::string_view name, std::string caption, float y, bool separator) {
    dv::RectTransform* row = Rect(group, name, kTop, {0, y}, {900, 96});
    Label(*row, "Caption", std::move(caption), 42, {-200, 0}, {480, 80}, palette::kText, false)->alignment =
        dv::TextAnchor::MiddleLeft;
    dv::Text* value = Label(*row, "Value", "0", 50, {250, 0}, {380, 80});
    value->alignment = dv::TextAnchor::MiddleRight;
    if (separator)
        Picture(*Rect(*row, "Separator", kBottom, {0, 0}, {900, 4}),
                Shape("rounded_rect", palette::kPanelRim));
    return value;
}

}  // namespace

namespace HomeLayouts {

// `canvas` is the parent of the panel and also where the nickname popup opens, so the popup isn't
// tied to the panel's own tree.
PanelMyPage* MakePanelMyPage(dv::Transform& canvas, CtrHome& home) {
    PanelFrame frame = MenuPanel(canvas, "PanelMyPage", "My Page", "icon_home", kHeadingTop);
    auto* page = frame.root->gameObject().AddComponent<PanelMyPage>();
    page->canvasGroup = frame.group;
    dv::Ref<PanelMyPage> ref(page);
    frame.close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    dv::RectTransform& body = *frame.body;

    PanelMyPageScroll* scroll = MakeCarousel(body);
    page->panelMyPageScroll = scroll;
    MakeIconButtons(body, *page, *scroll);

    dv::RectTransform* info = Rect(body, "MyInfoGroup", kTop, {0, -960}, {1000, 820});
    page->myInfoGroup = info->gameObject().AddComponent<dv::CanvasGroup>();
    dv::RectTransform* nameRow = Rect(*info, "NameRow", kTop, {0, -60}, {960, 110});
    page->textName = Label(*nameRow, "TextName", "Player", 68, {-40, 0}, {640, 100});
    dv::Ref<dv::Transform> canvasRef(&canvas);
    RoundButton(*nameRow, "ButtonNickName", kCentre, {360, 0}, 96, "icon_settings", [canvasRef] {
        UiKit::PlayEffect(SoundList::sound_common_btn_in);
        if (canvasRef) OpenPopupInputName(*canvasRef);
    });
    dv::RectTransform* level = Rect(*info, "Level", kTop, {-380, -160}, {150, 70});
    Picture(*level, Shape("pill", palette::kTeal));
    page->textLevel = Label(*level, "TextLevel", "1", 44, {18, 0}, {80, 60});
    Label(*level, "Caption", "LV", 28, {-38, 0}, {50, 40}, palette::kText, false);
    page->sliderExpBar = Bar(*info, "SliderExpBar", kTop, {90, -160}, {740, 44});

    dv::Image* stats = Plate(*info, "Stats", kTop, {0, -540}, {980, 640});
    dv::Transform& s = stats->transform();
    page->textBestScore = StatRow(s, "BestScore", "Best score", -60, true);
    // StatRow returns only the value label, so its row is reached through the label's parent. This
    // puts the turn on the same line as the best score.
    page->textTurn = Label(*static_cast<dv::RectTransform*>(page->textBestScore->transform().parent()),
                           "TextTurn", "TURN 0", 34, {20, 0}, {200, 50}, palette::kMint, false);
    page->textCountPlay = StatRow(s, "CountPlay", "Games played", -160, true);
    page->textCountBreakBricks = StatRow(s, "CountBreakBricks", "Bricks broken", -250, true);
    page->textCountAllClear = StatRow(s, "CountAllClear", "All clears", -340, true);
    page->textCountLuckyBonus = StatRow(s, "CountLuckyBonus", "Lucky bonuses", -430, true);
    page->textCountHighestCombo = StatRow(s, "CountHighestCombo", "Highest combo", -520, false);

    ButtonBase* change = PillButton(body, "btnChange", kTop, {0, -420}, {560, 140}, "btn_pill_mint",
                                    "CHANGE ICON", 60, Call(page, &PanelMyPage::Click_ChangeIcon));
    page->btnChange = &change->gameObject();
    (void)home;
    // Switched off last, once the whole tree is built and wired.
    frame.root->gameObject().SetActive(false);
    return page;
}

}  // namespace HomeLayouts
