/*
 * Turns a scene tree seen through a camera into a FramePicture, a plain value that can be compared
 * with the last one drawn. describeFrame copies the view size, the projection and the first
 * visible light under the camera. A Gatherer then walks the tree depth first, multiplying world
 * matrices downward as it goes. It appends a box for each visible cube and writes HUD lines in
 * order into the lines the picture already holds. Lines the walk did not use are trimmed once it
 * ends.
 */
#include "platform/scene/frame_picture.h"

#include <cstring>

namespace scene {
namespace {

struct Gatherer {
    const QMatrix4x4& view;
    FramePicture& picture;
    std::size_t hudLines = 0;

    void walk(const SceneObject& object, const QMatrix4x4& parentWorld) {
        // A hidden object is skipped together with its whole subtree, so nothing under it reaches
        // the picture.
        if (!object.Visible) return;
        const QMatrix4x4 world = parentWorld * object.localMatrix();
        if (object.kind() == Kind::Cube) addBox(object, world);
        if (object.kind() == Kind::HudText) addHudLine(static_cast<const HudText&>(object));
        for (const auto& child : object.children())
            walk(*child, world);
    }

    void addBox(const SceneObject& object, const QMatrix4x4& world) {
        FramePicture::Box& box = picture.boxes.emplace_back();
        const QMatrix4x4 modelView = view * world;
        // QMatrix4x4 keeps its 16 values by columns, so this copy keeps the column order the
        // renderer uploads.
        std::memcpy(box.modelView, modelView.constData(), sizeof box.modelView);
        // Only red, green and blue are kept, so alpha plays no part in the picture or in its
        // comparison.
        const auto rgb = [](const QVector4D& c, float* out) {
            out[0] = c.x();
            out[1] = c.y();
            out[2] = c.z();
        };
        rgb(object.material.Ambient, box.ambient);
        rgb(object.material.Diffuse, box.diffuse);
        rgb(object.material.Emission, box.emission);
    }

    // Lines are assigned in place: a text keeps its storage from frame to frame.
    void addHudLine(const HudText& hud) {
        // An empty text adds no line and takes no slot.
        if (hud.Text.empty()) return;
        // The vector grows only once the walk has used every line it already holds; until then the
        // next existing line is overwritten.
        if (hudLines == picture.hudLines.size()) picture.hudLines.emplace_back();
        FramePicture::HudLine& line = picture.hudLines[hudLines++];
        line.text = hud.Text;
        line.color = hud.ModulateColor;
        line.position = hud.Position;
    }
};

}  // namespace

void describeFrame(const SceneObject& root, const Camera& camera, const ViewSize& view,
                   float devicePixelRatio, FramePicture& picture) {
    picture.viewWidth = view.width;
    picture.viewHeight = view.height;
    picture.dpi = view.dpi;
    picture.devicePixelRatio = devicePixelRatio;
    const QMatrix4x4 viewMatrix = camera.viewMatrix();
    picture.projection = projectionMatrix(camera, view);
    // These are reset first, so a frame with no visible light under the camera shows zero light
    // rather than the last frame's.
    picture.lightEye = QVector3D();
    picture.lightDiffuse = QVector3D();
    for (const auto& child : camera.children()) {
        // Only the camera's direct children are searched, and the first visible light among them
        // wins.
        if (child->kind() == Kind::Light && child->Visible) {
            picture.lightEye = viewMatrix.map(child->worldPosition());
            picture.lightDiffuse = static_cast<const LightSource&>(*child).Diffuse.toVector3D();
            break;
        }
    }
    // Clearing keeps the capacity, which the emplace_back calls in addBox then reuse.
    picture.boxes.clear();
    Gatherer gatherer{viewMatrix, picture};
    // Starting from the root's parent world matrix means a root that has a parent is placed where
    // it sits in the wider tree.
    gatherer.walk(root, root.parentWorldMatrix());
    // This drops lines left over from a frame that had more HUD texts: with 3 lines last frame and
    // 2 visible texts now, the vector is resized to 2.
    picture.hudLines.resize(gatherer.hudLines);
}

}  // namespace scene
