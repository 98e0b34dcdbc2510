#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"

namespace testing_board {

struct Coord {
    int x, y, z;
    bool operator==(const Coord&) const = default;
};

// A board written as four layers z = 1..4. Each layer lists its rows from the top (y = 4) down
// to y = 1, separated by blanks; within a row x runs 1..4. '.' is empty, '1' and '2' players.
// Every cell also gets a distinct stand-in stone so that copies of cells can be traced.
rules::Board boardFromLayers(const std::array<std::string_view, 4>& layers);

rules::Board emptyBoard();

// The cell whose stand-in stone `stone` is.
Coord coordOfStone(const rules::Stone* stone);

std::vector<Coord> cellsOf(const rules::WinningLine& line);

std::string toString(const std::vector<Coord>& cells);

}  // namespace testing_board
