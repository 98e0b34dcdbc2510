#pragma once

#include "rules/turns.h"

namespace bench {

// A match shell that confirms every New Game at once and shows nothing: benchmarks play
// matches without dialogs.
struct ConfirmingShell : rules::MatchShell {
    bool showNewGameDialog() override { return true; }
    void setUndoVisible(bool) override {}
};

}  // namespace bench
