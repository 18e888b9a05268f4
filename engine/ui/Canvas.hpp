#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>

namespace dv {

class RectTransform;

// The root of a UI tree: its RectTransform covers the screen in canvas units (the CanvasScaler on the
// same object sets the scale; without one a canvas unit is a pixel). Root canvases are drawn over the
// world after each other by sortingOrder (then in the order they were made); a Canvas nested under
// another one is just part of its parent's tree. The object must have been made with a RectTransform.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    // Drawn under the world instead of over it (a scene's background picture).
    bool behindWorld = false;

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    RectTransform* rectTransform() const;
    // No Canvas above it.
    bool isRootCanvas() const;
    // The root canvas this object is drawn by, or null.
    static Canvas* RootOf(const GameObject& object);

    // Follows the screen size now (the canvas system does it at the start of every frame).
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class CanvasSystem;
    float scale_ = 1;
    std::uint64_t order_ = 0;  // creation order, breaks sortingOrder ties
};

}  // namespace dv
