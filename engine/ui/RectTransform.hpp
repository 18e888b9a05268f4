#pragma once

#include "engine/core/Transform.hpp"

#include <array>

namespace dv {

class Canvas;

// A Transform laid out inside its parent's rectangle. Lengths are canvas units (the reference
// resolution is 1080 units wide); the canvas at the root maps them to screen pixels, so the world
// matrix of every UI element is in screen pixels, origin bottom-left, y up (Input's coordinates).
//
// The anchors are fractions of the parent rect; the pivot is the fraction of this rect that sits at
// the anchor reference point plus anchoredPosition; sizeDelta is the size beyond what the anchors span.
// anchoredPosition is the Transform's local position, so position tweens and setPosition work as on any
// Transform. Every setter re-places this element and its children.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const { return localPosition().xy(); }
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // The lower-left and upper-right corners relative to the anchors (stretched layouts).
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);
    // Anchors, pivot, position and size in one go (scene builders).
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Fills the parent: stretch anchors, zero offsets.
    void Stretch();

    // This element's rectangle in its own local space (the pivot is the origin), canvas units.
    Rect rect() const;
    Vec2 size() const;
    // Sets the size along one axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in screen pixels (bottom-left origin): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    std::array<Vec2, 4> GetLocalCorners() const;
    // The axis-aligned box around the world corners, screen pixels, bottom-left origin.
    Rect worldRect() const;
    // Is the screen point (bottom-left origin) inside this rect, rotation and scale included?
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this element's local space (canvas units).
    Vec2 ScreenToLocal(Vec2 screen) const { return InverseTransformPoint(screen); }

    // The parent as a RectTransform, or null at the root or under a plain Transform.
    RectTransform* parentRect() const;

    // --- used by Canvas: the root of a UI tree covers the screen at the canvas scale ---
    void DriveAsCanvas(Vec2 screenSize, float scale);
    void StopDrivingAsCanvas();
    bool drivenByCanvas() const { return canvasDriven_; }

  protected:
    Affine2 computeLocal() const override;

  private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    bool canvasDriven_ = false;
    Vec2 canvasScreen_{};
    float canvasScale_ = 1;
};

}  // namespace dv
