#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dv {

// How a floating number flies.
struct FloatingNumberStyle {
    float rise = 1;          // world units up over the whole life
    float lifetime = 0.8f;   // seconds of scaled time
    float drift = 0.25f;     // the sideways drift is picked in [-drift, drift] world units
    float popScale = 1.35f;  // starts this much bigger and settles in popSeconds
    float popSeconds = 0.12f;
    float fadeFrom = 0.4f;  // fraction of the life after which it fades out
};

// A damage number rising from where it was spawned while it fades out. At the end it destroys its
// object, or, when launched with a finish callback (a pool's give-back), hands the object to it instead
// with its label's colours back as they were.
class FloatingNumber : public Component {
  public:
    FloatingNumberStyle style;

    // Starts (or restarts) the flight at a world position. The label is the first TextMesh on or under
    // the object, else the first UI Text; an object with neither gets a TextMesh. `colour` replaces the
    // label's colour (the outline stays); `scale` multiplies the template's own scale.
    void Launch(Vec3 worldPosition, std::string text, std::optional<Color> colour = std::nullopt,
                float scale = 1, std::function<void(GameObject&)> onFinished = nullptr);
    bool isFlying() const { return flying_; }
    // 0..1 through the flight.
    float progress() const;

    void Update() override;
    void OnDisable() override;

  private:
    struct Faded {
        Ref<Component> target;
        int kind;  // see FloatingNumber.cpp
        Color base;
    };
    void setLabel(const std::string& text, std::optional<Color> colour);
    void captureColours();
    void applyAlpha(float alpha);
    void finish();

    bool flying_ = false;
    float age_ = 0;
    Vec3 start_{};
    float driftX_ = 0;
    float scale_ = 1;
    std::optional<Vec3> templateScale_;
    std::vector<Faded> faded_;
    std::function<void(GameObject&)> onFinished_;
};

}  // namespace dv
