#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"

#include <vector>

namespace dv {
class CanvasGroup;
class Image;
class Text;
}  // namespace dv

class Switch;

// The pause popup: stops the game clock and offers home, restart and the music choice. Closed (clock
// running) <-> open (clock stopped); isOn guards both ways.
class PopupPause : public dv::Component {
  public:
    dv::Ref<dv::CanvasGroup> canvasGroup;
    dv::Ref<dv::Text> textBest;
    // Its parent object is hidden when the HUD starts.
    dv::Ref<Switch> buttonSwitch;
    bool isOn = false;
    dv::Ref<dv::Image> soundButton;
    // Index 0 on, 1 off.
    std::vector<const dv::Sprite*> spriteSoundButton;
    // "Music {0}".
    dv::Ref<dv::Text> textMusic;
    dv::Ref<dv::Image> imageArrowR;
    dv::Ref<dv::Image> imageArrowL;
    dv::Ref<dv::CanvasGroup> musicGroup;

    static constexpr float kFadeSeconds = 0.15f;
    // The music choice's label and arrows, while the music plays and while it is muted.
    static constexpr const char* kMusicOnHex = "dbd5e4";
    static constexpr const char* kMusicOffHex = "3b3253";
    // The stored choice runs 0..8 to the right and wraps at 9; to the left it wraps from 0 to 9.
    static constexpr int kMusicWrapRight = 9;
    static constexpr int kMusicWrapLeft = 9;

    void UIReset();
    void Open();
    void Close();
    void Click_Home();
    void Click_Again();
    void Click_Music_Left_Arrow();
    void Click_Music_Right_Arrow();
    void SetMusicOnOff(bool value);
    void SetSoundButton(bool value);

  private:
    void ShowMusic();
};
