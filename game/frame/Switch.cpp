/*
 * Draws a two-state switch from a stored flag and flips that flag on a click. Start and each click
 * end in SetSwitch, which reads the flag back from the store, so the picture follows what was
 * saved.
 */
#include "game/frame/Switch.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Image.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/GameData.hpp"

void Switch::Start() {
    SetSwitch();
}

namespace {

const FlagPref& FlagOf(const Switch& toggle) {
    return toggle.offFlag ? *toggle.offFlag : GameData::HapticOff;
}

}  // namespace

void Switch::OnPointerClick(const dv::PointerEventData&) {
    const FlagPref& flag = FlagOf(*this);
    // Stored before the redraw, because SetSwitch takes its state from the flag alone.
    flag.set(!flag.get());
    SetSwitch();
}

void Switch::SetSwitch() {
    // Ends the previous slide, so after two quick clicks only the newer one moves the knob.
    if (stwitchButton) dv::Tweens::Kill(stwitchButton.get());
    const bool off = FlagOf(*this).get();
    if (icon) icon->sprite = spriteIcon[off ? 0 : 1];
    if (imageHandle) {
        dv::Tweens::Kill(imageHandle.get());
        dv::DOColor(*imageHandle, off ? palette::kPanelRim : palette::kMint, 0.15f)
            .SetEase(dv::Ease::OutCubic)
            .SetUpdate(true);
    }
    if (imageBg) {
        dv::Tweens::Kill(imageBg.get());
        dv::DOColor(*imageBg, off ? palette::kPanel : palette::kTeal, 0.15f)
            .SetEase(dv::Ease::OutCubic)
            .SetUpdate(true);
    }
    if (stwitchButton) {
        dv::DOLocalMoveX(*stwitchButton, off ? -kKnobTravel : kKnobTravel, 0.2f).SetUpdate(true);
    }
}
