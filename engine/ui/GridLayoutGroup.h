#pragma once
// GridLayoutGroup: its children in a grid of equal cells (`cellSize`, `spacing` apart), filled
// from `startCorner` along `startAxis` (rows first for Horizontal, columns first for Vertical).
//   constraint  Flexible: as many columns (or rows) as fit in the rect;
//               FixedColumnCount / FixedRowCount: exactly constraintCount of them.
// The filled block is placed inside the padding by childAlignment. Children are always sized to
// cellSize. What it reports upwards: Flexible grids prefer a square-ish block (⌈√n⌉ columns) and
// need as many rows as the current width allows.
// Thread: main thread only.
#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(int axis) override;

protected:
    void CalculateSizes(int axis) override;

private:
    void SetCells();
};

}  // namespace engine::ui
