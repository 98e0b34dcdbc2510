/*
 * Checks the scene that BoardScene builds and that createStones fills at spacing 2.5. The root
 * must hold the centre, the HUD line and the camera in that order, with the light as the camera's
 * only child. The 64 stones must sit under the centre in x, y, z order, each bound to its board
 * cell and placed on the lattice with the default look. It also checks the stone-name decoder and
 * how a stone keeps its roll angle.
 */
#include <gtest/gtest.h>

#include "view/board_scene.h"
#include "view/stones.h"

namespace {

struct Scene : ::testing::Test {
    // The fixture constructs scene and board first, then creates the stones, so each test starts
    // from a fully bound board.
    Scene() { view::createStones(scene, board, 2.5); }
    view::BoardScene scene;
    rules::Board board;
};

TEST_F(Scene, TheRootHoldsTheCentreTheHudLineAndTheCameraWithItsLight) {
    const auto& root = scene.GLScene1.children();
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root[0].get(), &scene.GLDummyCube1);
    EXPECT_EQ(root[1].get(), &scene.GLHUDText1);
    EXPECT_EQ(root[2].get(), &scene.GLCamera1);
    ASSERT_EQ(scene.GLCamera1.children().size(), 1u);
    EXPECT_EQ(scene.GLCamera1.children()[0].get(), &scene.GLLightSource1);
    EXPECT_EQ(scene.GLCamera1.TargetObject, &scene.GLDummyCube1);
    // The camera starts 15 units out on the negative z axis, aimed at the centre.
    EXPECT_EQ(scene.GLCamera1.Position, QVector3D(0, 0, -15));
    EXPECT_EQ(scene.GLCamera1.FocalLength, 50.0f);
    EXPECT_EQ(scene.GLCamera1.DepthOfView, 100.0f);
    EXPECT_TRUE(scene.GLHUDText1.Text.empty());
    EXPECT_EQ(scene.GLHUDText1.ModulateColor, QVector4D(0, 0, 1, 1));
    // The light rides with the camera: (2, 2, 0) in its frame, x to the camera's left.
    EXPECT_EQ(scene.GLLightSource1.worldPosition(), QVector3D(2, 2, -15));
}

TEST_F(Scene, TheStonesAreTheCentresChildrenInBoardOrderAndBoundToTheirCells) {
    const auto& stones = scene.GLDummyCube1.children();
    ASSERT_EQ(stones.size(), 64u);
    // i follows the same nesting as createStones, so the stone for (x, y, z) sits at index
    // (x-1)*16 + (y-1)*4 + (z-1): S111 at 0 and S444 at 63.
    int i = 0;
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y)
            for (int z = 1; z <= 4; ++z, ++i) {
                EXPECT_EQ(stones[i]->Name, view::StoneName(x, y, z));
                EXPECT_EQ(board.at(x, y, z).stone, stones[i].get());
                // A freshly bound cell has owner 0.
                EXPECT_EQ(board.at(x, y, z).owner, 0);
                EXPECT_EQ(view::decodeStoneName(stones[i]->Name), (view::CellCoord{x, y, z}));
            }
    EXPECT_EQ(stones.front()->Name, "S111");
    EXPECT_EQ(stones.back()->Name, "S444");
}

TEST_F(Scene, StonesStandOnTheLatticeWithTheDefaultLook) {
    // Each coordinate is (i - 2.5) * 2.5. Index 1 gives -3.75 and index 4 gives 3.75, so cell (3,
    // 1, 2) lands at (1.25, -3.75, -1.25).
    EXPECT_EQ(board.at(1, 1, 1).stone->Position, QVector3D(-3.75f, -3.75f, -3.75f));
    EXPECT_EQ(board.at(4, 4, 4).stone->Position, QVector3D(3.75f, 3.75f, 3.75f));
    EXPECT_EQ(board.at(3, 1, 2).stone->Position, QVector3D(1.25f, -3.75f, -1.25f));
    const scene::SceneObject& stone = *board.at(2, 2, 2).stone;
    EXPECT_EQ(stone.Scale, QVector3D(1, 1, 1));
    EXPECT_TRUE(stone.Visible);
    EXPECT_EQ(stone.material.Diffuse, QVector4D(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(stone.material.Emission, QVector4D(0, 0, 0, 1));
}

// Each digit is read from its own character position. Names are case-sensitive, so an empty name,
// a non-stone name and "s111" are all rejected.
TEST(StoneName, DecodesXYAndZFromTheirOwnCharacters) {
    EXPECT_EQ(view::decodeStoneName("S312"), (view::CellCoord{3, 1, 2}));
    EXPECT_TRUE(view::isStoneName("S111"));
    EXPECT_FALSE(view::isStoneName("GLCamera1"));
    EXPECT_FALSE(view::isStoneName(""));
    EXPECT_FALSE(view::isStoneName("s111"));
}

TEST(StoneAngles, TurnByTheChangeAndHoldTheAngleWithinOneTurn) {
    scene::SceneObject stone(scene::Kind::Cube);
    stone.Position = {1, 2, 3};
    stone.Scale = {2, 2, 2};
    stone.setRollAngle(90);
    EXPECT_FLOAT_EQ(stone.RollAngle(), 90);
    // Roll turns about the direction axis (z): the side axis x goes to y.
    const QVector3D side = stone.orientation().rotatedVector({1, 0, 0});
    EXPECT_NEAR(side.y(), 1.0f, 1e-6f);
    stone.setRollAngle(540);  // a quarter and a whole turn more, held as 180
    EXPECT_FLOAT_EQ(stone.RollAngle(), 180);
    // Held at 180 degrees, the side axis points the opposite way, to -x.
    EXPECT_NEAR(stone.orientation().rotatedVector({1, 0, 0}).x(), -1.0f, 1e-6f);
    // resetRotation clears the orientation and the roll angle but leaves position and scale alone.
    stone.resetRotation();
    EXPECT_EQ(stone.orientation(), QQuaternion());
    EXPECT_EQ(stone.RollAngle(), 0);
    EXPECT_EQ(stone.Position, QVector3D(1, 2, 3));
    EXPECT_EQ(stone.Scale, QVector3D(2, 2, 2));
}

}  // namespace
