#pragma once

#include "engine/ui/LayoutGroup.hpp"

namespace dv {

// Children in equal cells, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns for the current width and child count.
    int columnCount() const;
    float preferredSize(int axis) const override;
    void ApplyLayout() override;

  private:
    int columnsFor(int childCount) const;
};

}  // namespace dv
