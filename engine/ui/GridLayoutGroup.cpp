/*
 * Measures a grid for the layout pass and puts its children into equal cells. CalculateLayoutInput
 * works out how many columns or rows the constraint calls for and hands the matching size to
 * SetTotals. SetLayout asks CellCounts how many cells fit, turns each child's index into a column
 * and row, and writes one axis per call. With a flexible constraint the height depends on the
 * rectangle's width, so the width has to be settled before axis 1 is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up for positive `b`: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int count = static_cast<int>(LayoutChildren().size());
    // A count below 1 is taken as 1, which keeps the divisor positive.
    int fixed = std::max(constraintCount, 1);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // A flexible grid would like to be about square: 10 children give ceil(3.16) = 4
            // columns. Its minimum stays at one column.
            preferredColumns =
                std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
        // Each column brings a gap with it, so one gap is taken off at the end: 3 columns of 100
        // with spacing 10 need 330 - 10 = 320, plus padding.
        auto width = [&](int columns) {
            return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) -
                   spacing.x;
        };
        SetTotals(0, width(minColumns), width(preferredColumns), -1);
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // Adding one gap to the width lets the last column go without one: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps a rounding error from
        // flooring that to 2.
        float width = rectTransform().rect().width;
        int columns = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           std::max(cellSize.x + spacing.x, 0.001f))));
        minRows = CeilDiv(count, columns);
    }
    float height =
        padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetTotals(1, height, height, -1);
}

std::pair<int, int> GridLayoutGroup::CellCounts(int count) const {
    Rect r = rectTransform().rect();
    int fixed = std::max(constraintCount, 1);
    auto fit = [](float space, float pad, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1,
                        static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) return {fixed, CeilDiv(count, fixed)};
    if (constraint == Constraint::FixedRowCount) return {CeilDiv(count, fixed), fixed};
    return {fit(r.width, padding.horizontal(), cellSize.x, spacing.x),
            fit(r.height, padding.vertical(), cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout(int axis) {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    // The clamps below use `count` as an upper bound and need it to be at least 1.
    if (count == 0) return;
    auto [columns, rows] = CellCounts(count);
    int perMainAxis = 0, actualColumns = 0, actualRows = 0;
    // These counts size the block that gets aligned, not the wrapping. Two children where five
    // columns fit make a block two cells wide, so centring centres those two. Children beyond the
    // rows that fit are still placed, past the block.
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    float requiredX = static_cast<float>(actualColumns) * cellSize.x +
                      static_cast<float>(actualColumns - 1) * spacing.x;
    float requiredY = static_cast<float>(actualRows) * cellSize.y +
                      static_cast<float>(actualRows - 1) * spacing.y;
    float start = axis == 0 ? StartOffset(0, requiredX) : StartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling rows, and in column
        // 1, row 2 when filling columns.
        int column = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        float step = axis == 0 ? (cellSize.x + spacing.x) * static_cast<float>(column)
                               : (cellSize.y + spacing.y) * static_cast<float>(row);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + step,
                          axis == 0 ? cellSize.x : cellSize.y);
    }
}

}  // namespace engine
