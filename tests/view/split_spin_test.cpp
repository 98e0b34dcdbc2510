/*
 * Checks the split, in which layers spread apart while the camera zooms, and the spin, in which
 * stones tumble. The fixture runs splitStep frame by frame, and only while a direction is set.
 * spaceKey starts, reverses or stops the motion. The expected layouts follow from the default
 * Tuning: at factor 1 a layer z is shifted by (z - 2.5) * 2 in x, and its depth changes from (z -
 * 2.5) * 2.5 to (z - 2.5) * -7.5. The spin tests check that one clock drives roll, pitch and turn
 * at 2, 3 and 5 times its angle, and how that clock wraps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "view/board_scene.h"
#include "view/split_spin.h"

namespace {

struct Split : ::testing::Test {
    Split() { view::createStones(scene, game.board, 2.5); }

    double cameraDistance() const { return scene.GLCamera1.Position.length(); }
    // Once splitStep sets the direction to 0, the remaining frames do nothing.
    void runFrames(int frames, double deltaTime) {
        for (int i = 0; i < frames; ++i) {
            if (split.SplitDirection != 0) {
                view::splitStep(split, tuning, game.board, scene.GLCamera1, deltaTime);
            }
        }
    }
    QVector3D at(int x, int y, int z) const { return game.board.at(x, y, z).stone->Position; }

    view::BoardScene scene;
    rules::Game game;
    view::SplitState split;
    view::Tuning tuning;
};

TEST_F(Split, SpaceStartsStopsAndReverses) {
    struct Case {
        int direction;
        double factor;
        int expected;
    } cases[] = {{0, 0.0, 1}, {0, 1.0, -1}, {1, 0.3, -1}, {-1, 0.3, 1}};
    for (const Case& c : cases) {
        view::SplitState s{c.direction, c.factor};
        view::spaceKey(s);
        EXPECT_EQ(s.SplitDirection, c.expected);
        EXPECT_EQ(s.SplitFactor, c.factor);
    }
}

TEST_F(Split, FullyOpenTheLayersStandApartInReversedDepth) {
    view::spaceKey(split);
    // At 2 per second and 0.01 s a frame, the factor reaches 1 after 50 frames. The rest are
    // skipped.
    runFrames(100, 0.01);
    ASSERT_EQ(split.SplitDirection, 0);
    ASSERT_EQ(split.SplitFactor, 1.0);
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y)
            for (int z = 1; z <= 4; ++z) {
                // For stone (1, 1, 1): x = -3.75 + (-1.5 * 2) = -6.75, y = -3.75, and z = -1.5 *
                // -7.5 = 11.25, so the front layer moves to the back.
                const QVector3D expected((x - 2.5f) * 2.5f + (z - 2.5f) * 2, (y - 2.5f) * 2.5f,
                                         (z - 2.5f) * -7.5f);
                EXPECT_EQ(at(x, y, z), expected);
            }
    EXPECT_EQ(at(1, 1, 1).z(), 11.25f);
    EXPECT_EQ(at(1, 1, 4).z(), -11.25f);
}

TEST_F(Split, AQuarterOfTheWayAllLayersShareDepthZero) {
    view::spaceKey(split);
    runFrames(1, 0.125);  // 2 per second × 0.125 s
    // At factor 0.25 the depth factor 2.5 - 10 * 0.25 is 0, so every layer lies at depth 0.
    ASSERT_DOUBLE_EQ(split.SplitFactor, 0.25);
    for (int z = 1; z <= 4; ++z)
        EXPECT_NEAR(at(1, 1, z).z(), 0.0f, 1e-6f);
}

TEST_F(Split, TheFrameThatReachesTheEndStopsThereWithoutMovingTheCamera) {
    view::spaceKey(split);
    runFrames(1, 0.2);  // factor 0.4
    const QVector3D before = scene.GLCamera1.Position;
    // The factor is clamped to 1 and the direction cleared before the zoom is worked out, so this
    // frame's zoom factor is 1.
    runFrames(1, 0.4);  // would be 1.2
    EXPECT_EQ(split.SplitFactor, 1.0);
    EXPECT_EQ(split.SplitDirection, 0);
    EXPECT_EQ(scene.GLCamera1.Position, before);

    // One long frame from one end to the other: the camera does not move at all.
    view::spaceKey(split);
    // 5 s backward takes the factor from 1 to -9, which is clamped to 0. That is again an ending
    // frame, so the camera does not move, and the stones return to the plain lattice.
    runFrames(1, 5.0);
    EXPECT_EQ(split.SplitFactor, 0.0);
    EXPECT_EQ(scene.GLCamera1.Position, before);
    EXPECT_EQ(at(1, 1, 1), QVector3D(-3.75f, -3.75f, -3.75f));
}

TEST_F(Split, AtSixtyFramesASecondTheCameraGoesOutAndNotQuiteBack) {
    view::spaceKey(split);
    runFrames(100, 1.0 / 60);
    // The zoom is multiplicative, about 2.1 times the starting 15 on the way out.
    EXPECT_NEAR(cameraDistance(), 31.5, 0.1);
    view::spaceKey(split);
    runFrames(100, 1.0 / 60);
    // Each frame in multiplies by 1 - a where each frame out multiplied by 1 + a. Since (1 + a)(1
    // - a) < 1, the camera ends closer than 15.
    EXPECT_NEAR(cameraDistance(), 14.7, 0.1);
    EXPECT_EQ(split.SplitFactor, 0.0);
}

TEST_F(Split, SpaceWhileOpeningTurnsBackFromTheCurrentFactor) {
    view::spaceKey(split);
    runFrames(1, 0.1);  // factor 0.2
    const double distance = cameraDistance();
    view::spaceKey(split);
    // 0.2 - 2 * 0.05 = 0.1. A negative direction gives a zoom factor below 1, so the camera comes
    // in.
    runFrames(1, 0.05);
    EXPECT_NEAR(split.SplitFactor, 0.1, 1e-12);
    EXPECT_LT(cameraDistance(), distance);
}

// Speed 0 leaves the factor at 0 and negative speed pushes it below 0. Either way the clamp stops
// the motion before the zoom factor is worked out.
TEST_F(Split, ZeroOrNegativeSpeedComesToRestAtOnceWithoutMovingTheCamera) {
    for (double speed : {0.0, -2.0}) {
        tuning.SplitSpeed = speed;
        split = {};
        view::spaceKey(split);
        ASSERT_EQ(split.SplitDirection, 1);
        const QVector3D camera = scene.GLCamera1.Position;
        runFrames(1, 0.1);
        EXPECT_EQ(split.SplitFactor, 0.0) << speed;
        EXPECT_EQ(split.SplitDirection, 0) << speed;
        EXPECT_EQ(scene.GLCamera1.Position, camera) << speed;
    }
}

TEST_F(Split, TheLayoutUsesTheCurrentSpacing) {
    tuning.StoneSpacing = 3.0;
    // createStones laid the stones at 2.5, so changing the tuning alone moves nothing.
    EXPECT_EQ(at(4, 4, 4), QVector3D(3.75f, 3.75f, 3.75f));
    view::spaceKey(split);
    runFrames(200, 0.01);
    view::spaceKey(split);
    runFrames(200, 0.01);
    // After a full open and close, splitStep has rebuilt the positions from tuning.StoneSpacing:
    // (4 - 2.5) * 3 = 4.5.
    EXPECT_EQ(at(4, 4, 4), QVector3D(4.5f, 4.5f, 4.5f));
    EXPECT_EQ(at(1, 1, 1), QVector3D(-4.5f, -4.5f, -4.5f));
}

struct Spin : Split {};

TEST_F(Spin, RollPitchAndTurnAdvance100150And250DegreesASecond) {
    scene::SceneObject* stone = game.board.at(2, 2, 1).stone;
    game.HoveredStone = stone;
    game.match.GameActive = true;
    // The clock gains 50 * 0.5 = 25 degrees, and the stone's angles are 2, 3 and 5 times that.
    view::spinHoveredStone(game, tuning, 0.5);
    EXPECT_DOUBLE_EQ(game.SpinAngle, 25.0);
    EXPECT_FLOAT_EQ(stone->RollAngle(), 50.0f);
    EXPECT_FLOAT_EQ(stone->PitchAngle(), 75.0f);
    EXPECT_FLOAT_EQ(stone->TurnAngle(), 125.0f);
}

TEST_F(Spin, TheClockWrapsOnceAFrameAndTheTumbleGoesOnSmoothly) {
    scene::SceneObject* stone = game.board.at(1, 1, 1).stone;
    game.winningLine[0] = game.board.at(1, 1, 1);
    // 50 degrees a second * 7.1 s = 355.
    view::spinWinningLine(game, tuning, 7.1);  // 355 degrees
    const QQuaternion before = stone->orientation();
    // 355 + 10 = 365, and one subtraction wraps it to 5.
    view::spinWinningLine(game, tuning, 0.2);  // 365 → 5
    EXPECT_NEAR(game.SpinAngle, 5.0, 1e-9);
    // 10 degrees of spin later: the same pose as spinning 10 degrees from 355 directly.
    scene::SceneObject reference(scene::Kind::Cube);
    reference.setRollAngle(float(2 * 355.0));
    reference.setPitchAngle(float(3 * 355.0));
    reference.setTurnAngle(float(5 * 355.0));
    // q and -q describe the same rotation, so either sign matches.
    EXPECT_TRUE(qFuzzyCompare(before, reference.orientation()) ||
                qFuzzyCompare(before, -reference.orientation()));
    reference.setRollAngle(float(2 * 365.0));
    reference.setPitchAngle(float(3 * 365.0));
    reference.setTurnAngle(float(5 * 365.0));
    // The angles at 5 and at 365 differ by whole turns when multiplied by 2, 3 and 5, so the pose
    // is the same. |dot| near 1 means the same rotation.
    const float dot = QQuaternion::dotProduct(stone->orientation(), reference.orientation());
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f);

    view::spinWinningLine(game, tuning, 10.0);  // 5 + 500: one subtraction leaves 145
    EXPECT_NEAR(game.SpinAngle, 145.0, 1e-9);
}

TEST_F(Spin, AnEmptyWinningLineTurnsNothingButTheClockRuns) {
    // The default winning line holds no stones, so nothing turns, yet the clock still gains 50.
    view::spinWinningLine(game, tuning, 1.0);
    EXPECT_DOUBLE_EQ(game.SpinAngle, 50.0);
    for (const auto& cell : game.board)
        EXPECT_EQ(cell.stone->orientation(), QQuaternion());
}

}  // namespace
