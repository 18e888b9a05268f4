/*
 * Builds the popups and sheets that lie over the home screen as trees of rects, pictures and
 * buttons placed in code. The local helpers make the shared pieces: the framed box, the name field
 * and the volume row. Each builder then wires its buttons to CtrHome or to the panel's own
 * component and stores there the parts that need changing later. Later children draw over earlier
 * ones, so a dimmer goes in before its box. The start panel, refill popup and gift page end up
 * inactive and the settings sheet starts below the screen, while the two name popups stay active
 * once built.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/Switch.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/NickName.hpp"
#include "game/home/PanelNickName.hpp"
#include "game/home/PanelStart.hpp"
#include "game/home/PopupInputName.hpp"
#include "game/home/ProfileIconCatalogue.hpp"
#include "game/play/ui/AudioBar.hpp"
#include "game/scenes/HomeKit.hpp"
#include "game/scenes/HomeLayouts.hpp"

#include <string>

using namespace HomeKit;

namespace {

// Turns a method without arguments into a button callback. The closure holds a dv::Ref instead of
// the bare pointer and tests it on each press, so a press that finds the reference empty does
// nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    dv::Ref<T> ref(target);
    return [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

// A popup box over a dimmer, with a heading under a round badge.
dv::RectTransform* PopupBox(dv::RectTransform& root, Vec2 size, std::string title,
                            std::string_view badgeIcon) {
    // The returned box is where callers add their own content, with positions counted from its
    // centre. The dimmer is not made here: each caller adds it to the root first, so that it lies
    // behind the box.
    dv::RectTransform* box = Rect(root, "Popup", kCentre, {0, 0}, size);
    Picture(*Stretch(*box, "Face"), Art("panel_dark", "panel", Color::White()), true);
    dv::RectTransform* badge = Rect(*box, "Badge", kTop, {0, 0}, {170, 170});
    Picture(*badge, Shape("circle", palette::kPanelRim));
    Picture(*Stretch(*badge, "Face", {10, 10}, {10, 10}), Shape("circle", palette::kPanel));
    Picture(*Stretch(*badge, "Icon", {30, 30}, {30, 30}), Art(badgeIcon, "circle"));
    // Half the height less 150 keeps the heading at the same distance from the top edge whatever
    // the box size: a box 820 high puts it at 410 - 150 = 260 above the centre.
    Label(*box, "Title", std::move(title), 66, {0, size.y / 2 - 150}, {size.x - 100, 90});
    return box;
}

// A text field in the game's look: a dark pill with the typed text and a placeholder.
dv::InputField* NameField(dv::Transform& parent, Vec2 position) {
    // The returned field has no listeners yet; the caller adds those, because the two name popups
    // react through different components.
    dv::RectTransform* rect = Rect(parent, "InputField", kCentre, position, {640, 120});
    Picture(*rect, Shape("pill", palette::kDeep), true);
    auto* field = rect->gameObject().AddComponent<dv::InputField>();
    // The placeholder and the typed text use the same side insets of 40, so the text starts where
    // the placeholder did.
    dv::RectTransform* placeholderRect = Stretch(*rect, "Placeholder", {40, 0}, {40, 0});
    dv::Text* placeholder = UiKit::AddText(*placeholderRect, "Letters and digits", 44, palette::kPanelRim);
    dv::RectTransform* textRect = Stretch(*rect, "Text", {40, 0}, {40, 0});
    dv::Text* text = UiKit::AddText(*textRect, "", 52, Color::White());
    field->textComponent = text;
    field->placeholder = placeholder;
    // The limit comes from NickName, so both name popups stop typing at the same length.
    field->characterLimit = NickName::kCharacterLimit;
    return field;
}

// Makes one row of the settings sheet: an icon with a mute badge on the left and a slider beside
// it, all handed to an AudioBar that works on the given sound type. The y offset counts down from
// the sheet's top edge, so it is negative.
AudioBar* VolumeRow(dv::Transform& sheet, std::string_view name, SliderType type, std::string_view icon,
                    float y) {
    dv::RectTransform* row = Rect(sheet, name, kTop, {0, y}, {860, 120});
    dv::RectTransform* iconRect = Rect(*row, "Icon", kLeft, {60, 0}, {104, 104});
    dv::Image* audioIcon = Picture(*iconRect, Art(icon, "circle"));
    dv::RectTransform* muteRect = Rect(*iconRect, "Mute", kCentre, {30, -30}, {56, 56});
    dv::Image* mute = Picture(*muteRect, Shape("circle", palette::kDeep));
    Picture(*Stretch(*muteRect, "Cross", {6, 6}, {6, 6}), Art("icon_close", "circle"))
        ->setColor(palette::kDanger);

    dv::RectTransform* bar = Rect(*row, "Slider", kCentre, {70, 0}, {600, 64});
    auto* slider = bar->gameObject().AddComponent<dv::Slider>();
    Picture(*Stretch(*bar, "Background"), Art("bar_bg", "pill", palette::kDeep), true);
    // Insets of 8 keep the fill inside the dark background, leaving the rim visible around it.
    dv::RectTransform* fillArea = Stretch(*bar, "Fill Area", {8, 8}, {8, 8});
    dv::RectTransform* fill = Stretch(*fillArea, "Fill");
    Picture(*fill, Art("bar_fill", "pill", palette::kMint));
    // The handle's area is 32 shorter at each end than the bar, 600 - 64 = 536 wide. A handle
    // centred on the end of that area reaches 42 - 32 = 10 past the bar instead of half its own
    // width.
    dv::RectTransform* handleArea = Stretch(*bar, "Handle Slide Area", {32, 0}, {32, 0});
    dv::RectTransform* handle = Rect(*handleArea, "Handle", kCentre, {0, 0}, {84, 84});
    Picture(*Stretch(*handle, "Shadow", {0, -6}, {0, 6}), Shape("circle", Color(0, 0, 0, 0.35f)));
    Picture(*Stretch(*handle, "Knob"), Shape("circle", Color::White()), true);
    // The slider is added before its fill and handle exist, so they are connected here, once both
    // are built and before the AudioBar is added.
    slider->fillRect = fill;
    slider->handleRect = handle;

    // After the slider, so the slider has moved before the bar reads it.
    auto* audio = bar->gameObject().AddComponent<AudioBar>();
    audio->sliderType = type;
    audio->colorOn = Color::White();
    audio->colorMute = palette::kPanelRim;
    audio->audioIcon = audioIcon;
    audio->iconMude = mute;
    return audio;
}

}  // namespace

namespace HomeLayouts {

// Collects one sprite for each catalogue entry, in catalogue order and without skipping any, so a
// position in the result is also the position in the icons list. Without a catalogue asset the
// result is empty, which callers must allow for. The pointers are plain and carry no ownership.
std::vector<const dv::Sprite*> ProfileIconSprites() {
    std::vector<const dv::Sprite*> sprites;
    if (const ProfileIconCatalogue* catalogue = ProfileIconCatalogue::Asset()) {
        for (const ProfileIconData& icon : catalogue->icons)
            sprites.push_back(Art(icon.sprite, "circle").sprite);
    }
    return sprites;
}

// Builds the panel that offers to resume the last run or start a new one. Its three buttons call
// the PanelStart component itself, and the finished panel is returned for the caller to keep and
// open.
PanelStart* MakePanelStart(dv::Transform& canvas, CtrHome& home) {
    dv::RectTransform* root = Stretch(canvas, "PanelStart");
    auto* panel = root->gameObject().AddComponent<PanelStart>();
    // The group sits on the root, so one alpha covers the dimmer and the box together.
    panel->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();
    // Wider than the screen, so the dimmer still covers it while the panel is scaled down.
    Dim(*Stretch(*root, "DimArea", {-200, -300}, {-200, -300}), "Dim");
    dv::RectTransform* box = PopupBox(*root, {900, 820}, "Continue?", "icon_retry");
    Label(*box, "Message", "Resume your last run at half its turn and score", 34, {0, 170}, {820, 70},
          palette::kText, false);
    dv::RectTransform* figures = Rect(*box, "Figures", kCentre, {0, 50}, {760, 120});
    Picture(*figures, Shape("pill", palette::kDeep.withAlpha(0.85f)));
    // The first text goes through the panel's own formatter with zeros, so the layout shows the
    // same form as the real figures that replace it.
    panel->textTurnScore = Label(*figures, "TextTurnScore", PanelStart::TurnScoreText(0, 0), 60, {0, 0},
                                 {700, 100}, palette::kGold);

    // Added before the resume button so that it shines from behind it. Both share the centre {0,
    // -110}, and 720 x 250 against 600 x 150 leaves 60 of glow at each side and 50 above and
    // below.
    dv::RectTransform* glow = Rect(*box, "ReplayLight", kCentre, {0, -110}, {720, 250});
    panel->replayLight = Picture(*glow, Shape("particle_soft", palette::kGold.withAlpha(0.8f)));
    PillButton(*box, "ButtonResume", kCentre, {0, -110}, {600, 150}, "btn_pill_gold", "RESUME", 72,
               Call(panel, &PanelStart::RePlay));
    PillButton(*box, "ButtonNewRun", kCentre, {0, -290}, {600, 130}, "btn_pill_mint", "NEW RUN", 60,
               Call(panel, &PanelStart::Click_Play));
    RoundButton(*box, "ButtonClose", kTopRight, {-40, -40}, 110, "icon_close",
                Call(panel, &PanelStart::Close));
    (void)home;
    // Switched off only when the tree is complete; left active, its dimmer would cover the home
    // from the start.
    root->gameObject().SetActive(false);
    return panel;
}

// Builds the sheet in three layers whose order matters: the dimmer, the invisible lock over the
// whole canvas, then the sheet. With the sheet last, its own controls get the touches and the lock
// gets those beside it.
void MakeSettingsSheet(dv::Transform& canvas, CtrHome& home) {
    constexpr float kSheetHeight = 1180;
    dv::RectTransform* dimRect = Stretch(canvas, "SettingDim");
    // The sprite carries the dimmer's own translucency, so its colour can fade to a full alpha of 1.
    home.settingDim = UiKit::AddImage(*dimRect, Art("dim_soft", "rounded_rect", Color(0, 0, 0, 0.6f)).sprite,
                                      Color::White(), false);
    // Starts fully clear as well as inactive, so that a fade in begins from nothing when the
    // object is switched on.
    home.settingDim->setColor(home.settingDim->color().withAlpha(0));
    dimRect->gameObject().SetActive(false);
    dv::RectTransform* lock = Stretch(canvas, "LockScreen");
    // The image has no sprite and no visible colour; it is there to give the button an area to be
    // touched on. A tap beside the sheet then makes the same Click_Settings call as the close
    // button.
    UiKit::AddImage(*lock, nullptr, Color(0, 0, 0, 0), true);
    auto* lockButton = lock->gameObject().AddComponent<ButtonBase>();
    lockButton->onClick.AddListener(Call(&home, &CtrHome::Click_Settings));
    lock->gameObject().SetActive(false);
    home.lockScreen = &lock->gameObject();

    // Hangs from its top edge: out, the sheet rises from the bottom of the screen; away, it sits
    // just below it.
    dv::RectTransform* sheet =
        UiKit::AddRect(canvas, "PanelSetting", {0.5f, 0}, {0.5f, 1}, {0, -40}, {1060, kSheetHeight});
    // The face runs 60 past the sheet's bottom edge. With the sheet open that edge is already 20
    // below the screen, so the panel's lower border ends 80 below it, out of sight.
    Picture(*Stretch(*sheet, "Face", {0, -60}, {0, 0}), Art("panel_dark", "panel", Color::White()), true);
    home.panelSetting = sheet;
    // Both positions are heights of the sheet's top edge above the bottom of the canvas. Open is
    // 1180 - 20 = 1160, which shows all but the lowest 20 of the sheet.
    home.posOpenY = kSheetHeight - 20;
    // Equals the y the sheet is created with above; change the two together, or the sheet starts
    // somewhere other than its closed place.
    home.posCloseY = -40;
    // Labels sit from the sheet's centre.
    Label(*sheet, "Title", "Settings", 72, {0, kSheetHeight / 2 - 110}, {700, 100});
    RoundButton(*sheet, "ButtonCloseSettings", kTopRight, {-90, -100}, 110, "icon_close",
                Call(&home, &CtrHome::Click_Settings));

    // Row positions are centres measured down from the top edge: 140 between two rows 120 high
    // leaves a gap of 20.
    VolumeRow(*sheet, "EffectRow", SliderType::Effect, "icon_sound", -250);
    VolumeRow(*sheet, "MusicRow", SliderType::Music, "icon_music", -390);
    dv::RectTransform* haptic = Rect(*sheet, "HapticRow", kTop, {0, -510}, {860, 110});
    Label(*haptic, "Label", "Vibration", 46, {-140, 0}, {420, 100}, palette::kText);
    dv::RectTransform* track = Rect(*haptic, "Switch", kCentre, {240, 0}, {170, 84});
    auto* toggle = track->gameObject().AddComponent<Switch>();
    toggle->imageBg = Picture(*Stretch(*track, "Bg"), Shape("pill", palette::kPanel), true);
    dv::RectTransform* knob = Rect(*track, "Knob", kCentre, {0, 0}, {72, 72});
    toggle->stwitchButton = knob;
    toggle->imageHandle = Picture(*knob, Shape("circle", palette::kPanelRim));
    // The whole row is kept, not just the switch, so the label and the switch can be shown or
    // hidden as one.
    home.settingObjHaptic = &haptic->gameObject();

    constexpr Vec2 kLinkSize{440, 130};
    // Two columns at -230 and 230 with buttons 440 wide leave 20 between them, and rows 170 apart
    // with buttons 130 high leave 40.
    PillButton(*sheet, "ButtonReview", kTop, {-230, -620}, kLinkSize, "btn_pill_gold", "Rate us", 54,
               Call(&home, &CtrHome::Click_Review));
    PillButton(*sheet, "ButtonOtherGames", kTop, {230, -620}, kLinkSize, "btn_pill_teal", "More games", 54,
               Call(&home, &CtrHome::Click_OtherGames));
    PillButton(*sheet, "ButtonFacebook", kTop, {-230, -790}, kLinkSize, "btn_pill_teal", "Community", 54,
               Call(&home, &CtrHome::Click_Facebook));
    PillButton(*sheet, "ButtonRestore", kTop, {230, -790}, kLinkSize, "btn_pill_grey", "Restore", 54,
               Call(&home, &CtrHome::Click_Restore));
    // Counted from the centre like the other labels: 590 - 960 = -370, which is 960 below the top
    // edge and so under the last row of buttons, which ends at 855.
    Label(*sheet, "Version", "Version " + Data::version, 36, {0, kSheetHeight / 2 - 960}, {600, 60},
          palette::kPanelRim, false);
}

// Builds the popup for a player without plays left, with a countdown and two ways to refill at
// once: paying the book price or watching an ad.
void MakeRechargePopUp(dv::Transform& canvas, CtrHome& home) {
    dv::RectTransform* root = Stretch(canvas, "PlayCountRechargePopUp");
    Dim(*root, "Dim");
    dv::RectTransform* box = PopupBox(*root, {900, 900}, "Out of plays", "icon_play");
    Label(*box, "Message", "Your plays refill by themselves in", 40, {0, 200}, {780, 70}, palette::kText,
          false);
    dv::RectTransform* timer = Rect(*box, "Timer", kCentre, {0, 100}, {360, 110});
    Picture(*timer, Shape("pill", palette::kDeep.withAlpha(0.85f)));
    // CtrHome keeps this label to write the remaining time into; the zeros are only its first
    // text.
    home.RechargeTimeText =
        Label(*timer, "RechargeTimeText", "00:00", 72, {0, 0}, {320, 100}, palette::kGold);
    // The number is read when the popup is built, so a later change of Data::maxPlayCount would
    // not reach this sentence.
    Label(*box, "Or", "or refill all " + std::to_string(Data::maxPlayCount) + " plays now", 40, {0, 0},
          {780, 70}, palette::kText, false);

    ButtonBase* book = PillButton(*box, "ButtonBook", kCentre, {0, -130}, {620, 140}, "btn_pill_mint", "", 60,
                                  Call(&home, &CtrHome::BuyPlayCountByGem));
    // Reaches the pill's face as the second child of its first child, so that the caption and
    // price are laid on it and belong to the button. This depends on the order in which PillButton
    // adds its children; the ad button here and the gift button below rely on it too.
    dv::Transform& bookFace = *book->transform().GetChild(0)->GetChild(1);
    Label(bookFace, "Caption", "Refill", 56, {-130, 0}, {260, 90});
    Price(bookFace, "Price", {120, 0}, {220, 96}, "icon_book", std::to_string(Data::PlayByBookPrice), 56);
    ButtonBase* ad = PillButton(*box, "AdPlayGetButton", kCentre, {0, -300}, {620, 140}, "btn_pill_gold", "",
                                60, Call(&home, &CtrHome::BuyPlayCountByAd));
    dv::Transform& adFace = *ad->transform().GetChild(0)->GetChild(1);
    Picture(*Rect(adFace, "Icon", kLeft, {90, 0}, {100, 100}), Art("icon_ad", "circle"));
    Label(adFace, "Caption", "Watch an ad", 56, {50, 0}, {400, 90});
    home.AdPlayGetButton = &ad->gameObject();
    // A lambda instead of Call, because closing also plays a sound. The sound comes before the
    // check and does not depend on the home.
    RoundButton(*box, "ButtonClose", kTopRight, {-40, -40}, 110, "icon_close",
                [ref = dv::Ref<CtrHome>(&home)] {
                    UiKit::PlayEffect(SoundList::sound_common_btn_close);
                    if (ref) ref->CloseRechargePopUp();
                });
    root->gameObject().SetActive(false);
    // The root is what CtrHome keeps, so switching that one object shows or hides the dimmer and
    // the box together.
    home.PlayCountRechargePopUp = &root->gameObject();
}

// Builds the page that trades one video a day for gems and coins. The daily limit is only text
// here; the watch button passes each press on to CtrHome::RewardAdOn.
void MakeDailyGiftPanel(dv::Transform& canvas, CtrHome& home) {
    dv::RectTransform* root = Stretch(canvas, "DailyGiftPanel");
    Dim(*root, "Dim");
    dv::RectTransform* box = PopupBox(*root, {900, 720}, "Daily gift", "icon_gift");
    Label(*box, "Message", "Watch one video a day for", 40, {0, 130}, {780, 70}, palette::kText, false);
    // The gem figure follows the constant in CtrHome, while the coin figure next to it is written
    // out as text and has to be edited here if the reward changes.
    Price(*box, "Gems", {-190, 10}, {330, 110}, "icon_gem", std::to_string(CtrHome::kDailyGiftGems), 60);
    Price(*box, "Coins", {190, 10}, {330, 110}, "icon_coin", "2,000", 60);
    ButtonBase* watch = PillButton(*box, "GiftButton", kCentre, {0, -190}, {620, 150}, "btn_pill_gold", "",
                                   60, Call(&home, &CtrHome::RewardAdOn));
    dv::Transform& face = *watch->transform().GetChild(0)->GetChild(1);
    Picture(*Rect(face, "Icon", kLeft, {90, 0}, {100, 100}), Art("icon_ad", "circle"));
    Label(face, "Caption", "Watch", 60, {50, 0}, {400, 90});
    // Unlike the refill popup's ad button, this one is kept as a transform, not as a game object.
    home.GiftButton = &watch->transform();
    RoundButton(*box, "ButtonClose", kTopRight, {-40, -40}, 110, "icon_close",
                [ref = dv::Ref<CtrHome>(&home)] {
                    UiKit::PlayEffect(SoundList::sound_common_btn_close);
                    if (ref) ref->CloseDailyGiftPanel();
                });
    root->gameObject().SetActive(false);
    home.DailyGiftPanel = &root->gameObject();
}

// Builds the page for choosing a name. Nothing is stored in CtrHome and the root is not switched
// off, so calling this shows the page at once.
void MakePanelNickName(dv::Transform& canvas) {
    dv::RectTransform* root = Stretch(canvas, "PanelNickName");
    Dim(*root, "Dim");
    auto* panel = root->gameObject().AddComponent<PanelNickName>();
    dv::RectTransform* box = PopupBox(*root, {900, 760}, "Your name", "icon_home");
    // Only the box is handed over; the dimmer stays outside it and is not touched by what is done
    // to myPanel.
    panel->myPanel = box;
    Label(*box, "Message", "Pick a name of 3 to 12 letters and digits.", 38, {0, 160}, {780, 70},
          palette::kText, false);
    dv::InputField* field = NameField(*box, {0, 30});
    panel->textNickInput = field;
    dv::Ref<PanelNickName> ref(panel);
    // The field's events pass the text, which Call cannot take, so a lambda drops it and the panel
    // can read the field it was given above.
    field->onValueChanged.AddListener([ref](const std::string&) {
        if (ref) ref->ValueChanged();
    });
    field->onEndEdit.AddListener([ref](const std::string&) {
        if (ref) ref->EndEditing();
    });
    PillButton(*box, "ButtonOK", kCentre, {170, -200}, {340, 130}, "btn_pill_mint", "OK", 60,
               Call(panel, &PanelNickName::ClickOK));
    PillButton(*box, "ButtonLater", kCentre, {-170, -200}, {340, 130}, "btn_pill_grey", "Later", 60,
               Call(panel, &PanelNickName::ClosePanel));
}

// Builds a new popup on each call, in the state its opening starts from: alpha 0 for the whole and
// scale 0.8 for the box. PopupInputName gets both the group and the box, since nothing in this
// function brings them to full.
void OpenPopupInputName(dv::Transform& canvas) {
    dv::RectTransform* root = Stretch(canvas, "PopupInputName");
    auto* popup = root->gameObject().AddComponent<PopupInputName>();
    popup->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();
    // Set before the dimmer and box are added, so no part of the popup is built visible.
    popup->canvasGroup->setAlpha(0);
    Dim(*root, "Dim");
    dv::RectTransform* box = PopupBox(*root, {900, 700}, "Nickname", "icon_home");
    box->setLocalScale({0.8f, 0.8f, 1});
    popup->popup = box;
    dv::InputField* field = NameField(*box, {0, 60});
    popup->textNickInput = field;
    dv::Ref<PopupInputName> ref(popup);
    field->onValueChanged.AddListener([ref](const std::string&) {
        if (ref) ref->ValueChanged();
    });
    field->onEndEdit.AddListener([ref](const std::string&) {
        if (ref) ref->EndEditing();
    });
    PillButton(*box, "ButtonOK", kCentre, {170, -180}, {340, 130}, "btn_pill_mint", "OK", 60,
               Call(popup, &PopupInputName::ClickOK));
    // Cancel plays the close sound itself and then closes through the same guarded reference as
    // the field's listeners.
    PillButton(*box, "ButtonCancel", kCentre, {-170, -180}, {340, 130}, "btn_pill_grey", "Cancel", 60, [ref] {
        UiKit::PlayEffect(SoundList::sound_common_btn_close);
        if (ref) ref->Close();
    });
}

}  // namespace HomeLayouts
