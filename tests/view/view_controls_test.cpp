#include <gtest/gtest.h>

#include <cmath>

#include "view/board_scene.h"
#include "view/view_controls.h"

namespace {

struct Controls : ::testing::Test {
    Controls() { view::createStones(scene, board, 2.5); }

    scene::Camera& camera() { return scene.GLCamera1; }
    // Angle between the camera's line and the up direction, in degrees.
    double elevation() const {
        const QVector3D p = scene.GLCamera1.Position.normalized();
        return std::acos(double(p.y())) * 180 / M_PI;
    }
    // Heading around the vertical axis in degrees, 0 at the start, growing to the camera's left.
    double heading() const {
        const QVector3D p = scene.GLCamera1.Position;
        return std::atan2(double(p.x()), double(-p.z())) * 180 / M_PI;
    }
    void drag(bool right, bool middle, int fromX, int fromY, int toX, int toY) {
        controls.LastPointerX = fromX;
        controls.LastPointerY = fromY;
        view::dragSteps(controls, camera(), right, middle, toX, toY);
    }
    float scale() const { return board.at(3, 2, 4).stone->Scale.x(); }

    view::BoardScene scene;
    rules::Board board;
    view::ViewControls controls;
    view::Tuning tuning;
};

TEST_F(Controls, RightDragTurnsTheCameraAroundTheCube) {
    drag(true, false, 100, 100, 110, 100);
    EXPECT_NEAR(heading(), 10.0, 1e-4) << "towards the camera's own left";
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-4f);
    EXPECT_EQ(controls.LastPointerX, 110);
    view::dragSteps(controls, camera(), true, false, 100, 100);
    EXPECT_NEAR(heading(), 0.0, 1e-4);
    EXPECT_NEAR(camera().Position.x(), 0.0f, 1e-4f);
}

TEST_F(Controls, DraggingUpMovesTheCameraDownUntilJustShortOfBelow) {
    drag(true, false, 100, 300, 100, 290);
    EXPECT_NEAR(elevation(), 100.0, 1e-3);
    view::dragSteps(controls, camera(), true, false, 100, 100);
    EXPECT_NEAR(elevation(), 180.0 - 0.025 * 180 / M_PI, 1e-3);
    view::dragSteps(controls, camera(), true, false, 100, 110);
    EXPECT_NEAR(elevation(), 180.0 - 0.025 * 180 / M_PI - 10, 1e-3);
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-4f);
}

TEST_F(Controls, MiddleDragScalesTheDistanceByTheRowRatio) {
    struct Case {
        int from, to;
        double distance;
    } cases[] = {{200, 400, 7.5}, {200, 100, 30.0}, {200, 200, 15.0}};
    for (const Case& c : cases) {
        camera().Position = {0, 0, -15};
        drag(false, true, 50, c.from, 50, c.to);
        EXPECT_NEAR(camera().Position.length(), c.distance, 1e-4) << c.from << "→" << c.to;
    }
    camera().Position = {0, 0, -15};
    drag(false, true, 50, 200, 50, 400);
    view::dragSteps(controls, camera(), false, true, 50, 200);
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-5f);
}

TEST_F(Controls, BothButtonsOnlyTurn) {
    drag(true, true, 100, 100, 130, 100);
    EXPECT_NEAR(heading(), 30.0, 1e-4);
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-4f);
}

TEST_F(Controls, AMoveWithoutRightOrMiddleChangesNothing) {
    drag(false, false, 100, 100, 200, 300);
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    EXPECT_EQ(controls.LastPointerX, 100);
    EXPECT_EQ(controls.LastPointerY, 100);
}

TEST_F(Controls, TheTopRowNeverPutsTheCameraOntoItsTarget) {
    drag(false, true, 50, 0, 50, 100);  // factor 0
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    drag(false, true, 50, 100, 50, 0);  // no finite factor
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    drag(false, true, 50, 0, 50, 0);  // 0 / 0
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    EXPECT_EQ(controls.LastPointerY, 0);
    view::dragSteps(controls, camera(), false, true, 50, 10);
    view::dragSteps(controls, camera(), false, true, 50, 20);
    EXPECT_NEAR(camera().Position.length(), 7.5f, 1e-5f);
}

TEST_F(Controls, TheWheelHidesAndShowsLayersFromTheTop) {
    struct Case {
        int delta;
        int layers;
    } steps[] = {{120, 4}, {-120, 3}, {0, 2}, {-1, 1}, {-120, 1}, {1, 2}, {5000, 3}, {1, 4}};
    for (const Case& step : steps) {
        view::wheelStep(controls, board, step.delta);
        EXPECT_EQ(controls.VisibleLayers, step.layers) << step.delta;
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 4; ++y)
                for (int z = 1; z <= 4; ++z)
                    EXPECT_EQ(board.at(x, y, z).stone->Visible, y <= step.layers);
    }
}

TEST_F(Controls, UpAndDownResizeEveryStoneUpToTheSpacing) {
    for (int i = 0; i < 18; ++i)
        view::resizeStep(board, tuning, 38);
    EXPECT_NEAR(scale(), std::pow(1.05, 18), 1e-4);
    view::resizeStep(board, tuning, 38);
    EXPECT_EQ(scale(), 2.5f);
    view::resizeStep(board, tuning, 38);
    EXPECT_EQ(scale(), 2.5f);
    for (const auto& cell : board)
        EXPECT_EQ(cell.stone->Scale, QVector3D(2.5f, 2.5f, 2.5f));
    for (int i = 0; i < 20; ++i)
        view::resizeStep(board, tuning, 40);
    EXPECT_NEAR(scale(), 2.5 / std::pow(1.05, 20), 1e-4);
    for (int key : {32, 37, 39, 65, 0})
        view::resizeStep(board, tuning, key);
    EXPECT_NEAR(scale(), 0.942, 1e-3);
}

TEST_F(Controls, NineteenUpsThenTwentyOneDownsGiveAbout0897) {
    for (int i = 0; i < 19; ++i)
        view::resizeStep(board, tuning, 38);
    for (int i = 0; i < 21; ++i)
        view::resizeStep(board, tuning, 40);
    EXPECT_NEAR(scale(), 0.897, 1e-3);
}

TEST_F(Controls, EndlessDownsNeverShrinkAStoneToNothing) {
    for (int i = 0; i < 3000; ++i)
        view::resizeStep(board, tuning, 40);
    EXPECT_GT(scale(), 0.0f);
    view::resizeStep(board, tuning, 38);
    EXPECT_GT(scale(), 0.0f);
}

TEST_F(Controls, EndlessZoomNeverPutsTheCameraOnItsTargetOrAtInfinity) {
    for (int i = 0; i < 40; ++i)
        drag(false, true, 50, 1, 50, 439);
    const float nearest = camera().Position.length();
    EXPECT_GT(nearest, 0.0f);
    drag(false, true, 50, 439, 50, 1);
    EXPECT_GT(camera().Position.length(), nearest) << "it can still come back out";
    for (int i = 0; i < 80; ++i)
        drag(false, true, 50, 439, 50, 1);
    EXPECT_TRUE(std::isfinite(camera().Position.length()));
}

TEST_F(Controls, ResizeSettingsOutOfTheOrdinary) {
    struct Case {
        double spacing, accuracy;
        int key;
        float expected;
    } cases[] = {
        {0.8, 1.05, 38, 0.8f},   // the cap shrinks the stones
        {0.8, 1.05, 40, 0.8f},   // Down caps too
        {2.5, 1.0, 38, 1.0f},    // a factor of 1 does nothing
        {2.5, 0.0, 38, 1.0f},    // no usable factor: ignored
        {2.5, -1.05, 40, 1.0f},  // likewise
        {2.5, 0.5, 38, 0.5f},    // below 1: Up shrinks, as the setting says
    };
    for (const Case& c : cases) {
        for (auto& cell : board)
            cell.stone->Scale = {1, 1, 1};
        tuning.StoneSpacing = c.spacing;
        tuning.StoneResizeAccuracy = c.accuracy;
        view::resizeStep(board, tuning, c.key);
        EXPECT_FLOAT_EQ(scale(), c.expected) << c.spacing << " " << c.accuracy << " " << c.key;
    }
}

}  // namespace
