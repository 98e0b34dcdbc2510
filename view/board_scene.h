#pragma once

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "rules/board.h"

namespace view {

// The 3D scene of the main window: the centre object that holds the stones, the HUD line and
// the camera with its light, as designed.
class BoardScene {
  public:
    BoardScene();

    scene::SceneObject GLScene1{scene::Kind::Dummy};
    scene::SceneObject& GLDummyCube1;
    scene::HudText& GLHUDText1;
    scene::Camera& GLCamera1;
    scene::LightSource& GLLightSource1;
};

// Creates the 64 stones x outermost, then y, then z, as children of GLDummyCube1, placed
// `stoneSpacing` apart around it, and binds each to its cell of `board`.
void createStones(BoardScene& scene, rules::Board& board, double stoneSpacing);

}  // namespace view
