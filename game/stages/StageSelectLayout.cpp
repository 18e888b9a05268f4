/*
 * Builds the stage list's object tree in code: a card holding a grid of six stage buttons, a pager
 * and a close button. PlaceStageSelect makes the panel first, then the parts, and wires them into
 * the panel's fields as it goes. The small helpers above it keep positions relative to the
 * parent's centre. Numbers and faces set here are starting values, which the panel's SetupPage
 * replaces.
 */
#include "game/stages/StageSelectLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameArt.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/stages/PanelStageSelect.hpp"
#include "game/stages/StageSelectButton.hpp"

#include <string>

namespace {

constexpr dv::Vec2 kCentre{0.5f, 0.5f};
constexpr dv::Vec2 kCardSize{960, 1240};
constexpr dv::Vec2 kButtonSize{260, 260};
// Centre to centre: 260-unit buttons leave gaps of 30 between columns and 70 between rows. The
// play mark hangs 36 below its button and needs the wider row gap.
constexpr float kColumnStep = 290;
constexpr float kRowStep = 330;
constexpr float kGridTop = 200;
constexpr dv::Vec2 kArrowSize{150, 150};
constexpr float kPagerY = -470;
constexpr dv::Color kWhite = dv::Color::Hex(0xffffff);
constexpr dv::Color kLockTint = dv::Color::Hex(0x8a82a0);

dv::RectTransform* Rect(dv::Transform& parent, const char* name, dv::Vec2 position, dv::Vec2 size) {
    return UiKit::AddRect(parent, name, kCentre, kCentre, position, size);
}

dv::GameObject* Icon(dv::Transform& parent, const char* name, const char* sprite, dv::Vec2 position,
                     dv::Vec2 size, dv::Color tint = kWhite) {
    dv::RectTransform* rect = Rect(parent, name, position, size);
    dv::Image* image = UiKit::AddImage(*rect, dv::SpriteAtlas::Get(sprite), tint);
    // The size is a box the sprite is fitted into, so pictures of other proportions are not
    // stretched.
    image->preserveAspect = true;
    return &rect->gameObject();
}

// A round icon button that runs `onClick`.
ButtonBase* RoundButton(dv::Transform& parent, const char* name, const char* icon, dv::Vec2 position,
                        std::string label, std::function<void()> onClick) {
    dv::RectTransform* rect = Rect(parent, name, position, kArrowSize);
    UiKit::AddImage(*rect, dv::SpriteAtlas::Get("btn_round"), kWhite, true);
    // A null icon selects the text label; with an icon the label is ignored.
    if (icon) {
        Icon(*rect, "Icon", icon, {0, 0}, {80, 80});
    } else {
        dv::Text* text = UiKit::AddText(*UiKit::AddStretch(*rect, "Label"), std::move(label), 80, kWhite);
        UiKit::Outline(*text);
    }
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

void PlaceStageButton(dv::Transform& content, int index) {
    // The name carries the slot, not the stage: on later pages "Stage 1" shows stage 7, 13 and so
    // on.
    dv::RectTransform* rect = UiKit::AddRect(content, "Stage " + std::to_string(index + 1));
    const int column = index % 3;
    const int row = index / 3;
    // Slot 4 is column 1, row 1, which puts it at x = 0 and y = 200 - 330 = -130. Rows go down as
    // y falls.
    rect->Set(kCentre, kCentre, kCentre, {(column - 1) * kColumnStep, kGridTop - row * kRowStep},
              kButtonSize);
    auto* button = rect->gameObject().AddComponent<StageSelectButton>();
    dv::Image* face = UiKit::AddImage(*rect, dv::SpriteAtlas::Get("block_0"), kWhite, true);
    face->preserveAspect = true;
    button->MainImage = face;
    button->LockSprite = dv::SpriteAtlas::Get("block_shadow");
    for (int look = 0; look < GameArt::kBlockLookCount; ++look) {
        // The order matters, since SetStageButton picks a face by its index in this list.
        button->backgroundSprites.push_back(dv::SpriteAtlas::Get("block_" + std::to_string(look)));
    }

    button->OpenImage = Icon(*rect, "OpenImage", "btn_round", {0, -118}, {96, 96});
    // The play icon is a child of OpenImage, so it appears and disappears with it.
    Icon(button->OpenImage->transform(), "Play", "icon_play", {0, 0}, {56, 56});
    dv::RectTransform* number = Rect(*rect, "TextObject", {0, 12}, {220, 140});
    dv::Text* label = UiKit::AddText(*number, "1", 104, kWhite);
    UiKit::Outline(*label, 6);
    button->TextObject = &number->gameObject();
    button->StageNumberText = label;
    button->ClearImage = Icon(*rect, "ClearImage", "icon_check", {92, 96}, {92, 92});
    button->LockImage = Icon(*rect, "LockImage", "icon_lock", {0, 0}, {130, 130}, kLockTint);
    // The boss icon and the star share the upper left corner; SetStageButton shows one of them at
    // most.
    button->BossIcon = Icon(*rect, "BossIcon", "boss_0", {-88, 96}, {120, 120});
    button->DefaultImage = Icon(*rect, "DefaultImage", "star", {-92, 96}, {76, 76});
}

}  // namespace

PanelStageSelect* PlaceStageSelect(dv::RectTransform& parent, const StageDifficultDataobject* data) {
    dv::RectTransform* root = UiKit::AddStretch(parent, "PanelStageSelect");
    auto* panel = root->gameObject().AddComponent<PanelStageSelect>();
    // A null table is kept as it is; the panel looks up the shared one when a stage is selected.
    panel->data = data;
    panel->canvasGroup = root->gameObject().AddComponent<dv::CanvasGroup>();

    dv::RectTransform* card = Rect(*root, "Card", {0, -40}, kCardSize);
    UiKit::AddImage(*card, dv::SpriteAtlas::Get("panel_dark"), kWhite, true);
    dv::Text* heading = UiKit::AddText(*Rect(*card, "Heading", {0, 520}, {700, 120}), "STAGES", 88, kWhite);
    UiKit::Outline(*heading);

    dv::RectTransform* content = Rect(*card, "ContentParent", {0, 0}, {kCardSize.x, 800});
    panel->ContentParent = content;
    // SetupPage finds the buttons by child index, so they must be added in slot order, with no
    // other child of the content before them.
    for (int k = 0; k < PanelStageSelect::kStagesPerPage; ++k) PlaceStageButton(*content, k);

    // The button callbacks hold this reference and test it, so a click after the panel is
    // destroyed does nothing.
    dv::Ref<PanelStageSelect> self(panel);
    RoundButton(*card, "ButtonPreviousPage", nullptr, {-300, kPagerY}, "<", [self] {
        if (self) self->GoToPreviousPage();
    });
    RoundButton(*card, "ButtonNextPage", nullptr, {300, kPagerY}, ">", [self] {
        if (self) self->GoToNextPage();
    });
    // The caption sits at y = -420 and the number at -490, between the two arrows.
    UiKit::AddText(*Rect(*card, "PageCaption", {0, kPagerY + 50}, {360, 60}), "PAGE", 40, UiKit::kTextOnDark);
    panel->pageCountText =
        UiKit::AddText(*Rect(*card, "PageCountText", {0, kPagerY - 20}, {360, 100}), "0", 72, UiKit::kGold);
    // Works out to (390, 530), which keeps the 150-unit button 15 inside the card's top and right
    // edges.
    RoundButton(*card, "ButtonClose", "icon_close", {kCardSize.x / 2 - 90, kCardSize.y / 2 - 90}, "", [self] {
        if (self) self->Close();
    });

    panel->UIReset();
    // Hidden only once everything is built and linked, so the caller gets a complete panel to fill
    // and open.
    root->gameObject().SetActive(false);
    return panel;
}
