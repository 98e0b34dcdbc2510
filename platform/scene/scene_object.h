#pragma once

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>
#include <QVector4D>
#include <memory>
#include <string>
#include <vector>

namespace scene {

// Front material of a lit object; each colour is set as a whole vector.
struct Material {
    QVector4D Ambient{0.2f, 0.2f, 0.2f, 1.0f};
    QVector4D Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    QVector4D Specular{0.0f, 0.0f, 0.0f, 1.0f};
    QVector4D Emission{0.0f, 0.0f, 0.0f, 1.0f};
    float Shininess = 0.0f;
};

enum class Kind { Dummy, Cube, Camera, Light, HudText };

// A node of the scene: a named object with a place, a size and an orientation relative to its
// parent. It owns its children. Nothing here draws: the renderer walks the tree.
class SceneObject {
  public:
    explicit SceneObject(Kind kind, std::string name = {});
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Kind kind() const { return kind_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Appends a new child as the last one and returns it.
    template <class T = SceneObject, class... Args>
    T& addChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        child->parent_ = this;
        T& ref = *child;
        children_.push_back(std::move(child));
        return ref;
    }

    std::string Name;
    QVector3D Position;
    QVector3D Scale{1.0f, 1.0f, 1.0f};
    bool Visible = true;
    Material material;

    // Setting an angle turns the object about its own direction (roll), side (pitch) or up
    // (turn) axis by the change since the angle it held, then holds the new angle reduced to
    // one turn.
    float RollAngle() const { return roll_; }
    float PitchAngle() const { return pitch_; }
    float TurnAngle() const { return turn_; }
    void setRollAngle(float degrees);
    void setPitchAngle(float degrees);
    void setTurnAngle(float degrees);
    // Upright again with all angles 0; place and size stay.
    void resetRotation();

    const QQuaternion& orientation() const { return orientation_; }
    virtual QMatrix4x4 localMatrix() const;
    QMatrix4x4 worldMatrix() const;
    // The frame the object's own place is given in: its parent's world matrix.
    QMatrix4x4 parentWorldMatrix() const;
    QVector3D worldPosition() const;

  private:
    void turnAbout(const QVector3D& localAxis, float& held, float degrees);

    Kind kind_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    QQuaternion orientation_;
    float roll_ = 0.0f, pitch_ = 0.0f, turn_ = 0.0f;
};

}  // namespace scene
