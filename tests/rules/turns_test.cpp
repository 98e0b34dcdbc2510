/*
 * Drives rules::Turns through whole matches against a real view::BoardScene whose stones come from
 * view::createStones. Each test checks cell owners, stone materials and orientations, the HUD text
 * and colour, and the Undo flag of a scripted FakeShell. By default the fixture's dialog names Ann
 * in red and Bob in lime and confirms; some tests replace it to cancel or to use other names.
 * Pointer input is hover, which gives Turns a picker returning a chosen scene object, followed by
 * press; play combines the two. Most tests call startMatch first, because before a confirmed
 * newGame hover and press change nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rules/turns.h"
#include "view/board_scene.h"
#include "view/stones.h"

using rules::PointerButton;

namespace {

// These are the HUD colours expected for the fixture's Rgb{1,0,0} and Rgb{0,1,0}, with alpha 1
// added.
const QVector4D Red{1, 0, 0, 1}, Lime{0, 1, 0, 1};

// Stands in for the main window: the dialog answers as scripted, Undo is a flag.
struct FakeShell : rules::MatchShell {
    // Its result decides whether newGame goes ahead, and it may set names and colours before
    // returning.
    std::function<bool()> dialog;
    bool undoVisible = false;
    // Counts every showNewGameDialog call, confirmed or cancelled.
    int dialogs = 0;
    bool showNewGameDialog() override {
        ++dialogs;
        return dialog();
    }
    void setUndoVisible(bool visible) override { undoVisible = visible; }
};

struct Match : ::testing::Test {
    Match() {
        view::createStones(scene, game.board, 2.5);
        // Captures this, so the names are written into the fixture's own game each time the dialog
        // runs.
        shell.dialog = [this] {
            game.players.PlayerName = {"Ann", "Bob"};
            game.players.PlayerColor = {rules::Rgb{1, 0, 0}, rules::Rgb{0, 1, 0}};
            return true;
        };
    }

    scene::SceneObject* stone(int x, int y, int z) { return game.board.at(x, y, z).stone; }
    void hover(scene::SceneObject* picked) {
        // The picker returns the same object on every call, so Turns sees a pointer that stays
        // still over it.
        turns.hover([picked] { return picked; });
    }
    // Hover over a stone and press the left button on it.
    void play(int x, int y, int z) {
        hover(stone(x, y, z));
        turns.press(PointerButton::Left);
    }
    void startMatch() {
        turns.newGame();
        ASSERT_TRUE(game.match.GameActive);
    }

    view::BoardScene scene;
    rules::Game game;
    FakeShell shell;
    // Declared last, because members are built in declaration order and Turns needs game, the
    // scene's HUD text and shell to exist already.
    rules::Turns turns{game, scene.GLHUDText1, shell};
};

TEST_F(Match, ACancelledFirstDialogLeavesTheMatchNotStarted) {
    shell.dialog = [] { return false; };
    turns.newGame();
    EXPECT_FALSE(game.match.GameActive);
    EXPECT_TRUE(scene.GLHUDText1.Text.empty());
    hover(stone(1, 1, 1));
    EXPECT_EQ(game.HoveredStone, nullptr);
    EXPECT_EQ(stone(1, 1, 1)->material.Emission, view::NoGlowColor);
    turns.press(PointerButton::Left);
    EXPECT_EQ(game.board.at(1, 1, 1).owner, 0);
    EXPECT_FALSE(shell.undoVisible);
    // The stone keeps the 0.8 grey diffuse it had after createStones, since no new game has
    // painted it.
    EXPECT_EQ(stone(1, 1, 1)->material.Diffuse, QVector4D(0.8f, 0.8f, 0.8f, 1));
}

TEST_F(Match, AConfirmedNewGameResetsTheBoardAndGivesPlayerOneTheTurn) {
    startMatch();
    for (const rules::Cell& cell : game.board) {
        EXPECT_EQ(cell.owner, rules::EmptyCell);
        EXPECT_EQ(cell.stone->material.Diffuse, view::NeutralStoneColor);
    }
    EXPECT_EQ(game.match.CurrentPlayer, 1);
    EXPECT_EQ(scene.GLHUDText1.Text, "Ann");
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, Red);
    EXPECT_FALSE(shell.undoVisible);
}

TEST_F(Match, HoverMovesTheGlowBetweenEmptyStones) {
    startMatch();
    hover(stone(1, 1, 1));
    EXPECT_EQ(game.HoveredStone, stone(1, 1, 1));
    EXPECT_EQ(stone(1, 1, 1)->material.Emission, view::HoverGlowColor);
    // Non-default spin and roll make it visible whether a repeated hover over the same stone
    // resets them.
    game.SpinAngle = 40;
    stone(1, 1, 1)->setRollAngle(80);

    hover(stone(1, 1, 1));  // the same stone: nothing changes, the spin goes on
    EXPECT_EQ(game.SpinAngle, 40);
    EXPECT_EQ(stone(1, 1, 1)->RollAngle(), 80);

    // Moving to another stone resets SpinAngle to 0 and turns the old stone back to the identity
    // orientation.
    hover(stone(2, 1, 1));
    EXPECT_EQ(game.HoveredStone, stone(2, 1, 1));
    EXPECT_EQ(game.SpinAngle, 0);
    EXPECT_EQ(stone(1, 1, 1)->material.Emission, view::NoGlowColor);
    EXPECT_EQ(stone(1, 1, 1)->orientation(), QQuaternion());
    EXPECT_EQ(stone(2, 1, 1)->material.Emission, view::HoverGlowColor);
}

TEST_F(Match, NoCandidateOverTakenStonesTheBackgroundOrOtherObjects) {
    startMatch();
    play(1, 1, 1);
    // The three picks are a taken stone, nothing and a non-stone object (the camera). Each round
    // first makes (3,3,3) the candidate, so the check shows the glow being removed.
    for (scene::SceneObject* picked : {stone(1, 1, 1), static_cast<scene::SceneObject*>(nullptr),
                                       static_cast<scene::SceneObject*>(&scene.GLCamera1)}) {
        hover(stone(3, 3, 3));
        ASSERT_EQ(game.HoveredStone, stone(3, 3, 3));
        hover(picked);
        EXPECT_EQ(game.HoveredStone, nullptr);
        EXPECT_EQ(stone(3, 3, 3)->material.Emission, view::NoGlowColor);
    }
    int glowing = 0;
    for (const rules::Cell& cell : game.board) {
        // A bool adds as 0 or 1, so this counts glowing stones.
        glowing += cell.stone->material.Emission == view::HoverGlowColor;
    }
    EXPECT_EQ(glowing, 0);
}

TEST_F(Match, OnlyALeftPressOnACandidateMakesAMove) {
    startMatch();
    hover(stone(2, 2, 1));
    // Right, middle and other buttons neither move nor drop the candidate.
    turns.press(PointerButton::Right);
    turns.press(PointerButton::Middle);
    turns.press(PointerButton::Other);
    EXPECT_EQ(game.board.at(2, 2, 1).owner, rules::EmptyCell);
    EXPECT_EQ(game.HoveredStone, stone(2, 2, 1));

    // With no candidate, a left press makes no move and the turn stays with player 1.
    hover(nullptr);
    turns.press(PointerButton::Left);
    EXPECT_EQ(game.board.at(2, 2, 1).owner, rules::EmptyCell);
    EXPECT_EQ(game.match.CurrentPlayer, 1);
}

TEST_F(Match, AMovePaintsTheStoneAndPassesTheTurn) {
    startMatch();
    hover(stone(2, 2, 1));
    // A non-zero turn angle shows that playing the stone resets its orientation.
    stone(2, 2, 1)->setTurnAngle(30);
    turns.press(PointerButton::Left);
    EXPECT_EQ(game.board.at(2, 2, 1).owner, 1);
    // The expected diffuse has alpha 0, unlike the HUD's Red.
    EXPECT_EQ(stone(2, 2, 1)->material.Diffuse, QVector4D(1, 0, 0, 0));
    EXPECT_EQ(stone(2, 2, 1)->material.Emission, view::NoGlowColor);
    EXPECT_EQ(stone(2, 2, 1)->orientation(), QQuaternion());
    EXPECT_EQ(game.HoveredStone, nullptr);
    EXPECT_EQ(game.match.LastMoveStone, stone(2, 2, 1));
    EXPECT_TRUE(shell.undoVisible);
    EXPECT_EQ(game.match.CurrentPlayer, 2);
    EXPECT_EQ(scene.GLHUDText1.Text, "Bob");
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, Lime);
}

TEST_F(Match, ACandidateFoundBeforeTheSceneMovedIsStillPlayed) {
    startMatch();
    hover(stone(4, 4, 1));
    // The stone is hidden without a fresh hover, so the press must use the candidate stored
    // earlier.
    stone(4, 4, 1)->Visible = false;  // its layer was hidden under the still pointer
    turns.press(PointerButton::Left);
    EXPECT_EQ(game.board.at(4, 4, 1).owner, 1);
}

TEST_F(Match, FourInALineOfTheFrontLayerWins) {
    startMatch();
    // Moves alternate Ann (1,1,1), Bob (1,4,1), Ann (2,1,1), Bob (2,4,1), Ann (3,1,1), Bob
    // (3,4,1). Neither has four until Ann's (4,1,1).
    for (int x = 1; x <= 3; ++x) {
        play(x, 1, 1);  // Ann along the bottom row
        play(x, 4, 1);  // Bob along the top row
    }
    play(4, 1, 1);
    EXPECT_FALSE(game.match.GameActive);
    EXPECT_EQ(scene.GLHUDText1.Text, "Congratulations Ann, you win!");
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, Red);
    EXPECT_FALSE(shell.undoVisible);
    // After a win the turn stays with the winner instead of passing.
    EXPECT_EQ(game.match.CurrentPlayer, 1);
    EXPECT_EQ(game.SpinAngle, 0);
    // The winning line lists its cells in order from x = 1 to x = 4.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(game.winningLine[k].stone, stone(k + 1, 1, 1));

    // After the win nothing glows and presses make no move.
    hover(stone(2, 2, 2));
    EXPECT_EQ(game.HoveredStone, nullptr);
    turns.press(PointerButton::Left);
    EXPECT_EQ(game.board.at(2, 2, 2).owner, rules::EmptyCell);
}

TEST_F(Match, UndoTakesBackTheLatestMoveOnce) {
    startMatch();
    play(1, 1, 1);
    play(2, 1, 1);
    // Hovering before undo shows that undo also clears the candidate and its glow.
    hover(stone(3, 3, 3));
    turns.undo();
    EXPECT_EQ(game.board.at(2, 1, 1).owner, rules::EmptyCell);
    EXPECT_EQ(stone(2, 1, 1)->material.Diffuse, view::NeutralStoneColor);
    EXPECT_EQ(game.board.at(1, 1, 1).owner, 1);
    EXPECT_EQ(game.HoveredStone, nullptr);
    EXPECT_EQ(stone(3, 3, 3)->material.Emission, view::NoGlowColor);
    // Undo is hidden again, so only the latest move can be taken back.
    EXPECT_FALSE(shell.undoVisible);
    EXPECT_EQ(game.match.CurrentPlayer, 2);
    EXPECT_EQ(scene.GLHUDText1.Text, "Bob");
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, Lime);
    // LastMoveStone still points at the stone that was taken back.
    EXPECT_EQ(game.match.LastMoveStone, stone(2, 1, 1));
    EXPECT_TRUE(game.match.GameActive);

    // Undo cleared HoveredStone, so hovering the same stone counts as a new candidate.
    hover(stone(3, 3, 3));  // the same stone becomes the candidate again
    EXPECT_EQ(game.HoveredStone, stone(3, 3, 3));
}

TEST_F(Match, ACancelledNewGameInTheMiddleOfAMatchChangesNothing) {
    startMatch();
    play(1, 1, 1);
    // The dialog now cancels, so the match in progress must be kept as it stands.
    shell.dialog = [] { return false; };
    turns.newGame();
    EXPECT_EQ(game.board.at(1, 1, 1).owner, 1);
    EXPECT_EQ(game.match.CurrentPlayer, 2);
    EXPECT_EQ(scene.GLHUDText1.Text, "Bob");
    EXPECT_TRUE(shell.undoVisible);
}

TEST_F(Match, ANewGameKeepsAGlowingCandidate) {
    startMatch();
    play(1, 1, 1);
    hover(stone(2, 2, 2));
    // The board resets, but the hovered empty stone keeps its glow and stays the candidate.
    turns.newGame();
    EXPECT_EQ(game.HoveredStone, stone(2, 2, 2));
    EXPECT_EQ(stone(2, 2, 2)->material.Emission, view::HoverGlowColor);
    EXPECT_EQ(game.board.at(1, 1, 1).owner, rules::EmptyCell);
    EXPECT_EQ(stone(1, 1, 1)->material.Diffuse, view::NeutralStoneColor);
    EXPECT_EQ(game.match.CurrentPlayer, 1);
}

TEST_F(Match, ANewGameAfterAWinStandsTheWinnersUpright) {
    startMatch();
    // Ann plays (1,1,z) and Bob (4,4,z) for z = 1..3, then Ann's (1,1,4) completes a column
    // through all four layers.
    for (int z = 1; z <= 3; ++z) {
        play(1, 1, z);
        play(4, 4, z);
    }
    play(1, 1, 4);
    ASSERT_FALSE(game.match.GameActive);
    // Tilting the winning stones shows that newGame stands them upright again.
    for (int z = 1; z <= 4; ++z)
        stone(1, 1, z)->setPitchAngle(45);
    turns.newGame();
    for (int z = 1; z <= 4; ++z)
        EXPECT_EQ(stone(1, 1, z)->orientation(), QQuaternion());
    EXPECT_EQ(game.match.CurrentPlayer, 1);
    EXPECT_TRUE(game.match.GameActive);
}

TEST_F(Match, EmptyNamesMakeAnEmptyPromptAndABareCongratulation) {
    shell.dialog = [this] {
        game.players.PlayerName = {"", ""};
        // Both players get the same blue, which the HUD shows with alpha 1.
        game.players.PlayerColor = {rules::Rgb{0, 0, 1}, rules::Rgb{0, 0, 1}};
        return true;
    };
    startMatch();
    EXPECT_EQ(scene.GLHUDText1.Text, "");
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, QVector4D(0, 0, 1, 1));
    // Ann fills (1,y,1) and Bob (4,y,4) for y = 1..3. Ann's (1,4,1) then wins, and the empty name
    // leaves only ", " in the message.
    for (int y = 1; y <= 3; ++y) {
        play(1, y, 1);
        play(4, y, 4);
    }
    play(1, 4, 1);
    EXPECT_EQ(scene.GLHUDText1.Text, "Congratulations , you win!");
}

}  // namespace
