#pragma once

#include "app/main_window.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"

namespace app {

// What must be settled before the application object exists: GL's surface format and Qt's
// frame pacing.
void prepareApplication();
// Title and icon of the application object.
void titleApplication();
// Whether this machine can draw the view; where it cannot, says so in the error box.
bool openGLIsEnough();

// The program's three windows, made in this order and kept until it ends.
struct Windows {
    Windows();

    TFMain FMain;
    dialogs::TFNewGame FNewGame;
    dialogs::TFHelp FHelp;
};

}  // namespace app
