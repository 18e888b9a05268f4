/*
 * Runs the pause popup: opening it stops the game clock, closing it sets the clock going again,
 * and its buttons leave for another scene or step the music choice. Open and Close pair up through
 * isOn, so a repeated call to either does nothing. Both fades run on unscaled time, since scaled
 * time stands still during a pause. The music choice lives in GameData::BgmCount, and the arrows
 * write it there before the label is redrawn from it.
 */
#include "game/play/ui/PopupPause.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/Switch.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/FastForward.hpp"

#include <string>

namespace {

void LoadScene(const std::string& name) {
    if (PlayManager* manager = PlayManager::Instance()) manager->LoadScene(name, false);
}

}  // namespace

void PopupPause::UIReset() {
    if (canvasGroup) canvasGroup->setAlpha(0);
    if (buttonSwitch) {
        if (dv::Transform* holder = buttonSwitch->transform().parent()) holder->gameObject().SetActive(false);
    }
}

void PopupPause::Open() {
    if (isOn) return;
    isOn = true;
    dv::Time::setTimeScale(0);
    if (textBest) textBest->setText(Utility::ChangeThousandsSeparator(GameData::BestScore));
    gameObject().SetActive(true);
    if (canvasGroup) {
        // Stops a closing fade that is still running; its completion would hide the popup just
        // reopened.
        dv::DOKill(*canvasGroup);
        // Unscaled: the clock has just been stopped.
        dv::DOFade(*canvasGroup, 1.0f, kFadeSeconds).SetEase(dv::Ease::OutCubic).SetUpdate(true);
    }
    ShowMusic();
}

void PopupPause::Close() {
    if (!isOn) return;
    isOn = false;
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    // A fast-forwarded volley goes on at its speed.
    dv::Time::setTimeScale(FastForward::ResumeScale());
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    dv::DOKill(*canvasGroup);
    // The completion runs later, so it holds a Ref and checks it in case the popup is gone by
    // then.
    dv::Ref<PopupPause> self(this);
    dv::DOFade(*canvasGroup, 1.0f, kFadeSeconds)
        .SetEase(dv::Ease::OutCubic)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) self->gameObject().SetActive(false);
        });
}

void PopupPause::Click_Home() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    LoadScene(Data::scene_home);
}

void PopupPause::Click_Again() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    // The standard field, whichever variant is running.
    LoadScene(Data::scene_play);
    UiKit::PlayEffect(SoundList::sound_play_sfx_in);
}

void PopupPause::Click_Music_Left_Arrow() {
    int choice = GameData::BgmCount - 1;
    if (choice <= 0) choice = kMusicWrapLeft;
    GameData::BgmCount = choice;
    ShowMusic();
}

// Steps the zero-based choice up: from 7 to 8, then 8 + 1 reaches kMusicWrapRight and gives 0,
// shown as "Music 1".
void PopupPause::Click_Music_Right_Arrow() {
    int choice = GameData::BgmCount + 1;
    if (choice >= kMusicWrapRight) choice = 0;
    GameData::BgmCount = choice;
    ShowMusic();
}

// Only changes the look and whether musicGroup takes pointer hits; the stored choice stays as it
// is.
void PopupPause::SetMusicOnOff(bool value) {
    const dv::Color color = Utility::HexToColor(value ? kMusicOnHex : kMusicOffHex);
    if (textMusic) textMusic->setColor(color);
    if (imageArrowR) imageArrowR->setColor(color);
    if (imageArrowL) imageArrowL->setColor(color);
    if (musicGroup) musicGroup->blocksRaycasts = value;
}

void PopupPause::SetSoundButton(bool value) {
    const std::size_t index = value ? 0 : 1;
    // With fewer than two sprites set, a missing index leaves the current picture in place.
    if (soundButton && index < spriteSoundButton.size()) soundButton->sprite = spriteSoundButton[index];
}

void PopupPause::ShowMusic() {
    if (textMusic) textMusic->setText("Music " + std::to_string(GameData::BgmCount + 1));
}
