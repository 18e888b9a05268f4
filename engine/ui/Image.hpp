#pragma once

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

#include <vector>

namespace dv {

// A sprite in a rect, or a plain colour rect when there is no sprite.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin, as the engines we follow number it: Horizontal 0 left, 1 right; Vertical 0 bottom,
    // 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple images keep the sprite's aspect inside the rect (placed by the pivot).
    bool preserveAspect = false;
    // Sliced borders are drawn at sprite pixels / this (in canvas units at 100 pixels per unit).
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }

    // Sizes the rect to the sprite's pixels (100 pixels per unit is one canvas unit per pixel).
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;

    // The filled shape in local units (y up), as a fan around its first point or a quad; exposed for
    // tests of the fill geometry.
    std::vector<Vec2> FillPolygon(Rect local) const;

  private:
    float fillAmount_ = 1;
};

}  // namespace dv
