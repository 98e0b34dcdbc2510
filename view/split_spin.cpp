/*
 * Drives the layer split and the stone spin. spaceKey only sets the split direction. splitStep
 * then moves the factor, clamps it to 0..1, zooms the camera in step with the motion and lays out
 * all 64 stones again from the factor. Both spin functions advance the shared SpinAngle clock,
 * then tumble stones at 2, 3 and 5 times that angle.
 */
#include "view/split_spin.h"

namespace view {

void spaceKey(SplitState& split) {
    if (split.SplitDirection == 1) {
        split.SplitDirection = -1;
    } else if (split.SplitDirection == -1) {
        split.SplitDirection = 1;
    } else {
        // At rest, factor 0 opens and any other factor closes.
        split.SplitDirection = split.SplitFactor == 0.0 ? 1 : -1;
    }
}

void splitStep(SplitState& split, const Tuning& tuning, rules::Board& board, scene::Camera& camera,
               double deltaTime) {
    using Extended = long double;
    // Worked in long double, for example 0.4 + 1 * 2 * 0.4 = 1.2, which the check below clamps.
    split.SplitFactor = static_cast<double>(
        Extended(split.SplitDirection) * tuning.SplitSpeed * deltaTime + split.SplitFactor);
    // Written as a negated test, so NaN is clamped as well. Zero or negative speed lands here at
    // once.
    if (!(split.SplitFactor > 0.0)) {
        split.SplitFactor = 0.0;
        split.SplitDirection = 0;
    }
    if (!(split.SplitFactor < 1.0)) {
        split.SplitFactor = 1.0;
        split.SplitDirection = 0;
    }
    // k uses the direction after clamping, so an ending frame gives k = 1 and the camera stays.
    // Otherwise k = 1 ± speed * dt * SplitZoomOut.
    const Extended k =
        1 + Extended(split.SplitDirection) * tuning.SplitSpeed * deltaTime * tuning.SplitZoomOut;
    camera.adjustDistanceToTarget(static_cast<float>(k));

    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 4; ++y) {
            for (int z = 1; z <= 4; ++z) {
                scene::SceneObject* stone = board.at(x, y, z).stone;
                // The layer's offset scale, for example z = 1 at factor 1 gives -1.5.
                const Extended layer = (z - 2.5L) * split.SplitFactor;
                // Positions are rebuilt from tuning.StoneSpacing every frame, not from the stones'
                // current positions.
                stone->Position.setX(
                    float((x - 2.5L) * tuning.StoneSpacing + layer * tuning.SplitOffsetX));
                stone->Position.setY(
                    float((y - 2.5L) * tuning.StoneSpacing + layer * tuning.SplitOffsetY));
                stone->Position.setZ(
                    float((z - 2.5L) * tuning.StoneSpacing + layer * tuning.SplitOffsetZ));
            }
        }
    }
}

namespace {

void advanceSpinClock(rules::Game& game, const Tuning& tuning, double deltaTime) {
    game.SpinAngle = tuning.RotateSpeed * deltaTime + game.SpinAngle;
    // Wraps with a single subtraction per call, so 355 + 10 becomes 5.
    if (game.SpinAngle >= 360.0) game.SpinAngle -= 360.0;
}

void tumble(scene::SceneObject& stone, double spinAngle) {
    // Whole multiples of the clock, so a 360-degree wrap adds whole turns and leaves the pose
    // unchanged.
    stone.setRollAngle(float(2 * spinAngle));
    stone.setPitchAngle(float(3 * spinAngle));
    stone.setTurnAngle(float(5 * spinAngle));
}

}  // namespace

void spinWinningLine(rules::Game& game, const Tuning& tuning, double deltaTime) {
    advanceSpinClock(game, tuning, deltaTime);
    for (const rules::Cell& cell : game.winningLine) {
        // Cells without a stone are skipped.
        if (cell.stone) tumble(*cell.stone, game.SpinAngle);
    }
}

void spinHoveredStone(rules::Game& game, const Tuning& tuning, double deltaTime) {
    advanceSpinClock(game, tuning, deltaTime);
    // Uses the same clock as spinWinningLine, so calling both in one frame advances it twice.
    tumble(*game.HoveredStone, game.SpinAngle);
}

}  // namespace view
