/*
 * Scene nodes keep their orientation as a quaternion built up from angle changes. The local and
 * world matrices are worked out afresh from position, orientation and scale on each call.
 */
#include "platform/scene/scene_object.h"

#include <cmath>

namespace scene {

SceneObject::SceneObject(Kind kind, std::string name) : Name(std::move(name)), kind_(kind) {}

SceneObject::~SceneObject() = default;

void SceneObject::turnAbout(const QVector3D& localAxis, float& held, float degrees) {
    // An unchanged angle turns nothing.
    if (degrees == held) return;
    // The change is multiplied on the right, so it turns about the object's own axis. Normalising
    // stops rounding from building up over many turns.
    orientation_ =
        (orientation_ * QQuaternion::fromAxisAndAngle(localAxis, degrees - held)).normalized();
    // fmod keeps the sign: setting 370 from 0 turns by 370 and holds 10, and -370 holds -10. The
    // next change is measured from the held value.
    held = std::fmod(degrees, 360.0f);
}

void SceneObject::setRollAngle(float degrees) {
    turnAbout({0, 0, 1}, roll_, degrees);
}
void SceneObject::setPitchAngle(float degrees) {
    turnAbout({1, 0, 0}, pitch_, degrees);
}
void SceneObject::setTurnAngle(float degrees) {
    turnAbout({0, 1, 0}, turn_, degrees);
}

void SceneObject::resetRotation() {
    orientation_ = QQuaternion();
    roll_ = pitch_ = turn_ = 0.0f;
}

QMatrix4x4 SceneObject::localMatrix() const {
    QMatrix4x4 m;
    // In this order a point is scaled first, then turned, then moved.
    m.translate(Position);
    m.rotate(orientation_);
    m.scale(Scale);
    return m;
}

QMatrix4x4 SceneObject::parentWorldMatrix() const {
    // A root gets the identity here, so its own Position is given in world coordinates.
    return parent_ ? parent_->worldMatrix() : QMatrix4x4();
}

QMatrix4x4 SceneObject::worldMatrix() const {
    return parentWorldMatrix() * localMatrix();
}

QVector3D SceneObject::worldPosition() const {
    return parentWorldMatrix().map(Position);
}

}  // namespace scene
