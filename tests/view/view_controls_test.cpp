/*
 * Checks the view controls and how robust the camera is. Right drags orbit the camera at one
 * degree per pixel, and pitch stops 0.025 radians short of straight below. Middle drags scale the
 * distance by the ratio of the start row to the end row, skipping factors that are zero or not
 * finite. The wheel hides or shows one layer from the top, and Up and Down resize all stones
 * within the spacing. Parameterized and random walks then check that zooms and orbits never leave
 * the camera infinite, on its target, or unable to return to distance 15.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "view/board_scene.h"
#include "view/view_controls.h"

namespace {

struct Controls : ::testing::Test {
    Controls() { view::createStones(scene, board, 2.5); }

    scene::Camera& camera() { return scene.GLCamera1; }
    // Angle between the camera's line and the up direction, in degrees.
    double elevation() const {
        const QVector3D p = scene.GLCamera1.Position.normalized();
        // acos of the unit position's y: the start position (0, 0, -15) gives 90.
        return std::acos(double(p.y())) * 180 / M_PI;
    }
    // Heading around the vertical axis in degrees, 0 at the start, growing to the camera's left.
    double heading() const {
        const QVector3D p = scene.GLCamera1.Position;
        // atan2(x, -z) is 0 at the start and grows as the camera moves to +x.
        return std::atan2(double(p.x()), double(-p.z())) * 180 / M_PI;
    }
    void drag(bool right, bool middle, int fromX, int fromY, int toX, int toY) {
        // dragSteps measures motion from the last pointer position, so the helper seeds it with
        // the start point.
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
    // The last pointer now holds the drag's end point, so the next step from 110 back to 100
    // undoes the turn.
    EXPECT_EQ(controls.LastPointerX, 110);
    view::dragSteps(controls, camera(), true, false, 100, 100);
    EXPECT_NEAR(heading(), 0.0, 1e-4);
    EXPECT_NEAR(camera().Position.x(), 0.0f, 1e-4f);
}

TEST_F(Controls, DraggingUpMovesTheCameraDownUntilJustShortOfBelow) {
    // Dragging up 10 pixels raises the elevation from 90 to 100, so the camera drops below the
    // centre.
    drag(true, false, 100, 300, 100, 290);
    EXPECT_NEAR(elevation(), 100.0, 1e-3);
    view::dragSteps(controls, camera(), true, false, 100, 100);
    // Pitch stops 0.025 radians, about 1.43 degrees, short of straight below.
    EXPECT_NEAR(elevation(), 180.0 - 0.025 * 180 / M_PI, 1e-3);
    view::dragSteps(controls, camera(), true, false, 100, 110);
    // From the limit, a 10-pixel drag down turns back a full 10 degrees; nothing sticks.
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
    // The reverse drag, 400 to 200, multiplies by 2 and restores 15.
    view::dragSteps(controls, camera(), false, true, 50, 200);
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-5f);
}

TEST_F(Controls, BothButtonsOnlyTurn) {
    drag(true, true, 100, 100, 130, 100);
    EXPECT_NEAR(heading(), 30.0, 1e-4);
    EXPECT_NEAR(camera().Position.length(), 15.0f, 1e-4f);
}

TEST_F(Controls, AMoveWithoutRightOrMiddleChangesNothing) {
    // With neither button held, neither the camera nor the last pointer changes.
    drag(false, false, 100, 100, 200, 300);
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    EXPECT_EQ(controls.LastPointerX, 100);
    EXPECT_EQ(controls.LastPointerY, 100);
}

TEST_F(Controls, TheTopRowNeverPutsTheCameraOntoItsTarget) {
    // The factor 0 / 100 would put the camera on its target, so the zoom is skipped.
    drag(false, true, 50, 0, 50, 100);  // factor 0
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    drag(false, true, 50, 100, 50, 0);  // no finite factor
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    drag(false, true, 50, 0, 50, 0);  // 0 / 0
    EXPECT_EQ(camera().Position, QVector3D(0, 0, -15));
    EXPECT_EQ(controls.LastPointerY, 0);
    // 0 to 10 is also skipped, but the last pointer row becomes 10, so 10 to 20 then halves the
    // distance to 7.5.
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
    // Key 38 multiplies by 1.05 each time: 1.05^18 ≈ 2.407, and the 19th step would give 2.527,
    // above the spacing.
    for (int i = 0; i < 18; ++i)
        view::resizeStep(board, tuning, 38);
    EXPECT_NEAR(scale(), std::pow(1.05, 18), 1e-4);
    view::resizeStep(board, tuning, 38);
    EXPECT_EQ(scale(), 2.5f);
    view::resizeStep(board, tuning, 38);
    EXPECT_EQ(scale(), 2.5f);
    // Every stone gets the same scale.
    for (const auto& cell : board)
        EXPECT_EQ(cell.stone->Scale, QVector3D(2.5f, 2.5f, 2.5f));
    for (int i = 0; i < 20; ++i)
        view::resizeStep(board, tuning, 40);
    EXPECT_NEAR(scale(), 2.5 / std::pow(1.05, 20), 1e-4);
    // Other key codes leave the scale unchanged.
    for (int key : {32, 37, 39, 65, 0})
        view::resizeStep(board, tuning, key);
    EXPECT_NEAR(scale(), 0.942, 1e-3);
}

TEST_F(Controls, NineteenUpsThenTwentyOneDownsGiveAbout0897) {
    for (int i = 0; i < 19; ++i)
        view::resizeStep(board, tuning, 38);
    for (int i = 0; i < 21; ++i)
        view::resizeStep(board, tuning, 40);
    // 18 Ups reach 2.407, the 19th caps it at 2.5, and 2.5 / 1.05^21 ≈ 0.897.
    EXPECT_NEAR(scale(), 0.897, 1e-3);
}

TEST_F(Controls, EndlessDownsNeverShrinkAStoneToNothing) {
    // Dividing by 1.05 3000 times would underflow a float, yet the scale must stay above 0.
    for (int i = 0; i < 3000; ++i)
        view::resizeStep(board, tuning, 40);
    EXPECT_GT(scale(), 0.0f);
    view::resizeStep(board, tuning, 38);
    EXPECT_GT(scale(), 0.0f);
}

TEST_F(Controls, EndlessZoomNeverPutsTheCameraOnItsTargetOrAtInfinity) {
    // Each drag multiplies by 1/439, and forty of them would take 15 far below the smallest float.
    for (int i = 0; i < 40; ++i)
        drag(false, true, 50, 1, 50, 439);
    const float nearest = camera().Position.length();
    EXPECT_GT(nearest, 0.0f);
    drag(false, true, 50, 439, 50, 1);
    EXPECT_GT(camera().Position.length(), nearest) << "it can still come back out";
    // Each drag multiplies by 439; eighty of them would overflow a float.
    for (int i = 0; i < 80; ++i)
        drag(false, true, 50, 439, 50, 1);
    EXPECT_TRUE(std::isfinite(camera().Position.length()));
}

// The camera's line to the cube's centre in double: in float its length can overflow.
double distanceOf(const scene::Camera& camera) {
    const QVector3D p = camera.Position;
    // hypot in double avoids squaring float components that could overflow.
    return std::hypot(double(p.x()), double(p.y()), double(p.z()));
}

// What is wrong with the camera's state, or nothing: it must stay finite, off its target,
// looking at it, and able to come back to the cube in a few zooms.
std::string cameraFault(scene::Camera& camera) {
    const double distance = distanceOf(camera);
    // A distance of zero means the camera sits on its target.
    if (!std::isfinite(distance) || distance == 0) return "lost: " + std::to_string(distance);
    const QVector3D towards = camera.direction();
    if (std::abs(double(towards.length()) - 1) > 1e-4) return "looks nowhere";
    // The translation entry of the view matrix must be finite.
    if (!std::isfinite(camera.viewMatrix()(0, 3))) return "no view";
    const QVector3D where = camera.Position;
    for (int zoom = 0; zoom < 3; ++zoom)
        camera.adjustDistanceToTarget(float(std::clamp(15 / distanceOf(camera), 1e-30, 1e30)));
    const double back = distanceOf(camera);
    // The position is restored, so the check leaves the walk where it was.
    camera.Position = where;
    if (std::abs(back - 15) > 1e-3) return "cannot come back";
    return {};
}

struct Walk {
    const char* name;
    int zoomsOut, zoomsIn;  // middle drags from the bottom row to row 1, and back
    float pitch, turn;      // then one right drag of that many pixels
    int rounds = 1;         // all of it again, zooming out
    int laterRow = 2;       // from this row to the one above it after the first round
};

class ExtremeWalks : public Controls, public ::testing::WithParamInterface<Walk> {};

TEST_P(ExtremeWalks, LeaveTheCameraFiniteAndAbleToComeBack) {
    const Walk& walk = GetParam();
    for (int round = 0; round < walk.rounds; ++round) {
        for (int i = 0; i < walk.zoomsOut; ++i)
            drag(false, true, 50, round == 0 ? 438 : walk.laterRow, 50,
                 round == 0 ? 1 : walk.laterRow - 1);
        for (int i = 0; i < walk.zoomsIn; ++i)
            drag(false, true, 50, 1, 50, 438);
        const double distance = distanceOf(camera());
        // Orbit is called directly with the pitch and turn in pixels, so values near the float
        // maximum can be tried.
        camera().orbit(walk.pitch, walk.turn);
        ASSERT_EQ(cameraFault(camera()), "") << "round " << round;
        // Orbiting must keep the distance to within a relative 1e-6.
        EXPECT_NEAR(distanceOf(camera()) / distance, 1.0, 1e-6) << "turning keeps the distance";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Camera, ExtremeWalks,
    ::testing::Values(Walk{"FarOutThenTurned", 20, 0, -40, 25},
                      Walk{"FarOutTurnedFartherOutAndTurned", 20, 0, -40, 45, 2, 11},
                      Walk{"FarOutThenOverThePole", 40, 0, 300, 0},
                      Walk{"FarOutThenTurnedManyTimes", 60, 0, 1e6f, -1e7f},
                      Walk{"NearInThenTurned", 0, 30, 17, -90},
                      Walk{"OutAndBackThenTurned", 40, 40, 5, 5},
                      Walk{"AtTheStartThenTurnedAbsurdly", 0, 0, 3e38f, -3e38f}),
    [](const auto& info) { return std::string(info.param.name); });

// Many thousands of random walks of zooms from any row to any row, the top row included, and
// turns of any size: every step keeps the camera sound.
TEST_F(Controls, RandomZoomAndOrbitWalksNeverLoseTheCamera) {
    // A fixed seed makes every failure reproducible. A third of the steps orbit by up to 2000
    // pixels, and the rest zoom between rows 0 and 440, so the top row and rows past the view are
    // included.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> row(0, 440), pixels(-2000, 2000), kind(0, 2);
    for (int walk = 0; walk < 4000; ++walk) {
        // Each walk restarts from the camera's starting position.
        camera().Position = QVector3D(0, 0, -15);
        for (int step = 0; step < 60; ++step) {
            if (kind(random) == 0) {
                camera().orbit(float(pixels(random)), float(pixels(random)));
            } else {
                drag(false, true, 0, row(random), 0, row(random));
            }
            const std::string fault = cameraFault(camera());
            ASSERT_EQ(fault, "") << "walk " << walk << ", step " << step;
        }
    }
}

// The cases: spacing 0.8 lies below the starting scale 1, so both Up and Down end at 0.8. Factors
// 1, 0 and -1.05 leave the scale at 1. Factor 0.5 halves it on Up.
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
        // resizeStep changes every stone, so each case resets them all to 1.
        for (auto& cell : board)
            cell.stone->Scale = {1, 1, 1};
        tuning.StoneSpacing = c.spacing;
        tuning.StoneResizeAccuracy = c.accuracy;
        view::resizeStep(board, tuning, c.key);
        EXPECT_FLOAT_EQ(scale(), c.expected) << c.spacing << " " << c.accuracy << " " << c.key;
    }
}

}  // namespace
