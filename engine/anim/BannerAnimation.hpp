#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/BannerSkin.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The bonus banners' animation: a few slots (images, sprites, labels) that wear a named skin, and named
// animations that move, scale and fade the whole banner. Works under a canvas (Image, Text) and in the
// world (SpriteRenderer, TextMesh). The one built-in animation, "animation", swoops the banner in from
// the left, holds it, and fades it out over 1.4 s.
//
//   banner->SetSkin("x2");
//   banner->SetSlotsToSetupPose();
//   banner->PlayAnimation("animation", false);
//
// Like the skeletal runtimes it stands in for, an animation played once keeps its last pose when it
// ends (the faded-out banner stays invisible) until the slots are set to the setup pose again.
class BannerAnimation : public Component {
  public:
    static constexpr const char* kDefaultAnimation = "animation";

    // Plays on while Time::timeScale() is 0.
    bool useUnscaledTime = false;
    float timeScale = 1;
    // Motion unit; 0: one world unit, or 100 canvas units under a canvas.
    float motionUnit = 0;
    // Called with the animation's name when it ends, and at the end of every loop of a looping one.
    std::function<void(std::string_view animation)> onComplete;

    // --- skins and slots, registered by the game before use ---
    // Adds a skin, replacing one of the same name.
    void AddSkin(BannerSkin skin);
    // A part of the banner: an Image, SpriteRenderer, Text or TextMesh (other components are refused).
    // Its colour, sprite and text right now are its setup values. With no slot added, the graphic on
    // the banner's own object is its body.
    void AddSlot(Component& part, BannerSlotRole role);
    // Wears the skin at once. Unknown names are logged and change nothing (answers false).
    bool SetSkin(std::string_view name);
    const std::string& skin() const { return skin_; }
    // Slots back to their setup colours, sprites and texts with the skin on, and the banner back to its
    // rest place, scale and full opacity. A finished animation is let go.
    void SetSlotsToSetupPose();

    // --- animations ---
    // Adds a named animation, replacing one of the same name.
    void AddAnimation(AnimationClip clip);
    bool HasAnimation(std::string_view name) const;
    // Starts the animation from its first frame. Unknown names are logged and ignored.
    void PlayAnimation(std::string_view name, bool loop);
    // Stops where it stands, without onComplete.
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::string& currentAnimation() const { return animation_; }
    float animationTime() const { return time_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    enum class Kind { Image, SpriteRenderer, Text, TextMesh };
    struct Slot {
        Ref<Component> part;
        Kind kind;
        BannerSlotRole role;
        Color setupColor;
        const Sprite* setupSprite = nullptr;
        std::string setupText;
    };

    void ensureSetup();
    void ensureBound();
    void applySkin();
    const BannerSkin* findSkin(std::string_view name) const;
    const AnimationClip* findAnimation(std::string_view name) const;

    std::vector<BannerSkin> skins_;
    std::vector<Slot> slots_;
    std::vector<AnimationClip> animations_;
    std::string skin_;
    PoseDriver pose_;
    AnimationClip clip_;
    std::string animation_;
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool holding_ = false;  // a played-once animation ended; its last pose stays
};

}  // namespace dv
