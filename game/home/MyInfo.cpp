/*
 * Fills the player card from GameData and fades it in. Awake leaves the card transparent and
 * inactive; SetMyInfo can then be called again at each change, since it ends the running tweens
 * before it starts new ones from the current alpha and slider value.
 */
#include "game/home/MyInfo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"

#include <string>

namespace {
constexpr float kFadeTime = 0.25f;
}

void MyInfo::Awake() {
    if (canvasGroup) canvasGroup->setAlpha(0);
    gameObject().SetActive(false);
}

const dv::Sprite* MyInfo::IconSprite(int id) const {
    // front() needs a non-empty list, so the empty one is answered first, with null.
    if (iconSprites.empty()) return nullptr;
    if (id < 0 || id >= static_cast<int>(iconSprites.size())) return iconSprites.front();
    return iconSprites[static_cast<std::size_t>(id)];
}

void MyInfo::SetMyInfo() {
    if (imageIcon) imageIcon->sprite = IconSprite(GameData::Select_Icon);
    gameObject().SetActive(true);
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        dv::DOFade(*canvasGroup, 1.0f, kFadeTime).SetEase(dv::Ease::OutSine);
    }
    if (textName) textName->setText(GameData::NickName);
    if (textLv) textLv->setText(std::to_string(GameData::PlayerLevel));
    if (slider) {
        const float maxExp = GameData::PlayerMaxExp();
        // 30 of 120 gives 0.25; a maximum of zero or less shows an empty bar instead of dividing
        // by it.
        const float progress = maxExp > 0 ? GameData::PlayerExp / maxExp : 0.0f;
        dv::DOKill(*slider);
        dv::DOValue(*slider, progress, kFadeTime).SetEase(dv::Ease::InOutCubic);
    }
}
