/*
 * Maps a graphic's local space to SDL pixels, tests points against its rect and mixes its draw
 * colour.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace dv {

Affine2 ScreenToSdl() {
    // Flips y: on a 1920 high screen, y 100 becomes 1820.
    return {1, 0, 0, -1, 0, float(Screen::height())};
}

RectTransform* Graphic::rectTransform() const {
    // An object keeps its transform for life, so one look is enough.
    if (!rectLooked_) {
        rect_ = componentCast<RectTransform>(&transform());
        rectLooked_ = true;
    }
    return rect_;
}

bool Graphic::Raycast(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Affine2 Graphic::localToPixels() const {
    return ScreenToSdl() * transform().localToWorld();
}

float Graphic::pixelScale() const {
    // A transformed unit vector has the length of the combined x scale, whatever the rotation.
    Vec2 axis = transform().localToWorld().applyVector({1, 0});
    return axis.length();
}

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color_ * stateTint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace dv
