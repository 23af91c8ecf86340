#include "shared/model/grid_line.h"

#include <gtest/gtest.h>

namespace cpc {
namespace {

// The grid's own width and height place the cells and cut a straightened diagonal.
TEST(GridLine, FollowsTheGridsWidthAndHeight) {
    const struct {
        GridSize grid;
        int from, to;
        LineConstraint constraint;
        std::vector<int> cells;
    } cases[] = {
        {{8, 8}, 0, 63, LineConstraint::Free, {0, 9, 18, 27, 36, 45, 54, 63}},
        {{8, 8}, 7, 5, LineConstraint::Free, {7, 6, 5}},
        {{3, 5}, 0, 14, LineConstraint::Free, {0, 4, 7, 11, 14}},
        // Towards (7, 9) from (5, 5) on 8 x 8: 45 degrees, cut at the right edge.
        {{8, 8}, 45, 79, LineConstraint::Straight, {45, 54, 63}},
        // Towards (1, 9) from (5, 5): the whole diagonal on 8 x 16, cut at the bottom on 8 x 8.
        {{8, 16}, 45, 73, LineConstraint::Straight, {45, 52, 59, 66, 73}},
        {{8, 8}, 45, 73, LineConstraint::Straight, {45, 52, 59}},
        {{16, 8}, 0, 2 * 16 + 9, LineConstraint::Straight, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineCells(c.from, c.to, c.grid, c.constraint), c.cells)
            << c.grid.columns << "x" << c.grid.rows << " " << c.from << " " << c.to;
}

} // namespace
} // namespace cpc
