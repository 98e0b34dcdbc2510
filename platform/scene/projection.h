#pragma once

#include <QMatrix4x4>

#include "platform/scene/camera.h"

namespace scene {

// A view in logical pixels and the screen's dots per inch.
struct ViewSize {
    float width = 1.0f;
    float height = 1.0f;
    float dpi = 96.0f;
};

// Focal length and dpi set the scale, not the view's size: a point at lateral distance s and
// depth d lands s / d × 2 × FocalLength × dpi / 25.4 pixels from the centre.
float focalLengthInPixels(const Camera& camera, float dpi);
QMatrix4x4 projectionMatrix(const Camera& camera, const ViewSize& view);

}  // namespace scene
