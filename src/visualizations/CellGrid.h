#pragma once
#include "common/Geometry.h"

// The grid of cells the digital analyzer and the first lazy spectrum share,
// in fractions of the screen: columns 4.5 % of the width apart from 3.125 %
// in, 8 % wide; rows 4.44 % of the height apart, 7.11 % high.
struct CellGrid {
    CellGrid(float width, float height)
        : mx(width * 0.03125f),
          px(width * 0.045f),
          py(height * 0.04444444f),
          cellWidth(int(width * 0.08f)),
          cellHeight(int(height * 0.07111111f))
    {
    }

    // The cell of a column whose top edge lies at top.
    Rect Cell(int column, float top) const
    {
        const int x = int(float(column) * px + mx);
        const int y = int(top);
        return Rect(x, y, x + cellWidth, y + cellHeight);
    }

    float mx, px, py;
    int cellWidth, cellHeight;
};
