/*
 * Builds the perspective projection from the camera's focal length in millimetres and the screen's
 * dpi, converting at 25.4 mm per inch.
 */
#include "platform/scene/projection.h"

#include <algorithm>

namespace scene {

float focalLengthInPixels(const Camera& camera, float dpi) {
    return 2.0f * camera.FocalLength * dpi / 25.4f;
}

QMatrix4x4 projectionMatrix(const Camera& camera, const ViewSize& view) {
    const float focal = focalLengthInPixels(camera, view.dpi);
    // The near plane is the focal length over the larger view side: a focal length of 960 px in an
    // 800 × 600 view gives 1.2. The far plane lies DepthOfView beyond it.
    const float nearPlane = focal / std::max(view.width, view.height);
    const float farPlane = nearPlane + camera.DepthOfView;
    const float depth = farPlane - nearPlane;
    return QMatrix4x4(2.0f * focal / view.width, 0, 0, 0,   //
                      0, 2.0f * focal / view.height, 0, 0,  //
                      0, 0, -(farPlane + nearPlane) / depth, -2.0f * farPlane * nearPlane / depth,
                      0, 0, -1, 0);
}

}  // namespace scene
