#pragma once

#include "platform/scene/camera.h"
#include "rules/game.h"
#include "view/tuning.h"

namespace view {

struct SplitState {
    int SplitDirection = 0;    // -1 closing, 0 at rest, +1 opening
    double SplitFactor = 0.0;  // 0 closed, 1 fully split; exactly one of them at rest
};

// Space: starts, stops or reverses the split.
void spaceKey(SplitState& split);

// One frame of the split: moves the factor, eases the camera out or in and lays out all 64
// stones, each z-layer shifted by (z - 2.5) × factor × the split offsets.
void splitStep(SplitState& split, const Tuning& tuning, rules::Board& board, scene::Camera& camera,
               double deltaTime);

// Advances the spin clock and tumbles the stones of the winning line / the hovered stone.
void spinWinningLine(rules::Game& game, const Tuning& tuning, double deltaTime);
void spinHoveredStone(rules::Game& game, const Tuning& tuning, double deltaTime);

}  // namespace view
