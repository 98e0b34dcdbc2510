/*
 * Builds stone names from cell coordinates, parses them back, and finds the board cell a scene
 * object stands for by decoding its name.
 */
#include "view/stones.h"

#include <stdexcept>

namespace view {

std::string StoneName(int x, int y, int z) {
    return "S" + std::to_string(x) + std::to_string(y) + std::to_string(z);
}

bool isStoneName(const std::string& name) {
    return name.starts_with('S');
}

CellCoord decodeStoneName(const std::string& name) {
    const auto digit = [&name](std::size_t i) {
        // Each coordinate must be 1 to 4, so "S105" throws at its third character.
        if (i >= name.size() || name[i] < '1' || name[i] > '4') {
            throw std::invalid_argument("'" + name + "' names no stone");
        }
        return name[i] - '0';
    };
    return {digit(1), digit(2), digit(3)};
}

rules::Cell& cellOfStone(rules::Board& board, const scene::SceneObject& stone) {
    const CellCoord c = decodeStoneName(stone.Name);
    // A name that fails to decode throws before the board is touched.
    return board.at(c.x, c.y, c.z);
}

}  // namespace view
