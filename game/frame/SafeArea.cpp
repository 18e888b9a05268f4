#include "game/frame/SafeArea.hpp"

#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

void SafeArea::UpdateSafeArea() {
    const dv::Rect area = dv::Screen::safeArea();
    const float width = static_cast<float>(dv::Screen::width());
    const float height = static_cast<float>(dv::Screen::height());
    // The safe area's own offsets are deliberately ignored: the rectangle always starts the same
    // distance above the bottom edge and only its size follows the safe area.
    saAnchorMin.x = 0 / width;
    saAnchorMin.y = kBottomMargin / height;
    saAnchorMax.x = (area.width + 0) / width;
    saAnchorMax.y = (area.height + kTopExtra + kBottomMargin) / height;
    if (safeArea) safeArea->setAnchors(saAnchorMin.xy(), saAnchorMax.xy());
}
