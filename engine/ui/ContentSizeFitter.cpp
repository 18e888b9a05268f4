/*
 * Sets the rect's own width and height to the preferred size on the axes that ask for it.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dv {

void ContentSizeFitter::ApplyLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    if (horizontalFit == FitMode::PreferredSize) {
        self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        LayoutUtility::PreferredSize(*self, 0));
    }
    // Height comes second: a flexible grid's preferred height depends on the width just set.
    if (verticalFit == FitMode::PreferredSize) {
        self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        LayoutUtility::PreferredSize(*self, 1));
    }
}

}  // namespace dv
