/*
 * Lays children out in a grid of equal cells. The column count comes first, and the preferred
 * height and the placement both derive the rows from it, so the height the grid asks for matches
 * what it fills.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

int GridLayoutGroup::columnsFor(int n) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    RectTransform* self = rectTransform();
    float width = self ? self->size().x - padding.left - padding.right : cellSize.x;
    float step = cellSize.x + spacing.x;
    // A row has one gap fewer than cells, hence the extra spacing: a width of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding from losing a
    // column that just fits.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
}

int GridLayoutGroup::columnCount() const {
    return columnsFor(static_cast<int>(layoutChildren().size()));
}

float GridLayoutGroup::preferredSize(int axis) const {
    int n = static_cast<int>(layoutChildren().size());
    int cols = columnsFor(n);
    if (axis == 0) {
        int shown = std::max(1, std::min(cols, n));
        return padding.left + padding.right + shown * cellSize.x + (shown - 1) * spacing.x;
    }
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto children = layoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = columnsFor(n);
    int rows = (n + cols - 1) / cols;
    int shownCols = std::min(cols, n);
    Vec2 size = self->size();
    float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
    float blockW = shownCols * cellSize.x + (shownCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Spare room is held at zero or more, so a block too large for the rect starts at the padding
    // and overflows to the far side.
    float x0 = padding.left + std::max(0.0f, innerW - blockW) * alignmentFactor(0);
    float y0 = padding.top + std::max(0.0f, innerH - blockH) * alignmentFactor(1);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        Place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

}  // namespace dv
