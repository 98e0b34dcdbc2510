#pragma once

#include "platform/scene/camera.h"
#include "platform/scene/projection.h"

namespace scene {

// The nearest visible object drawn within the 3 × 3 pixel square centred on view pixel (x, y),
// or nullptr. Computed from the same projection the renderer draws with, face by face with
// back faces culled, so it agrees with the picture exactly. Hidden objects (and everything
// below them) are never picked; only lit boxes are drawn, and so only they can be hit.
SceneObject* pickObject(SceneObject& root, const Camera& camera, const ViewSize& view, int x,
                        int y);

}  // namespace scene
