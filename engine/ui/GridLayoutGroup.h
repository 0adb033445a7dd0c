#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size, filling rows (or columns) from the upper-left.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    /// Horizontal fills a row before starting the next.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    /// Columns and rows for `count` children at the current size.
    std::pair<int, int> CellCounts(int count) const;
};

}  // namespace engine
