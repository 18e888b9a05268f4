/*
 * Runs the icon carousel by sliding one row of evenly spaced icons under a fixed centre. Two
 * positions matter: selectNum is the icon now in the centre, while GameData::Select_Icon is the
 * player's stored choice. Swiping changes only the first, and the icon's Select writes the second.
 * SetData must run before the rest, because it gives each icon its id and its link back to this
 * carousel. OnScroll and OffScroll then enter and leave icon-change mode, outside which pointer
 * input is ignored.
 */
#include "game/home/PanelMyPageScroll.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelMyPage.hpp"
#include "game/home/PanelMyPageScrollContent.hpp"

namespace {

// Scale of centerTransform in icon-change mode and outside it.
constexpr float kCentreOnScale = 1.0f;
constexpr float kCentreOffScale = 0.85f;
constexpr float kCentreTime = 0.15f;
constexpr float kIconTime = 0.25f;

void SetShown(const dv::Ref<dv::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLocalX(dv::Transform& transform, float x) {
    dv::Vec3 p = transform.localPosition();
    p.x = x;
    transform.setLocalPosition(p);
}

}  // namespace

// Gives null for an index outside the list as well as for an empty slot, so callers test the
// result instead of checking the range.
PanelMyPageScrollContent* PanelMyPageScroll::content(int index) const {
    if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
    return contents[static_cast<std::size_t>(index)].get();
}

void PanelMyPageScroll::SetData() {
    UnlockIconByNum(0);
    selectNum = GameData::Select_Icon;
    // A stored icon the list no longer has falls back to the first, which everyone owns.
    if (!content(selectNum)) selectNum = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        PanelMyPageScrollContent* icon = contents[i].get();
        if (!icon) continue;
        // The id equals the list index, which is what lets SetButtons compare selectNum with the
        // stored icon and look up its unlock by the same number.
        icon->InIt(this, static_cast<int>(i));
        // With a width of 200, icon 3 sits at x 600; SetMoveX later shifts the whole row to -600,
        // which brings that icon to 0.
        SetLocalX(icon->transform(), contentSizeWidth * static_cast<float>(i));
        icon->Deactive(0);
    }
    SetMoveX();
    if (PanelMyPageScrollContent* selected = content(selectNum)) {
        selected->Active(0);
        SetButtons();
        // Select also writes the stored icon, so a fallback to the first icon made above is saved
        // here.
        selected->Select();
    }
}

void PanelMyPageScroll::OnScroll() {
    isOn = true;
    if (centerTransform) {
        dv::DOKill(*centerTransform);
        dv::DOScale(*centerTransform, kCentreOnScale, kCentreTime).SetEase(dv::Ease::OutSine);
    }
    // OffScroll switched off every icon but the chosen one, so they must be switched on again
    // before the player can browse.
    for (const auto& icon : contents) {
        if (icon) icon->gameObject().SetActive(true);
    }
    if (selectIcon) selectIcon->OnSelectFrame();
    SetButtons();
}

void PanelMyPageScroll::OffScroll() {
    isOn = false;
    // An icon that was browsed to but not selected is dropped here: the centre returns to the
    // stored choice.
    selectNum = GameData::Select_Icon;
    if (!content(selectNum)) selectNum = 0;
    if (centerTransform) {
        dv::DOKill(*centerTransform);
        dv::DOScale(*centerTransform, kCentreOffScale, kCentreTime).SetEase(dv::Ease::OutSine);
    }
    for (std::size_t i = 0; i < contents.size(); ++i) {
        PanelMyPageScrollContent* icon = contents[i].get();
        if (!icon) continue;
        if (static_cast<int>(i) != selectNum) icon->gameObject().SetActive(false);
        icon->Deactive(kIconTime);
    }
    if (selectIcon) selectIcon->OffSelectFrame();
    if (CtrHome* home = CtrHome::Current(); home && home->panelMyPage) home->panelMyPage->SetInfoGroup(true);
    // Must follow the loop, which shrinks every icon including the chosen one; Active replaces
    // that tween and scales it back up.
    if (PanelMyPageScrollContent* selected = content(selectNum)) selected->Active(kIconTime);
    SetMoveX();
}

void PanelMyPageScroll::UnlockIconByNum(int id) {
    GameData::setIconUnlocked(id, true);
}

void PanelMyPageScroll::SetMoveX() {
    if (!contentTransform) return;
    dv::DOKill(*contentTransform);
    SetLocalX(*contentTransform, -contentSizeWidth * static_cast<float>(selectNum));
}

void PanelMyPageScroll::SetButtons() {
    // The buttons describe the centre icon, not the stored one. An unlocked icon shows either the
    // selected mark or the select button; a locked one is offered by its price's currency.
    const PanelMyPageScrollContent* icon = content(selectNum);
    if (!icon) return;
    if (GameData::isIconUnlocked(selectNum)) {
        SetShown(btnBuyCoin, false);
        SetShown(btnBuyGem, false);
        const bool selected = selectNum == GameData::Select_Icon;
        SetShown(btnSelected, selected);
        SetShown(btnSelect, !selected);
        return;
    }
    SetShown(btnSelected, false);
    SetShown(btnSelect, false);
    switch (icon->costType) {
        case CostType::Ads:
            SetShown(btnBuyCoin, false);
            SetShown(btnBuyGem, false);
            SetShown(btnBuyAds, true);
            if (textAds) textAds->setText("");
            break;
        case CostType::Gem:
            SetShown(btnBuyCoin, false);
            SetShown(btnBuyGem, true);
            SetShown(btnBuyAds, false);
            if (textCostGem) textCostGem->setText(Utility::ChangeThousandsSeparator(icon->cost));
            break;
        case CostType::Coin:
            SetShown(btnBuyCoin, true);
            SetShown(btnBuyGem, false);
            SetShown(btnBuyAds, false);
            if (textCostCoin) textCostCoin->setText(Utility::ChangeThousandsSeparator(icon->cost));
            break;
        case CostType::Default:
            break;
    }
}

void PanelMyPageScroll::Click_Select() {
    dv::Log::Info("Click_Select");
    UiKit::PlayEffect(SoundList::sound_skin_btn_equip);
    // Select does not test for an unlock; it relies on SetButtons hiding btnSelect while a locked
    // icon is in the centre.
    if (PanelMyPageScrollContent* icon = content(selectNum)) icon->Select();
}

void PanelMyPageScroll::Click_Buy() {
    dv::Log::Info("Click_Buy");
    if (PanelMyPageScrollContent* icon = content(selectNum)) icon->BuyItem();
}

void PanelMyPageScroll::OnPointerDown(const dv::PointerEventData& data) {
    if (!isOn || isAnim) return;
    isInteractable = false;
    firstPos = data.position;
}

void PanelMyPageScroll::OnDrag(const dv::PointerEventData& data) {
    // isDragging stays set until the slide completes, so one long drag cannot start a second slide
    // on top of the first.
    if (!isOn || isDragging) return;
    isInteractable = true;
    const float x = data.position.x;
    // Dragging left brings the next icon. From a press at x 300, 250 does nothing and 249 swipes.
    // The size is cast before 1 is subtracted, so an empty list gives -1 and no swipe.
    if (x < firstPos.x - kSwipePixels && selectNum < static_cast<int>(contents.size()) - 1) {
        Swipe(1);
    } else if (x > firstPos.x + kSwipePixels && selectNum >= 1) {
        Swipe(-1);
    }
}

void PanelMyPageScroll::OnPointerUp(const dv::PointerEventData&) {
    if (!isOn) return;
    // Only the press ends here; a slide still running clears isDragging by itself when it
    // completes.
    isAnim = false;
}

// The caller has already checked that a neighbour exists in this direction, so selectNum stays
// within the list.
void PanelMyPageScroll::Swipe(int direction) {
    isAnim = true;
    isDragging = true;
    UiKit::PlayEffect(SoundList::sound_common_sfx_swipe);
    if (contentTransform) {
        dv::Ref<PanelMyPageScroll> self(this);
        // The move is relative, so it has to start from a resting position. At width 200, going
        // from icon 3 to 4 moves the row from -600 to -800, the same place SetMoveX would give.
        dv::DOLocalMoveX(*contentTransform, -contentSizeWidth * static_cast<float>(direction), kSwipeTime)
            .SetRelative()
            .SetEase(dv::Ease::OutFlash)
            .OnComplete([self] {
                if (!self) return;
                self->isDragging = false;
                self->isInteractable = false;
            });
    } else {
        // With no row to slide there is no completion callback, so the flag is cleared here or
        // later drags would be ignored.
        isDragging = false;
    }
    // The leaving icon has to be shrunk before selectNum changes, since both are found through it.
    // Buttons and sizes follow at once, without waiting for the slide.
    if (PanelMyPageScrollContent* leaving = content(selectNum)) leaving->Deactive(kIconTime);
    selectNum += direction;
    if (PanelMyPageScrollContent* arriving = content(selectNum)) arriving->Active(kIconTime);
    SetButtons();
}
