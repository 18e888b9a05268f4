/*
 * Builds the play scene's game-over, ad offer, pause and stage-clear popups as trees of UI objects
 * under a given canvas. Each builder makes a dimmed full-screen root, puts a panel on it, fills
 * the panel through the small helpers and connects the buttons. Popups with a component of their
 * own get their fields filled in first, then UIReset, and are hidden last, so they start closed
 * and must be activated to open. Art is looked up by name, and most lookups name a plain shape to
 * use in its place. Positions are offsets from the parent's centre unless another anchor is given.
 */
#include "game/play/ui/PlayPopupsLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/Switch.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/ui/AudioBar.hpp"
#include "game/play/ui/ContinueButtonsLayout.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/play/ui/PopupPause.hpp"
#include "game/stages/PopUpClear.hpp"

#include <string>
#include <string_view>

namespace {

using dv::Color;
using dv::Vec2;

using UiKit::kDanger;
using UiKit::kDeep;
using UiKit::kGold;
using UiKit::kMint;
using UiKit::kPanel;
using UiKit::kRim;
using UiKit::kTextOnDark;
using UiKit::PlayEffect;

constexpr Color kDim{0.05f, 0.03f, 0.1f, 0.72f};

constexpr Vec2 kCentre{0.5f, 0.5f};

// Gives null for a name the atlas doesn't have, so callers can test for the art and choose another
// shape or tint.
const dv::Sprite* Art(std::string_view name) {
    return dv::SpriteAtlas::Has(name) ? dv::SpriteAtlas::Get(name) : nullptr;
}

// A game sprite, or an engine shape standing in for it when the art is missing.
const dv::Sprite* Art(std::string_view name, std::string_view fallback) {
    // The fallback is fetched without a check of its own, so it should be a shape the atlas is
    // sure to have.
    const dv::Sprite* sprite = Art(name);
    return sprite ? sprite : dv::SpriteAtlas::Get(fallback);
}

dv::RectTransform* MakeRect(dv::Transform& parent, std::string_view name, Vec2 position, Vec2 size,
                            Vec2 anchor = kCentre) {
    return UiKit::AddRect(parent, name, anchor, kCentre, position, size);
}

// The same inset is used on opposite sides. Shadows and glows pass negative values to reach past
// their parent, while fills and icons pass positive ones to stay inside it.
dv::RectTransform* MakeStretch(dv::Transform& parent, std::string_view name, Vec2 inset = {}) {
    return UiKit::AddStretch(parent, name, inset, inset);
}

dv::Image* AddImage(dv::RectTransform& rect, const dv::Sprite* sprite, Color tint = Color::White(),
                    bool catchesTouches = false) {
    dv::Image* image = UiKit::AddImage(rect, sprite, tint, catchesTouches);
    // Plain art keeps its proportions inside the rect. Sliced art is meant to stretch, and a rect
    // without a sprite is a flat colour, so both fill the rect.
    if (sprite && !sprite->sliced()) image->preserveAspect = true;
    return image;
}

// Keeps a pill's round ends round at the rect's height.
dv::Image* AddPill(dv::RectTransform& rect, const dv::Sprite* sprite, Color tint,
                   bool catchesTouches = false) {
    dv::Image* image = AddImage(rect, sprite, tint, catchesTouches);
    image->preserveAspect = false;
    // The multiplier is the sprite's height over the rect's, so a sprite 128 pixels high on a rect
    // 64 high gets 2. It is worked out once from the current size: the rect and its parents must
    // be sized before this call, and a later resize doesn't update it. The height test also keeps
    // a flat rect from dividing by zero.
    if (sprite && sprite->sliced() && rect.size().y > 0) {
        image->pixelsPerUnitMultiplier = static_cast<float>(sprite->rect.h) / rect.size().y;
    }
    return image;
}

dv::Text* AddText(dv::RectTransform& rect, std::string text, float size, Color color, bool outlined = false) {
    dv::Text* label = UiKit::AddText(rect, std::move(text), size, color);
    if (outlined) UiKit::Outline(*label);
    return label;
}

dv::Text* MakeLabel(dv::Transform& parent, std::string_view name, std::string text, float size, Vec2 position,
                    Vec2 box, Color color, bool outlined = false) {
    return AddText(*MakeRect(parent, name, position, box), std::move(text), size, color, outlined);
}

// The popup's root: the whole screen, dimmed and taking every touch, with its fade group.
dv::RectTransform* MakeRoot(dv::Transform& canvas, std::string_view name) {
    dv::RectTransform* root = MakeStretch(canvas, name);
    // The dim layer has no sprite, only its colour, and it catches touches so that they don't
    // reach what lies under the popup.
    AddImage(*MakeStretch(*root, "Dim"), nullptr, kDim, true);
    return root;
}

dv::RectTransform* MakePanel(dv::Transform& parent, Vec2 position, Vec2 size) {
    dv::RectTransform* panel = MakeRect(parent, "PopupBg", position, size);
    AddImage(*MakeStretch(*panel, "Shadow", {-14, -26}), Art("shadow_soft"), Color(0, 0, 0, 0.55f));
    dv::RectTransform* face = MakeStretch(*panel, "Face");
    // The face takes touches as well, so a press between the panel's buttons stops at the panel.
    // The panel's own rect carries no image; its look comes from the shadow and face children.
    AddImage(*face, Art("panel_dark", "panel"), Color::White(), true);
    return panel;
}

// The title on a coloured pill that sits across the panel's top edge.
void MakeHeader(dv::RectTransform& panel, std::string title, const dv::Sprite* pill, Vec2 size) {
    // Half the panel's height above its centre is its top edge, so a 1000 high panel gets its
    // header at 500, half above the edge and half below. The panel must have its size by now.
    dv::RectTransform* header = MakeRect(panel, "Header", {0, panel.size().y * 0.5f}, size);
    AddPill(*MakeStretch(*header, "Shadow", {0, -10}), Art("pill"), Color(0, 0, 0, 0.35f));
    dv::RectTransform* face = MakeStretch(*header, "Face");
    AddPill(*face, pill, Color::White());
    AddText(*MakeStretch(*face, "Title", {20, 0}), std::move(title), 68, Color::White(), true);
}

// A dark well holding a big number.
dv::Text* MakeScoreWell(dv::Transform& panel, Vec2 position, Vec2 size) {
    dv::RectTransform* well = MakeRect(panel, "ScoreWell", position, size);
    AddImage(*well, Art("rounded_rect"), kDeep.withAlpha(0.85f));
    AddImage(*MakeStretch(*well, "Light", {30, 24}), Art("particle_soft"), kGold.withAlpha(0.16f));
    // The text starts as "0" and is returned so that the popup can write the real score into it.
    return AddText(*MakeStretch(*well, "TextScore", {24, 0}), "0", 104, kGold, true);
}

// Face and tint are chosen together, because the right tint depends on which sprite was found.
struct ButtonLook {
    const dv::Sprite* face = nullptr;
    Color tint = Color::White();
};

ButtonLook Pill(std::string_view name, Color fallback) {
    // Coloured art is drawn untinted. When it is missing, the plain pill takes the given colour,
    // so the button keeps its meaning.
    const dv::Sprite* sprite = Art(name);
    return sprite ? ButtonLook{sprite, Color::White()} : ButtonLook{dv::SpriteAtlas::Get("pill"), fallback};
}

// A pill button: shadow, face, optional icon on the left, bold caption; presses shrink the face.
ButtonBase* MakeButton(dv::Transform& parent, std::string_view name, std::string caption, Vec2 position,
                       Vec2 size, ButtonLook look, std::string_view icon = {}, float captionSize = 58) {
    dv::RectTransform* rect = MakeRect(parent, name, position, size);
    // The image parts hang under Body while the button component sits on the outer rect, so the
    // visible part can shrink without changing the rect that the layout works with.
    dv::RectTransform* body = MakeStretch(*rect, "Body");
    AddPill(*MakeStretch(*body, "Shadow", {0, -10}), Art("pill"), Color(0, 0, 0, 0.35f));
    dv::RectTransform* face = MakeStretch(*body, "Face");
    AddPill(*face, look.face, look.tint, true);
    float captionLeft = 24;
    if (!icon.empty()) {
        // Sizes follow the button's height. On a 160 high button the icon is about 99 wide with
        // its centre 86 from the left end, and the caption's box starts at 120.
        const float side = size.y * 0.62f;
        dv::RectTransform* iconRect =
            MakeRect(*face, "Icon", {size.y * 0.5f + 6, 0}, {side, side}, {0, 0.5f});
        AddImage(*iconRect, Art(icon, "circle"));
        captionLeft = size.y * 0.75f;
    }
    dv::RectTransform* text = MakeStretch(*face, "Text");
    // The offsets are measured from the stretched edges, so a negative maximum moves the right
    // edge inwards by 24.
    text->setOffsetMin({captionLeft, 0});
    text->setOffsetMax({-24, 0});
    AddText(*text, std::move(caption), captionSize, Color::White(), true);
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    return button;
}

// A round icon button (close, arrows).
ButtonBase* MakeRoundButton(dv::Transform& parent, std::string_view name, std::string_view icon,
                            Vec2 position, float side, Color tint, Vec2 anchor = kCentre) {
    dv::RectTransform* rect = MakeRect(parent, name, position, {side, side}, anchor);
    dv::RectTransform* body = MakeStretch(*rect, "Body");
    AddImage(*MakeStretch(*body, "Shadow", {0, -8}), Art("circle"), Color(0, 0, 0, 0.35f));
    dv::RectTransform* face = MakeStretch(*body, "Face");
    const dv::Sprite* round = Art("btn_round");
    // The real art takes the tint as given. The plain circle multiplies it by mint, so a white
    // tint gives a mint button.
    AddImage(*face, round ? round : Art("circle"), round ? tint : kMint * tint, true);
    // A fifth of the side is left free all round: a 120 wide button has a 72 wide icon.
    AddImage(*MakeStretch(*face, "Icon", {side * 0.2f, side * 0.2f}), Art(icon, "circle"));
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    return button;
}

void Hide(dv::RectTransform& root) {
    root.gameObject().SetActive(false);
}

// A volume row: speaker icon with its mute mark, then the bar.
AudioBar* MakeVolumeRow(dv::Transform& panel, std::string_view name, SliderType type, std::string_view icon,
                        float y, PopupPause* pause) {
    // The row is only a frame for the layout. The slider and the audio bar share the "Slider"
    // object inside it, which is where the bar looks for its slider.
    dv::RectTransform* row = MakeRect(panel, name, {0, y}, {760, 120});
    dv::RectTransform* iconRect = MakeRect(*row, "Icon", {-320, 0}, {104, 104});
    dv::Image* audioIcon = AddImage(*iconRect, Art(icon, "circle"));
    // The mute mark: a red cross on a dark disc at the icon's corner.
    dv::RectTransform* muteRect = MakeRect(*iconRect, "Mute", {30, -30}, {56, 56});
    dv::Image* mute = AddImage(*muteRect, Art("circle"), kDeep);
    AddImage(*MakeStretch(*muteRect, "Cross", {6, 6}), Art("icon_close", "circle"), kDanger);

    dv::RectTransform* bar = MakeRect(*row, "Slider", {70, 0}, {560, 64});
    auto* slider = bar->gameObject().AddComponent<dv::Slider>();
    AddPill(*MakeStretch(*bar, "Background"), Art("bar_bg", "pill"), Art("bar_bg") ? Color::White() : kDeep,
            true);
    // An inset of 8 leaves the fill 544 by 48 inside the 560 by 64 bar, so the background shows as
    // a rim.
    dv::RectTransform* fillArea = MakeStretch(*bar, "Fill Area", {8, 8});
    dv::RectTransform* fill = MakeStretch(*fillArea, "Fill");
    AddPill(*fill, Art("bar_fill", "pill"), Art("bar_fill") ? Color::White() : kMint);
    // Insetting both ends by 32, half the bar's height, leaves 496 of the 560 for the handle's
    // area and keeps the knob centred within the bar's round ends.
    dv::RectTransform* handleArea = MakeStretch(*bar, "Handle Slide Area", {32, 0});
    dv::RectTransform* handle = MakeRect(*handleArea, "Handle", {0, 0}, {84, 84});
    AddImage(*MakeStretch(*handle, "Shadow", {0, -6}), Art("circle"), Color(0, 0, 0, 0.35f));
    AddImage(*MakeStretch(*handle, "Knob"), Art("circle"), Color::White(), true);
    // The slider is given the rects themselves, not their images, so it can place them by value
    // while the art inside just stretches along.
    slider->fillRect = fill;
    slider->handleRect = handle;

    // After the slider, so the slider has moved before the bar reads it.
    auto* audio = bar->gameObject().AddComponent<AudioBar>();
    audio->sliderType = type;
    audio->colorOn = Color::White();
    audio->colorMute = kRim;
    audio->audioIcon = audioIcon;
    audio->iconMude = mute;
    // Null for the effects row: only the music row has a music choice to grey out.
    audio->_PopupPause = pause;
    return audio;
}

// A labelled on/off switch: the vibration (the popup's UIReset hides its row) and the automatic
// fast-forward of long volleys.
Switch* MakeSwitchRow(dv::Transform& panel, float y, std::string_view name = "SwitchRow",
                      std::string caption = "Vibration") {
    dv::RectTransform* row = MakeRect(panel, name, {0, y}, {760, 110});
    MakeLabel(*row, "Label", std::move(caption), 46, {-140, 0}, {420, 100}, kTextOnDark);
    dv::RectTransform* track = MakeRect(*row, "Switch", {240, 0}, {170, 84});
    auto* toggle = track->gameObject().AddComponent<Switch>();
    toggle->imageBg = AddPill(*MakeStretch(*track, "Bg"), Art("pill"), kPanel, true);
    dv::RectTransform* knob = MakeRect(*track, "Knob", {0, 0}, {72, 72});
    // The knob is handed over twice, as a rect to move and as an image to recolour, so the switch
    // can show its state by both.
    toggle->stwitchButton = knob;
    toggle->imageHandle = AddImage(*knob, Art("circle"), kRim);
    dv::RectTransform* iconRect = MakeRect(*row, "Icon", {-330, 0}, {84, 84});
    toggle->icon = AddImage(*iconRect, Art("icon_settings", "circle"));
    // Both states use the same sprite, so swapping them leaves the icon's shape as it is.
    toggle->spriteIcon = {Art("icon_settings", "circle"), Art("icon_settings", "circle")};
    return toggle;
}

}  // namespace

// Returns the continue button along with the popup, because whoever opens the popup decides
// whether that button shows. The layout component reads the choice when the root is enabled, so it
// has to be made before then.
PopupContinueLayout MakePopupContinue(dv::Transform& canvas) {
    dv::RectTransform* root = MakeRoot(canvas, "PopupContinue");
    auto* popup = root->gameObject().AddComponent<PopupContinue>();
    popup->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();
    // The handlers below keep this reference and test it before use, so a click that comes after
    // the popup is gone does nothing.
    dv::Ref<PopupContinue> self(popup);

    dv::RectTransform* panel = MakePanel(*root, {0, 90}, {900, 1000});
    popup->popupBg = &panel->gameObject();
    MakeHeader(*panel, "GAME OVER", Art("btn_pill_danger", "pill"), {620, 150});
    popup->textTurn = MakeLabel(*panel, "TextTurn", "Turn 1", 60, {0, 330}, {760, 90}, Color::White(), true);
    MakeLabel(*panel, "Caption", "SCORE", 44, {0, 230}, {760, 70}, kTextOnDark);
    popup->textScore = MakeScoreWell(*panel, {0, 110}, {720, 180});

    ButtonBase* again = MakeButton(*panel, "ButtonAgain", "Continue", {0, -110}, {640, 160},
                                   Pill("btn_pill_mint", kMint), "icon_ad", 62);
    again->onClick.AddListener([self] {
        if (self) self->Click_Again();
    });
    // The hint is a child of the button, so it disappears with it. The button reaches 80 below its
    // centre and the hint's box starts at 90, just under it.
    MakeLabel(again->transform(), "Hint", "Watch a video to clear the four oldest rows", 32, {0, -120},
              {760, 60}, kTextOnDark);

    ButtonBase* home = MakeButton(*panel, "ButtonHome", "Home", {0, -355}, {420, 130},
                                  Pill("btn_pill_grey", kRim), "icon_home", 52);
    home->onClick.AddListener([self] {
        if (self) self->Click_Home();
    });

    // This button hangs on the root and not on the panel, so it doesn't follow the panel when that
    // closes up. The layout below moves it separately.
    ButtonBase* noThanks = MakeButton(*root, "ButtonNoThanks", "No thanks", {0, -560}, {460, 120},
                                      Pill("btn_pill_teal", kMint), {}, 50);
    noThanks->onClick.AddListener([self] {
        PlayEffect(SoundList::sound_common_btn_in);
        if (self) self->Click_NoThanks();
    });
    popup->btnNoThanks = &noThanks->gameObject();

    // With no height set, the layout uses the gap between the two buttons: -110 - (-355) = 245.
    // Without the continue, the panel shrinks from 1000 to 755 and its centre rises from 90 to
    // 212.5, which keeps the top edge at 590. Home goes to -232.5 and No thanks from -560 to -315.
    auto* layout = root->gameObject().AddComponent<ContinueButtonsLayout>();
    // The panel and both buttons must be set before the layout's Awake runs. If one is missing, it
    // records no positions and Arrange then does nothing.
    layout->panel = panel;
    layout->continueButton = &again->gameObject();
    layout->homeButton = static_cast<dv::RectTransform*>(&home->transform());
    layout->belowPanel = static_cast<dv::RectTransform*>(&noThanks->transform());

    // Runs once the fields above are filled in and while the root is still active; hiding comes
    // after it.
    popup->UIReset();
    Hide(*root);
    return {popup, &again->gameObject()};
}

// This panel has no component of its own. Its buttons act on the game-over popup passed in, which
// is why the result holds plain objects for the caller to switch on and off.
AdContinueLayout MakeAdContinuePanel(dv::Transform& canvas, PopupContinue& popupContinue) {
    dv::RectTransform* root = MakeRoot(canvas, "PopupAdContinue");
    dv::Ref<PopupContinue> offer(&popupContinue);

    dv::RectTransform* panel = MakePanel(*root, {0, 40}, {880, 820});
    MakeHeader(*panel, "CONTINUE?", Art("btn_pill_mint", "pill"), {600, 150});
    dv::RectTransform* video = MakeRect(*panel, "Video", {0, 150}, {260, 260});
    AddImage(*MakeStretch(*video, "Glow", {-50, -50}), Art("particle_soft"), kMint.withAlpha(0.45f));
    AddImage(*video, Art("icon_ad", "circle"));
    dv::Text* body = MakeLabel(*panel, "Body",
                               "Watch a short video to clear the four oldest rows and keep your run going.",
                               42, {0, -60}, {720, 150}, kTextOnDark);
    body->lineSpacing = 1.1f;

    ButtonBase* watch = MakeButton(*panel, "ButtonWatch", "Watch", {0, -260}, {560, 150},
                                   Pill("btn_pill_gold", kGold), "icon_ad", 62);
    // The popup is told to wait before the game is asked to continue, so keep this order. The game
    // is looked up at the click and not captured, so the handler doesn't depend on the one that
    // existed when the panel was built.
    watch->onClick.AddListener([offer] {
        PlayEffect(SoundList::sound_common_btn_in);
        if (offer) offer->WaitForAd();
        if (CtrGame* game = CtrGame::instance()) game->Continue();
    });

    // The panel is 880 by 820, so its corner is at 440, 410 and the button's centre sits 40 inside
    // it on both axes.
    ButtonBase* back = MakeRoundButton(*panel, "ButtonClose", "icon_close", {400, 370}, 120, Color::White());
    back->onClick.AddListener([offer] {
        if (offer) offer->Click_AdBack();
    });

    Hide(*root);
    return {&root->gameObject(), &watch->gameObject()};
}

PopupPause* MakePopupPause(dv::Transform& canvas) {
    dv::RectTransform* root = MakeRoot(canvas, "PopupPause");
    auto* pause = root->gameObject().AddComponent<PopupPause>();
    pause->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();
    dv::Ref<PopupPause> self(pause);

    dv::RectTransform* panel = MakePanel(*root, {0, 20}, {900, 1360});
    MakeHeader(*panel, "PAUSED", Art("btn_pill_teal", "pill"), {560, 150});
    ButtonBase* close = MakeRoundButton(*panel, "ButtonClose", "icon_close", {410, 640}, 120, Color::White());
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });

    MakeLabel(*panel, "CaptionBest", "BEST", 42, {0, 500}, {600, 60}, kTextOnDark);
    dv::RectTransform* trophy = MakeRect(*panel, "Trophy", {-250, 420}, {90, 90});
    AddImage(*trophy, Art("icon_trophy", "circle"));
    pause->textBest = MakeLabel(*panel, "TextBest", "0", 84, {0, 420}, {420, 110}, kGold, true);

    AudioBar* effect = MakeVolumeRow(*panel, "EffectRow", SliderType::Effect, "icon_sound", 250, nullptr);
    // The popup and the effects bar share this one icon image, so a change made by either is seen
    // by both.
    pause->soundButton = effect->audioIcon;
    pause->spriteSoundButton = {Art("icon_sound", "circle"), Art("icon_sound", "circle")};
    // The music bar is given the popup so that muting can reach the music choice. The returned bar
    // isn't needed here.
    MakeVolumeRow(*panel, "MusicRow", SliderType::Music, "icon_music", 110, pause);

    dv::RectTransform* music = MakeRect(*panel, "MusicGroup", {0, -40}, {640, 120});
    // The group covers the well, the track name and both arrows, so the whole choice can be dimmed
    // at once.
    pause->musicGroup = music->gameObject().AddComponent<dv::CanvasGroup>();
    AddPill(*MakeStretch(*music, "Well"), Art("pill"), kDeep.withAlpha(0.7f));
    pause->textMusic = MakeLabel(*music, "TextMusic", "Music 1", 50, {0, 0}, {380, 100}, kTextOnDark);
    // One builder for both arrows, told apart by a pointer to the method to call. It borrows this
    // function's locals by reference and is used only before the function returns. The click
    // listener lives longer, so it copies the popup reference and the method pointer.
    auto arrow = [&](std::string_view name, float x, float degrees, void (PopupPause::*click)()) {
        dv::RectTransform* rect = MakeRect(*music, name, {x, 0}, {110, 110});
        dv::Image* image = AddImage(*rect, Art("rocket_arrow", "circle"), kTextOnDark, true);
        // Both arrows use one sprite, turned a quarter either way: 90 degrees for the left and -90
        // for the right.
        rect->setLocalEulerZ(degrees);
        auto* button = rect->gameObject().AddComponent<ButtonBase>();
        button->onClick.AddListener([self, click] {
            PlayEffect(SoundList::sound_common_btn_in);
            if (self) (self.get()->*click)();
        });
        return image;
    };
    pause->imageArrowL = arrow("ArrowL", -255, 90, &PopupPause::Click_Music_Left_Arrow);
    pause->imageArrowR = arrow("ArrowR", 255, -90, &PopupPause::Click_Music_Right_Arrow);

    // Settings above, the ways out below.
    AddImage(*MakeRect(*panel, "Divider", {0, -175}, {720, 4}), nullptr, kRim.withAlpha(0.8f));
    // Both switch rows stand at the same height and would overlap if shown together. Hiding the
    // vibration row leaves the place to the automatic speed row.
    pause->buttonSwitch = MakeSwitchRow(*panel, -175);
    // This switch is tied to its setting by address. The flag stands for "off", so true means that
    // the automatic speed is disabled.
    MakeSwitchRow(*panel, -175, "AutoSpeedRow", "Auto speed")->offFlag = &GameData::AutoSpeedOff;

    ButtonBase* home = MakeButton(*panel, "ButtonHome", "Home", {-205, -320}, {380, 140},
                                  Pill("btn_pill_grey", kRim), "icon_home", 52);
    home->onClick.AddListener([self] {
        if (self) self->Click_Home();
    });
    ButtonBase* again = MakeButton(*panel, "ButtonAgain", "Restart", {205, -320}, {380, 140},
                                   Pill("btn_pill_gold", kGold), "icon_retry", 52);
    again->onClick.AddListener([self] {
        if (self) self->Click_Again();
    });
    // Resume and the close button in the corner do the same thing; both go through Close.
    ButtonBase* resume = MakeButton(*panel, "ButtonResume", "Resume", {0, -520}, {600, 160},
                                    Pill("btn_pill_mint", kMint), {}, 64);
    resume->onClick.AddListener([self] {
        if (self) self->Close();
    });

    // Must come after the vibration switch is assigned, because this is the call that hides its
    // row.
    pause->UIReset();
    Hide(*root);
    return pause;
}

PopUpClear* MakePopUpClear(dv::Transform& canvas, bool isTuto) {
    dv::RectTransform* root = MakeRoot(canvas, "PopUpClear");
    auto* clear = root->gameObject().AddComponent<PopUpClear>();
    clear->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();
    // Set before UIReset runs below, so the reset already sees which kind of stage this is.
    clear->IsTuto = isTuto;
    dv::Ref<PopUpClear> self(clear);

    dv::RectTransform* panel = MakePanel(*root, {0, 60}, {900, 940});
    // The panel is 940 high, so its top edge is at 470 and the row of stars is centred 130 above
    // it, higher than the header that lies across the edge.
    dv::RectTransform* stars = MakeRect(*panel, "Stars", {0, 600}, {520, 170});
    // The middle star stands 40 higher than its neighbours and is 170 wide against their 130,
    // which makes a shallow arch. Both arrays are read by the same index and must stay the same
    // length as the loop.
    const Vec2 starPlaces[] = {{-170, -20}, {0, 20}, {170, -20}};
    const float starSizes[] = {130, 170, 130};
    for (int i = 0; i < 3; ++i) {
        dv::RectTransform* star = MakeRect(*stars, "Star", starPlaces[i], {starSizes[i], starSizes[i]});
        AddImage(*MakeStretch(*star, "Glow", {-30, -30}), Art("particle_soft"), kGold.withAlpha(0.5f));
        AddImage(*star, Art("star", "circle"), Art("star") ? Color::White() : kGold);
    }
    MakeHeader(*panel, "STAGE CLEAR!", Art("btn_pill_gold", "pill"), {660, 150});
    clear->textTurn = MakeLabel(*panel, "TextTurn", "Turn 1", 60, {0, 300}, {760, 90}, Color::White(), true);
    MakeLabel(*panel, "Caption", "SCORE", 44, {0, 200}, {760, 70}, kTextOnDark);
    clear->textScore = MakeScoreWell(*panel, {0, 80}, {720, 180});
    MakeLabel(*panel, "Cheer", "The monster is beaten!", 40, {0, -80}, {760, 70}, kMint);

    ButtonBase* next =
        MakeButton(*panel, "ButtonNext", "Next", {0, -300}, {560, 160}, Pill("btn_pill_mint", kMint), {}, 66);
    next->onClick.AddListener([self] {
        PlayEffect(SoundList::sound_common_btn_in);
        if (self) self->Click_Continue();
    });
    dv::RectTransform* ad = MakeRect(next->transform(), "IconAds", {-220, 0}, {90, 90});
    AddImage(*ad, Art("icon_ad", "circle"));
    // The ad mark is a child of the Next button but is handed over as its own object, so it can be
    // hidden while the button stays.
    clear->iconAds = &ad->gameObject();
    // This popup has one way on, so the Next button also fills the field btnNoThanks. Whatever the
    // popup does to that field happens to Next.
    clear->btnNoThanks = &next->gameObject();

    clear->UIReset();
    Hide(*root);
    return clear;
}
