/*
 * Builds the main window's scene graph. The constructor adds the centre dummy, the HUD text and
 * the camera to the root in that order, adds the light under the camera, and places them.
 * createStones hangs the 64 cubes under the centre on a lattice and stores each cube's pointer in
 * its board cell.
 */
#include "view/board_scene.h"

#include "view/stones.h"

namespace view {

// Members are initialized in declaration order, GLScene1 first, so the root exists before children
// are added. The camera also exists before its light is added to it.
BoardScene::BoardScene()
    : GLDummyCube1(GLScene1.addChild(scene::Kind::Dummy, "GLDummyCube1")),
      GLHUDText1(GLScene1.addChild<scene::HudText>("GLHUDText1")),
      GLCamera1(GLScene1.addChild<scene::Camera>("GLCamera1")),
      GLLightSource1(GLCamera1.addChild<scene::LightSource>("GLLightSource1")) {
    GLHUDText1.Position = {15.0f, 10.0f, 0.0f};
    GLCamera1.Position = {0.0f, 0.0f, -15.0f};
    GLCamera1.TargetObject = &GLDummyCube1;
    GLLightSource1.Position = {2.0f, 2.0f, 0.0f};
}

namespace {
float latticeCoordinate(int i, double spacing) {
    // For i = 1..4 this gives -1.5, -0.5, 0.5 and 1.5 spacings, centred on the dummy. At 2.5 that
    // is -3.75 to 3.75.
    return static_cast<float>((i - 2.5L) * static_cast<long double>(spacing));
}
}  // namespace

void createStones(BoardScene& scene, rules::Board& board, double stoneSpacing) {
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 4; ++y) {
            for (int z = 1; z <= 4; ++z) {
                scene::SceneObject& stone = scene.GLDummyCube1.addChild(scene::Kind::Cube);
                stone.Name = StoneName(x, y, z);
                stone.Position = {latticeCoordinate(x, stoneSpacing),
                                  latticeCoordinate(y, stoneSpacing),
                                  latticeCoordinate(z, stoneSpacing)};
                // Later code such as splitStep reaches the stones through these board pointers.
                board.at(x, y, z).stone = &stone;
            }
        }
    }
}

}  // namespace view
