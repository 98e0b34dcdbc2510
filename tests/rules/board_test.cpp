/*
 * Tests checkWin, which looks for four cells of one owner in a straight line on the board with
 * coordinates 1 to 4 on each axis and copies them into a WinningLine, and tests otherPlayer.
 * Boards come from withOwners, which marks given cells, or from boardFromLayers text, and found
 * lines are compared as coordinates through cellsOf and toString. The exhaustive test builds all
 * 76 lines from directions rather than from the scan, and checks that each is found for either
 * player, in ascending order, and not for the opponent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/board.h"
#include "tests/rules/board_text.h"

using namespace testing_board;
using rules::checkWin;

namespace {

// A cell listed twice is simply set twice; every other cell keeps the empty board's owner.
rules::Board withOwners(const std::vector<Coord>& cells, rules::OwnerCode player) {
    rules::Board board = emptyBoard();
    for (const Coord& c : cells)
        board.at(c.x, c.y, c.z).owner = player;
    return board;
}

struct WinCase {
    const char* name;
    std::vector<Coord> owned;
    std::vector<Coord> expectedLine;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckWinExamples : public ::testing::TestWithParam<WinCase> {};

// When several lines are complete, the one reported is the last the scan reaches, which the
// two-line cases pin down.
TEST_P(CheckWinExamples, ReportsTheLineItFindsLast) {
    const WinCase& c = GetParam();
    rules::Board board = withOwners(c.owned, 1);
    rules::WinningLine line{};
    ASSERT_TRUE(checkWin(board, 1, line));
    EXPECT_EQ(toString(cellsOf(line)), toString(c.expectedLine));
    // Every reported cell must carry the winner's owner, so the line holds the board's cells
    // rather than blanks.
    for (const rules::Cell& cell : line)
        EXPECT_EQ(cell.owner, 1);
}

// Expected lines are given in reported order: the diagonal owned as (4,1,1) to (1,4,1) is reported
// from (1,4,1) to (4,1,1).
INSTANTIATE_TEST_SUITE_P(
    Lines, CheckWinExamples,
    ::testing::Values(
        WinCase{"AlongZ",
                {{2, 3, 1}, {2, 3, 2}, {2, 3, 3}, {2, 3, 4}},
                {{2, 3, 1}, {2, 3, 2}, {2, 3, 3}, {2, 3, 4}}},
        WinCase{"DiagonalOfPlaneZ1",
                {{4, 1, 1}, {3, 2, 1}, {2, 3, 1}, {1, 4, 1}},
                {{1, 4, 1}, {2, 3, 1}, {3, 2, 1}, {4, 1, 1}}},
        WinCase{"DiagonalOfPlaneY2",
                {{1, 2, 4}, {2, 2, 3}, {3, 2, 2}, {4, 2, 1}},
                {{1, 2, 4}, {2, 2, 3}, {3, 2, 2}, {4, 2, 1}}},
        WinCase{"SpaceDiagonal",
                {{4, 1, 1}, {3, 2, 2}, {2, 3, 3}, {1, 4, 4}},
                {{1, 4, 4}, {2, 3, 3}, {3, 2, 2}, {4, 1, 1}}},
        WinCase{"TwoLinesTheFixedXOneComesLast",
                {{2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 1, 1}},
                {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}}},
        WinCase{"SpaceDiagonalAndXLine",
                {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {1, 1, 1}},
                {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed search leaves the line untouched: after two misses every cell still has owner 0 and a
// null stone.
TEST(CheckWin, EmptyBoardHasNoLineAndLeavesWinningLineAlone) {
    rules::Board board = emptyBoard();
    rules::WinningLine line{};
    EXPECT_FALSE(checkWin(board, 1, line));
    EXPECT_FALSE(checkWin(board, 2, line));
    for (const rules::Cell& cell : line) {
        EXPECT_EQ(cell.owner, 0);
        EXPECT_EQ(cell.stone, nullptr);
    }
}

TEST(CheckWin, OnlyTheOwnerWins) {
    rules::Board board = boardFromLayers({".... .... .... ....", ".... .... .... ....",
                                          "1111 .... .... ....", ".... .... .... ...."});
    rules::WinningLine line{};
    EXPECT_FALSE(checkWin(board, 2, line));
    EXPECT_TRUE(checkWin(board, 1, line));
}

TEST(CheckWin, ThreeOfALineAreNotEnough) {
    // The fourth cell empty and the fourth cell the other player's must both give no win.
    for (const char* fourth : {".", "2"}) {
        const std::string row = std::string("111") + fourth;
        rules::Board board =
            boardFromLayers({".... .... .... ....", (row + " .... .... ....").c_str(),
                             ".... .... .... ....", ".... .... .... ...."});
        rules::WinningLine line{};
        EXPECT_FALSE(checkWin(board, 1, line)) << "fourth cell " << fourth;
    }
}

// A miss for player 1 must not clear the line already found for player 2.
TEST(CheckWin, ANoLineCallAfterAWinKeepsTheWinningLine) {
    rules::Board board = withOwners({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4}}, 2);
    rules::WinningLine line{};
    ASSERT_TRUE(checkWin(board, 2, line));
    const std::string before = toString(cellsOf(line));
    EXPECT_FALSE(checkWin(board, 1, line));
    EXPECT_EQ(toString(cellsOf(line)), before);
    EXPECT_EQ(line[0].owner, 2);
}

// Every straight line of four, built from directions rather than from the scan.
std::vector<std::vector<Coord>> allLines() {
    // Each line is reached twice, once from each end with opposite directions; the sorted cell
    // indices form the same key both times, so only the first walk is kept.
    std::set<std::vector<int>> seen;
    std::vector<std::vector<Coord>> lines;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dy == 0 && dz == 0) continue;
                for (int x = 1; x <= 4; ++x)
                    for (int y = 1; y <= 4; ++y)
                        for (int z = 1; z <= 4; ++z) {
                            // The cell three steps on must lie in 1 to 4: start (1,1,1) with
                            // direction (1,1,1) ends at (4,4,4) and is kept, while start (2,1,1)
                            // ends at (5,4,4) and is skipped.
                            const int ex = x + 3 * dx, ey = y + 3 * dy, ez = z + 3 * dz;
                            if (ex < 1 || ex > 4 || ey < 1 || ey > 4 || ez < 1 || ez > 4) continue;
                            std::vector<Coord> line;
                            std::vector<int> key;
                            for (int k = 0; k < 4; ++k) {
                                line.push_back({x + k * dx, y + k * dy, z + k * dz});
                                key.push_back(
                                    rules::Board::index(x + k * dx, y + k * dy, z + k * dz));
                            }
                            std::sort(key.begin(), key.end());
                            if (seen.insert(key).second) lines.push_back(line);
                        }
            }
    return lines;
}

TEST(CheckWin, EachOfThe76LinesWinsForEitherPlayerInAscendingOrder) {
    const auto lines = allLines();
    // 76 = 48 axis lines (16 per axis) + 24 plane diagonals (2 in each of 12 planes) + 4 space
    // diagonals.
    ASSERT_EQ(lines.size(), 76u);
    for (const auto& cells : lines) {
        for (rules::OwnerCode player : {1, 2}) {
            rules::Board board = withOwners(cells, player);
            rules::WinningLine line{};
            ASSERT_TRUE(checkWin(board, player, line)) << toString(cells);
            const auto found = cellsOf(line);
            EXPECT_TRUE(std::is_permutation(found.begin(), found.end(), cells.begin()))
                << toString(found);
            // The later of a line's two walks ascends along its first moving axis.
            const bool xMoves = found[0].x != found[3].x, yMoves = found[0].y != found[3].y;
            // For the anti-diagonal (4,1,1) to (1,4,1), x moves, so the reported line must start
            // at x = 1, at (1,4,1).
            const int first = xMoves ? found[0].x : yMoves ? found[0].y : found[0].z;
            EXPECT_EQ(first, 1) << toString(found);
            // The board holds no stones of the opponent, so the same board must not win for them.
            EXPECT_FALSE(checkWin(board, rules::otherPlayer(player), line));
        }
    }
}

TEST(OtherPlayer, AlternatesBetweenOneAndTwo) {
    EXPECT_EQ(rules::otherPlayer(1), 2);
    EXPECT_EQ(rules::otherPlayer(2), 1);
}

}  // namespace
