#pragma once

#include "platform/scene/camera.h"
#include "rules/board.h"
#include "view/tuning.h"

namespace view {

struct ViewControls {
    // View pixels of the latest press on the view or the latest drag step.
    int LastPointerX = 0;
    int LastPointerY = 0;
    // Layers shown, from the bottom: 1..4.
    int VisibleLayers = 4;
};

// The drags of a pointer move: orbit with the right button, then zoom with the middle one.
void dragSteps(ViewControls& controls, scene::Camera& camera, bool rightHeld, bool middleHeld,
               int x, int y);

// One wheel event: one layer shown (delta > 0) or hidden (delta <= 0).
void wheelStep(ViewControls& controls, rules::Board& board, int wheelDelta);

// Up (38) grows and Down (40) shrinks every stone by StoneResizeAccuracy, capped at
// StoneSpacing; other keys do nothing.
void resizeStep(rules::Board& board, const Tuning& tuning, int key);

}  // namespace view
