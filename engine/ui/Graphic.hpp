#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

#include <array>

namespace dv {

class RectTransform;

// What the canvas pass knows when it reaches a graphic.
struct UiDrawContext {
    float alpha = 1;        // the canvas groups above, multiplied
    float canvasScale = 1;  // screen pixels per canvas unit of the root canvas
};

// Base of everything a canvas draws. Drawn in hierarchy order (later siblings and children on top);
// the topmost raycast target under the pointer is what the event system hands touches to.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Catches touches (an invisible full-screen Image is a touch blocker).
    bool raycastTarget = true;

    // Null when the object was made with a plain Transform (then nothing is drawn).
    RectTransform* rectTransform() const;

    // Multiplies the colour without changing it; buttons tint their target graphic with it.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }

    // Called by the canvas pass, in drawing order.
    virtual void Draw(const UiDrawContext& context) = 0;
    // Is the screen point (bottom-left origin) on this graphic? The rect, rotation and scale included.
    virtual bool Raycast(Vec2 screen) const;

    // Local (y up) to SDL pixels (top-left origin, y down) for this element.
    Affine2 localToPixels() const;
    // Pixels of output per canvas unit along this element's x axis (canvas scale times local scales).
    float pixelScale() const;

  protected:
    // color * stateTint, alpha times the groups'.
    Color drawColor(float groupAlpha) const;

  private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    mutable RectTransform* rect_ = nullptr;
    mutable bool rectLooked_ = false;
};

// Screen (bottom-left origin, y up) to SDL pixels and back.
Affine2 ScreenToSdl();

}  // namespace dv
