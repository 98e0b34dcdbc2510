#pragma once

#include "rules/board.h"

namespace rules {

// Everything a match keeps between events.
struct Game {
    Board board;
    WinningLine winningLine{};
    MatchState match;
    PlayerTable players;
    // The move candidate: the empty stone under the pointer, glowing. Only while a match runs.
    Stone* HoveredStone = nullptr;
    // Degrees; the one spin clock of the hovered stone and of the winning line.
    double SpinAngle = 0.0;
};

}  // namespace rules
