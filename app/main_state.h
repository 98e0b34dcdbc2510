#pragma once

#include "rules/game.h"
#include "view/board_scene.h"
#include "view/split_spin.h"
#include "view/tuning.h"
#include "view/view_controls.h"

namespace app {

// What the main window keeps between events: the scene, the match, the split, the view
// controls and the tuning values.
struct MainState {
    view::BoardScene scene;
    rules::Game game;
    view::SplitState split;
    view::ViewControls controls;
    view::Tuning Tuning;
    // The first frame still has to read the settings and open the New Game dialog.
    bool StartupPending = false;
};

}  // namespace app
