#pragma once

#include "platform/scene/scene_object.h"

namespace scene {

// A perspective camera that always looks at its target object and keeps its up direction.
// Its own frame (side, up, direction) is the frame of its children, such as a light.
class Camera : public SceneObject {
  public:
    explicit Camera(std::string name = {}) : SceneObject(Kind::Camera, std::move(name)) {}

    SceneObject* TargetObject = nullptr;
    float FocalLength = 50.0f;
    float DepthOfView = 100.0f;
    QVector3D Up{0.0f, 1.0f, 0.0f};

    QVector3D targetPosition() const;
    QVector3D direction() const;
    QMatrix4x4 localMatrix() const override;
    QMatrix4x4 viewMatrix() const;

    // Moves the camera on its sphere around the target: `pitch` degrees away from the up
    // direction (held 0.025 rad short of either pole), then `turn` degrees about it.
    void orbit(float pitch, float turn);
    // New position = target + (position - target) × factor; nothing without a target, and
    // nothing where that would put the camera onto its target, nearer than the smallest
    // normal float or farther than the largest float.
    void adjustDistanceToTarget(float factor);
};

// A point light; with the default settings it shines equally in all directions without fall-off.
class LightSource : public SceneObject {
  public:
    explicit LightSource(std::string name = {}) : SceneObject(Kind::Light, std::move(name)) {}

    QVector4D Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    QVector4D Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    QVector4D Specular{0.0f, 0.0f, 0.0f, 1.0f};
};

// One line of screen text; its Position is the top-left anchor in pixels at 96 dpi. The glyphs
// are white and multiplied by ModulateColor.
class HudText : public SceneObject {
  public:
    explicit HudText(std::string name = {}) : SceneObject(Kind::HudText, std::move(name)) {}

    std::string Text;
    QVector4D ModulateColor{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace scene
