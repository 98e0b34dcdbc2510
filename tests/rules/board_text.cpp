/*
 * Builds rules boards from text pictures for tests and turns a board's stones back into
 * coordinates. boardFromLayers gives every cell a stone pointer to its own byte of stoneTokens, at
 * the offset Board::index gives. coordOfStone recovers the cell from that pointer alone, reading
 * the offset as (x-1)*16 + (y-1)*4 + (z-1). cellsOf and toString build on this to print a winning
 * line.
 */
#include "tests/rules/board_text.h"

#include <cstddef>
#include <stdexcept>

namespace testing_board {
namespace {

// Never dereferenced: the rules treat stones as opaque references.
std::array<std::byte, 64> stoneTokens;

// Each cell's pointer is distinct because each index selects its own byte, so two cells can be
// told apart by address.
rules::Stone* stoneOf(int x, int y, int z) {
    return reinterpret_cast<rules::Stone*>(&stoneTokens[rules::Board::index(x, y, z)]);
}

}  // namespace

rules::Board boardFromLayers(const std::array<std::string_view, 4>& layers) {
    rules::Board board;
    for (int z = 1; z <= 4; ++z) {
        const std::string_view layer = layers[z - 1];
        // The 19 characters are four rows of four with one separator between rows, so row r starts
        // at r*5. For example, row 1 with x = 3 reads character 7.
        if (layer.size() != 19) throw std::invalid_argument("a layer is four rows of four");
        for (int row = 0; row < 4; ++row) {
            for (int x = 1; x <= 4; ++x) {
                const int y = 4 - row;
                const char c = layer[row * 5 + x - 1];
                rules::Cell& cell = board.at(x, y, z);
                cell.stone = stoneOf(x, y, z);
                // Any character other than '1' or '2', not just '.', leaves the cell empty.
                cell.owner = c == '1' ? 1 : c == '2' ? 2 : rules::EmptyCell;
            }
        }
    }
    return board;
}

rules::Board emptyBoard() {
    return boardFromLayers({".... .... .... ....", ".... .... .... ....", ".... .... .... ....",
                            ".... .... .... ...."});
}

Coord coordOfStone(const rules::Stone* stone) {
    // Example: offset 27 gives x = 27/16+1 = 2, y = 27/4%4+1 = 3 and z = 27%4+1 = 4.
    const auto index = reinterpret_cast<const std::byte*>(stone) - stoneTokens.data();
    return {static_cast<int>(index / 16) + 1, static_cast<int>(index / 4 % 4) + 1,
            static_cast<int>(index % 4) + 1};
}

std::vector<Coord> cellsOf(const rules::WinningLine& line) {
    std::vector<Coord> cells;
    for (const rules::Cell& cell : line)
        cells.push_back(coordOfStone(cell.stone));
    return cells;
}

// The coordinates are concatenated with no separator, so {1,2,3},{4,1,1} gives "(1,2,3)(4,1,1)",
// and an empty list gives "".
std::string toString(const std::vector<Coord>& cells) {
    std::string text;
    for (const Coord& c : cells) {
        text +=
            "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + ")";
    }
    return text;
}

}  // namespace testing_board
