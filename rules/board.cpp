/*
 * Finds a winning line on the 4×4×4 board by walking each straight run of four cells, with each
 * walk built from one selector per axis.
 */
#include "rules/board.h"

namespace rules {
namespace {

struct Axis {
    int start;
    int step;
};

// -1 runs 4..1, 0 runs 1..4, 1..4 holds the coordinate there.
Axis axisOf(int selector) {
    // Example: selectors (0, 2, -1) walk (1,2,4), (2,2,3), (3,2,2), (4,2,1), which is a diagonal
    // in the plane y = 2.
    if (selector == -1) return {4, -1};
    if (selector == 0) return {1, 1};
    return {selector, 0};
}

}  // namespace

bool checkWin(const Board& board, OwnerCode player, WinningLine& winningLine) {
    constexpr std::array<int, 6> selectors{-1, 0, 1, 2, 3, 4};
    bool result = false;
    for (int sx : selectors) {
        for (int sy : selectors) {
            for (int sz : selectors) {
                // Three fixed coordinates name a single cell rather than a line, so these 64
                // combinations are skipped.
                if (sx > 0 && sy > 0 && sz > 0) continue;
                const Axis ax = axisOf(sx), ay = axisOf(sy), az = axisOf(sz);
                bool complete = true;
                for (int k = 0; k < 4 && complete; ++k) {
                    complete = board
                                   .at(ax.start + k * ax.step, ay.start + k * ay.step,
                                       az.start + k * az.step)
                                   .owner == player;
                }
                if (!complete) continue;
                for (int k = 0; k < 4; ++k) {
                    winningLine[k] = board.at(ax.start + k * ax.step, ay.start + k * ay.step,
                                              az.start + k * az.step);
                }
                // The scan goes on after a match, so a later complete walk overwrites winningLine.
                result = true;
            }
        }
    }
    return result;
}

}  // namespace rules
