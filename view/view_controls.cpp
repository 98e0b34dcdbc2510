#include "view/view_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/scene_object.h"

namespace view {

void dragSteps(ViewControls& controls, scene::Camera& camera, bool rightHeld, bool middleHeld,
               int x, int y) {
    if (rightHeld) {
        camera.orbit(float(controls.LastPointerY - y), float(controls.LastPointerX - x));
        controls.LastPointerX = x;
        controls.LastPointerY = y;
    }
    if (middleHeld) {
        const float factor = float(double(controls.LastPointerY) / double(y));
        // The top row gives no usable factor: 0 would put the camera onto its target for good.
        if (std::isfinite(factor) && factor != 0.0f) camera.adjustDistanceToTarget(factor);
        controls.LastPointerX = x;
        controls.LastPointerY = y;
    }
}

void wheelStep(ViewControls& controls, rules::Board& board, int wheelDelta) {
    controls.VisibleLayers += wheelDelta > 0 ? 1 : -1;
    controls.VisibleLayers = std::min(4, std::max(1, controls.VisibleLayers));
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 4; ++y) {
            for (int z = 1; z <= 4; ++z) {
                board.at(x, y, z).stone->Visible = y <= controls.VisibleLayers;
            }
        }
    }
}

void resizeStep(rules::Board& board, const Tuning& tuning, int key) {
    // A factor of 0 or below would flip or collapse the stones: such a setting does nothing.
    if (!(tuning.StoneResizeAccuracy > 0.0)) return;
    const double factor = key == 38   ? tuning.StoneResizeAccuracy
                          : key == 40 ? 1.0 / tuning.StoneResizeAccuracy
                                      : 1.0;
    if (factor == 1.0) return;
    // Shrinking has no lower limit, but a size that no longer shows in a float would be zero
    // for good: such a step keeps the old size.
    const auto resized = [&](float old) {
        const float size = float(std::min(factor * double(old), tuning.StoneSpacing));
        return size >= std::numeric_limits<float>::min() ? size : old;
    };
    for (rules::Cell& cell : board) {
        QVector3D& scale = cell.stone->Scale;
        scale.setX(resized(scale.x()));
        scale.setY(resized(scale.y()));
        scale.setZ(resized(scale.z()));
    }
}

}  // namespace view
