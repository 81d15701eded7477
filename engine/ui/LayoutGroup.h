#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine::ui {

enum class LayoutKind { Vertical, Horizontal, Grid };

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the object's active children from its top-left corner: in a column
// (vertical), a row (horizontal) or a grid of equal cells filled row by row.
// Children keep their own size, except in a grid where each takes the cell
// size; each child is anchored to the top-left corner. With fit-content on,
// the object's own rectangle grows or shrinks along the flow to hold them
// (the list content of a scroll view). Runs every LateUpdate; Arrange() runs it
// at once (after filling a list in the same frame, say).
class LayoutGroup : public Component {
public:
    LayoutKind Kind() const { return kind_; }
    void SetKind(LayoutKind kind) { kind_ = kind; }
    // x between columns, y between rows.
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    // Grid columns; 0 = as many as fit the width.
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    bool FitContent() const { return fitContent_; }
    void SetFitContent(bool fit) { fitContent_ = fit; }

    void Arrange();
    void LateUpdate() override { Arrange(); }

private:
    int GridColumns(float width) const;

    LayoutKind kind_ = LayoutKind::Vertical;
    Vec2 spacing_;
    Padding padding_;
    Vec2 cellSize_{100, 100};
    int columns_ = 0;
    bool fitContent_ = false;
};

}  // namespace engine::ui
