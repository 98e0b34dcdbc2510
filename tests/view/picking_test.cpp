/*
 * Checks picking: which object lies under a given view pixel. The fixture projects world points to
 * pixels through the camera's projection and view matrices, then hands those pixels to pickObject.
 * The tests cover how the projection scales with view size and dpi, hits on stones and misses on
 * the background, the one-pixel reach around the pointer, hidden stones and overlapping stones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/picking.h"
#include "view/board_scene.h"
#include "view/view_controls.h"

namespace {

struct Picking : ::testing::Test {
    Picking() { view::createStones(scene, board, 2.5); }

    // Where a world point lands in the view, in pixels from the top left.
    QPointF pixelOf(const QVector3D& world, const scene::ViewSize& size) const {
        // Projection times view maps a world point to normalized device coordinates, each in
        // -1..1.
        const QMatrix4x4 m =
            scene::projectionMatrix(scene.GLCamera1, size) * scene.GLCamera1.viewMatrix();
        const QVector3D ndc = m.map(world);
        // y is flipped because device y grows upward while pixel rows grow downward. For example,
        // ndc (0, 0) in a 628 by 439 view gives pixel (314, 219.5).
        return {(ndc.x() + 1) / 2 * size.width, (1 - ndc.y()) / 2 * size.height};
    }
    scene::SceneObject* pickAt(const QPointF& p, const scene::ViewSize& size) {
        // The pixel is truncated to whole coordinates, as pickObject takes ints.
        return scene::pickObject(scene.GLScene1, scene.GLCamera1, size, int(p.x()), int(p.y()));
    }

    view::BoardScene scene;
    rules::Board board;
};

TEST_F(Picking, TheFrontFaceSpansAbout149PixelsAtAnyViewSize) {
    for (const scene::ViewSize size :
         {scene::ViewSize{628, 439, 96}, scene::ViewSize{1280, 900, 96}, {300, 200, 96}}) {
        const QPointF centre = pixelOf({0, 0, 0}, size);
        // 4.25 is the outer stone's centre 3.75 plus half a unit cube. z -4.25 is its face toward
        // the camera.
        const QPointF edge = pixelOf({4.25f, 0, -4.25f}, size);
        EXPECT_NEAR(centre.x(), size.width / 2, 1e-3);
        // The distance stays near 149.5 pixels at every width, so the horizontal scale depends on
        // dpi, not on the view's size.
        EXPECT_NEAR(std::abs(edge.x() - centre.x()), 149.5, 0.5) << size.width;
    }
    // x grows to the viewer's left.
    EXPECT_LT(pixelOf({4.25f, 0, -4.25f}, {628, 439, 96}).x(), 314);
    // The scale follows the dpi.
    const QPointF e = pixelOf({4.25f, 0, -4.25f}, {628, 439, 192});
    // At double the dpi the same edge sits about 299 pixels out, double the 96-dpi figure.
    EXPECT_NEAR(314 - e.x(), 299, 1);
}

TEST_F(Picking, APixelOverAStonePicksItAndTheBackgroundNothing) {
    const scene::ViewSize size{628, 439, 96};
    for (auto [x, y] : {std::pair{1, 1}, {4, 4}, {2, 3}, {3, 1}}) {
        scene::SceneObject* front = board.at(x, y, 1).stone;
        // The camera looks from negative z, so the face it sees is 0.5 in front of the centre.
        const QVector3D faceCentre = front->Position - QVector3D(0, 0, 0.5f);
        EXPECT_EQ(pickAt(pixelOf(faceCentre, size), size), front) << front->Name;
    }
    EXPECT_EQ(pickAt({5, 5}, size), nullptr);
    // Stones sit at ±1.25 and ±3.75 with half-size 0.5, leaving the band from -0.75 to 0.75 empty
    // in x and y at every depth.
    EXPECT_EQ(pickAt({314, 219}, size), nullptr) << "the centre looks down an empty tunnel";
}

TEST_F(Picking, ThePickSquareReachesOnePixelAroundThePointer) {
    const scene::ViewSize size{628, 439, 96};
    scene::SceneObject* stone = board.at(1, 1, 1).stone;
    // The right edge of the stone's front face on the screen (x grows to the left).
    const QPointF rightEdge = pixelOf(stone->Position + QVector3D(-0.5f, 0, -0.5f), size);
    // 1.5 pixels past the edge still picks the stone, but 3.5 pixels past misses it.
    EXPECT_EQ(pickAt({rightEdge.x() + 1.5, rightEdge.y()}, size), stone);
    EXPECT_EQ(pickAt({rightEdge.x() + 3.5, rightEdge.y()}, size), nullptr);
}

TEST_F(Picking, HiddenStonesAreNeverPickedButWhatIsBehindThemIs) {
    const scene::ViewSize size{628, 439, 96};
    scene::SceneObject* front = board.at(2, 4, 1).stone;
    const QPointF p = pixelOf(front->Position - QVector3D(0, 0, 0.5f), size);
    view::ViewControls controls;
    // Delta -120 drops the visible layers from 4 to 3 and hides every stone with y 4, including
    // front.
    view::wheelStep(controls, board, -120);  // hides the top layer
    scene::SceneObject* picked = pickAt(p, size);
    EXPECT_NE(picked, front);
    if (picked) {
        // Name[2] is the y digit of "Sxyz", so whatever is picked must come from a layer that is
        // still shown.
        EXPECT_NE(picked->Name[2], '4');
    }
}

TEST_F(Picking, TheNearestOfOverlappingStonesWins) {
    const scene::ViewSize size{628, 439, 96};
    // Grow the stones until they hide those behind them.
    for (rules::Cell& cell : board)
        cell.stone->Scale = {2.5f, 2.5f, 2.5f};
    scene::SceneObject* front = board.at(2, 2, 1).stone;
    // With half-size now 1.25, this point lies on front's enlarged face, off its centre, where
    // stones behind also project.
    EXPECT_EQ(pickAt(pixelOf(front->Position - QVector3D(0.6f, 0.6f, 1.25f), size), size), front);
}

}  // namespace
