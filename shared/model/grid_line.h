#pragma once

#include <vector>

// Straight lines over a grid of cells, a cell being the index row x columns + column: the
// strokes of the sprite and symbol editors.
namespace cpc {

struct GridSize {
    int columns;
    int rows;
};

enum class LineConstraint { Free, Straight };

// Every cell of the straight line from `from` to `to`, both included, in order, each cell
// touching the one before by a side or a corner. Straight snaps the line to the nearest of
// horizontal, vertical or 45 degrees, within the grid.
std::vector<int> lineCells(int from, int to, GridSize grid,
                           LineConstraint constraint = LineConstraint::Free);

} // namespace cpc
