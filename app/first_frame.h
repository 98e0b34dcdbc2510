#pragma once

#include <functional>

#include "app/main_state.h"

namespace dialogs {
class TFNewGame;
}

namespace app {

// The start-up that needs all three windows, run once on the first frame: reads the tuning
// values and the stored players, pre-fills the New Game dialog and issues `newGame`. A colour
// that does not convert ends it with a ConversionError; what was done before stays done.
void firstFrameStartup(MainState& state, dialogs::TFNewGame& newGameDialog,
                       const std::function<void()>& newGame);

}  // namespace app
