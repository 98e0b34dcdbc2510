#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/projection.h"

namespace scene {

// Everything one frame shows, gathered from the scene without GL: two equal pictures are drawn
// as the same pixels, so a frame whose picture equals the last one drawn needs no drawing.
struct FramePicture {
    // One box as the renderer uploads it: its model-view matrix by columns and its colours.
    struct Box {
        float modelView[16];
        float ambient[3];
        float diffuse[3];
        float emission[3];
        bool operator==(const Box&) const = default;
    };
    struct HudLine {
        std::string text;
        QVector4D color;
        QVector3D position;
        bool operator==(const HudLine&) const = default;
    };

    float viewWidth = 0.0f, viewHeight = 0.0f, dpi = 0.0f, devicePixelRatio = 0.0f;
    QMatrix4x4 projection;
    QVector3D lightEye;
    QVector3D lightDiffuse;
    std::vector<Box> boxes;
    std::vector<HudLine> hudLines;

    bool operator==(const FramePicture&) const = default;
};

// Fills `picture` with what `root` shows through `camera`: the visible boxes, the first visible
// light among the camera's children and the visible HUD lines. Reuses the picture's storage, so
// a steady frame allocates nothing.
void describeFrame(const SceneObject& root, const Camera& camera, const ViewSize& view,
                   float devicePixelRatio, FramePicture& picture);

}  // namespace scene
