#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"

namespace dv {
class BannerAnimation;
class CanvasGroup;
class ParticleSystem;
class Text;
}  // namespace dv

// The HUD's all-clear and lucky-bonus banners.
class ComboEffectText : public dv::Component {
  public:
    static constexpr const char* kSkinNone = "None";
    static constexpr const char* kSkinDouble = "x2";
    static constexpr const char* kAnimation = "animation";
    static constexpr int kAllClearBonus = 100;
    // When the previous turn also ended in an all-clear.
    static constexpr int kAllClearStreakBonus = 200;
    static constexpr int kLuckyBonus = 200;

    // The all-clear banner's animation: skins "None" and "x2", animation "animation".
    dv::Ref<dv::BannerAnimation> animAllClear;
    // The bonus text; its parent is the part that pops in and out.
    dv::Ref<dv::Text> textAllClear;
    // An all-clear happened; the turn loop reads and clears it when the turn ends.
    bool isAllClear = false;
    // All-clears in a row.
    int allClearCount = 0;
    // A world effect: it bursts behind the banner.
    dv::Ref<dv::ParticleSystem> fxShot;
    // The lucky banner's animation "animation".
    dv::Ref<dv::BannerAnimation> animLucky;
    dv::Ref<dv::CanvasGroup> imageLucky;
    // The lucky banner is on screen; the all-clear banner waits for it.
    bool isLucky = false;

    void UIReset();
    void AllClear();
    void Lucky();
    dv::Sequence AllClearCo();
    dv::Sequence LuckyCo();
};
