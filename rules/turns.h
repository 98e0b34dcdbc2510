#pragma once

#include "platform/scene/camera.h"
#include "rules/game.h"

namespace rules {

enum class PointerButton { Left, Right, Middle, Other };

// What a match needs from the window around it.
class MatchShell {
  public:
    virtual ~MatchShell() = default;
    // Shows the New Game dialog modally; on OK the dialog has filled the player table.
    // Returns whether it was confirmed.
    virtual bool showNewGameDialog() = 0;
    virtual void setUndoVisible(bool visible) = 0;
};

// A match: the New Game command, turns and the prompt, the hovered candidate, moves, the win
// and one level of Undo.
class Turns {
  public:
    Turns(Game& game, scene::HudText& hud, MatchShell& shell)
        : game_(game), hud_(hud), shell_(shell) {}

    void newGame();
    void setPlayer(int player);
    // The hover step of a pointer move; `pick` finds the object under the pointer and is only
    // asked while a match runs.
    template <class Pick>
    void hover(Pick&& pick) {
        if (game_.match.GameActive) hoverOver(pick());
    }
    // The move of a button press on the view.
    void press(PointerButton button);
    void undo();

  private:
    void hoverOver(scene::SceneObject* picked);
    void dropCandidate();

    Game& game_;
    scene::HudText& hud_;
    MatchShell& shell_;
};

}  // namespace rules
