/*
 * Runs a match on the shared Game. newGame resets the board once the dialog is confirmed, hover
 * moves the glowing candidate, press claims the candidate's cell for the current player and checks
 * for a win, and undo takes back the last move. Players are 1 and 2 and index the player table as
 * player - 1. Undo is shown only after a move that did not end the match.
 */
#include "rules/turns.h"

#include "view/stones.h"

namespace rules {

void Turns::newGame() {
    if (!shell_.showNewGameDialog()) return;
    // Each cell must already hold its stone, since cell.stone is used without a check.
    for (Cell& cell : game_.board) {
        cell.stone->material.Diffuse = view::NeutralStoneColor;
        cell.stone->resetRotation();
        cell.owner = EmptyCell;
    }
    setPlayer(1);
    game_.match.GameActive = true;
    shell_.setUndoVisible(false);
}

void Turns::setPlayer(int player) {
    game_.match.CurrentPlayer = player;
    hud_.Text = game_.players.PlayerName[player - 1];
    const Rgb& color = game_.players.PlayerColor[player - 1];
    hud_.ModulateColor = {float(color.r), float(color.g), float(color.b), 1.0f};
}

void Turns::dropCandidate() {
    if (!game_.HoveredStone) return;
    game_.HoveredStone->resetRotation();
    game_.HoveredStone->material.Emission = view::NoGlowColor;
}

void Turns::hoverOver(scene::SceneObject* picked) {
    // Picking the same object again keeps the candidate and its spin untouched.
    if (picked == game_.HoveredStone) return;
    dropCandidate();
    if (picked && view::isStoneName(picked->Name)) {
        if (view::cellOfStone(game_.board, *picked).owner == EmptyCell) {
            // The spin restarts at 0 for each new candidate.
            game_.SpinAngle = 0.0;
            picked->material.Emission = view::HoverGlowColor;
            game_.HoveredStone = picked;
        } else {
            game_.HoveredStone = nullptr;
        }
    } else {
        game_.HoveredStone = nullptr;
    }
}

void Turns::press(PointerButton button) {
    Stone* stone = game_.HoveredStone;
    if (!game_.match.GameActive || button != PointerButton::Left || !stone ||
        view::cellOfStone(game_.board, *stone).owner != EmptyCell) {
        return;
    }
    const int player = game_.match.CurrentPlayer;
    view::cellOfStone(game_.board, *stone).owner = player;
    game_.match.LastMoveStone = stone;
    shell_.setUndoVisible(true);
    const Rgb& color = game_.players.PlayerColor[player - 1];
    stone->material.Diffuse = {float(color.r), float(color.g), float(color.b), 0.0f};
    stone->material.Emission = view::NoGlowColor;
    stone->resetRotation();
    game_.HoveredStone = nullptr;

    // On a win the match stops, so hover() ignores the pointer until the next New Game.
    if (checkWin(game_.board, player, game_.winningLine)) {
        hud_.Text = "Congratulations " + game_.players.PlayerName[player - 1] + ", you win!";
        game_.SpinAngle = 0.0;
        game_.match.GameActive = false;
        shell_.setUndoVisible(false);
    } else {
        setPlayer(otherPlayer(player));
    }
}

void Turns::undo() {
    Stone* stone = game_.match.LastMoveStone;
    if (!stone) return;
    stone->material.Diffuse = view::NeutralStoneColor;
    view::cellOfStone(game_.board, *stone).owner = EmptyCell;
    dropCandidate();
    game_.HoveredStone = nullptr;
    shell_.setUndoVisible(false);
    // Press has already passed the turn on, so this gives it back: after player 1's move the
    // current player is 2, and otherPlayer(2) = 1.
    setPlayer(otherPlayer(game_.match.CurrentPlayer));
}

}  // namespace rules
