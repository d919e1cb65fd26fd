/*
 * Reports the size a grid of equal cells needs, then places the children in it. The horizontal
 * step only sizes the children; the vertical step sets both coordinates, since each depends on
 * both the column and the row count. The flexible row count is derived from the rect's current
 * width, so the width must be settled before vertical sizes are calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateSizes(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    const int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, count);
        } else {
            // The minimum stays at one column, while 7 children prefer 3, since √7 is about 2.65.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // Each cell is counted with a gap and the last gap is taken off again: 3 cells of 100 with
        // spacing 10 need 330 - 10 = 320, plus padding.
        SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                              -1, 0);
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        const float width = rectTransform()->rect().width;
        // Adding one spacing to the room makes up for the last cell having no gap after it. The
        // 0.001 absorbs rounding: a width of exactly 320 gives 330.001 / 110, so 3 cells fit and
        // not 2.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = CeilDiv(n, cellCountX);
    }
    const float minSpace = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        // Sizes first; positions need both axes' counts and come with the vertical step.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const int n = static_cast<int>(rectChildren_.size());
    if (n == 0) return;
    const Rect& r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // When the children fit in one row the count stays at 1; the fixed-row case mirrors this.
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        auto fit = [](float room, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(r.height - padding.vertical(), cellSize.y, spacing.y);
    }
    // Relies on the order of the Corner enum: the remainder picks left or right, the quotient
    // upper or lower. LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Cuts the counts down to the cells really used, so alignment works on the filled block
        // and not on the whole grid. With 3 columns, 4 rows that fit and 5 children, the block is
        // 3 by 2.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        // With 3 cells per row, child 4 lands in column 1, row 1; the vertical start axis swaps
        // the two roles.
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the filled block: starting from the right with 3 columns, column 0
        // becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(posX), cellSize.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(posY), cellSize.y);
    }
}

}  // namespace engine::ui
