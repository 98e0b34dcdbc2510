#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace scene {
class SceneObject;
}

namespace rules {

// A stone is the scene object that shows a cell; the rules only keep a reference to it.
using Stone = scene::SceneObject;

// -1 empty, 1 player 1, 2 player 2; 0 only before the first match reset.
using OwnerCode = std::int32_t;
constexpr OwnerCode EmptyCell = -1;

struct Cell {
    OwnerCode owner = 0;
    Stone* stone = nullptr;
};

// 64 cells indexed [x][y][z], x outermost and z fastest; coordinates are 1..4.
class Board {
  public:
    Cell& at(int x, int y, int z) { return cells_[index(x, y, z)]; }
    const Cell& at(int x, int y, int z) const { return cells_[index(x, y, z)]; }

    std::array<Cell, 64>::iterator begin() { return cells_.begin(); }
    std::array<Cell, 64>::iterator end() { return cells_.end(); }
    std::array<Cell, 64>::const_iterator begin() const { return cells_.begin(); }
    std::array<Cell, 64>::const_iterator end() const { return cells_.end(); }

    static int index(int x, int y, int z) { return (x - 1) * 16 + (y - 1) * 4 + (z - 1); }

  private:
    std::array<Cell, 64> cells_{};
};

using WinningLine = std::array<Cell, 4>;

struct MatchState {
    bool GameActive = false;
    std::int32_t CurrentPlayer = 0;
    Stone* LastMoveStone = nullptr;
};

// Red, green and blue in 0..1: the 8-bit screen components divided by 255.
struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

// Index 0 is player 1.
struct PlayerTable {
    std::array<std::string, 2> PlayerName{};
    std::array<Rgb, 2> PlayerColor{};
};

inline int otherPlayer(int player) {
    return ((player - 1) ^ 1) + 1;
}

// True when `player` owns all four cells of a line. Scans all 152 walks (every line once in each
// direction) and copies the last complete walk into `winningLine`, which stays untouched when
// there is none.
bool checkWin(const Board& board, OwnerCode player, WinningLine& winningLine);

}  // namespace rules
