#include "platform/scene/camera.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace scene {

QVector3D Camera::targetPosition() const {
    return TargetObject ? TargetObject->worldPosition() : Position + QVector3D(0, 0, 1);
}

QVector3D Camera::direction() const {
    return (targetPosition() - Position).normalized();
}

QMatrix4x4 Camera::localMatrix() const {
    const QVector3D forward = direction();
    const QVector3D side = QVector3D::crossProduct(Up, forward).normalized();
    const QVector3D up = QVector3D::crossProduct(forward, side);
    return QMatrix4x4(side.x(), up.x(), forward.x(), Position.x(),  //
                      side.y(), up.y(), forward.y(), Position.y(),  //
                      side.z(), up.z(), forward.z(), Position.z(),  //
                      0, 0, 0, 1);
}

QMatrix4x4 Camera::viewMatrix() const {
    QMatrix4x4 view;
    view.lookAt(Position, targetPosition(), Up);
    return view;
}

void Camera::orbit(float pitch, float turn) {
    constexpr double Limit = 0.025;
    const QVector3D target = targetPosition();
    const QVector3D line = Position - target;
    const double distance = line.length();
    if (distance == 0.0) return;
    const QVector3D up = Up.normalized();

    double angle = std::acos(std::clamp<double>(QVector3D::dotProduct(up, line) / distance, -1, 1));
    angle = std::clamp(angle + qDegreesToRadians(double(pitch)), Limit, M_PI - Limit);

    QVector3D side = line - QVector3D::dotProduct(line, up) * up;
    if (side.lengthSquared() < 1e-12f) side = QVector3D::crossProduct(up, {1, 0, 0});
    side.normalize();

    const QVector3D tilted = up * float(std::cos(angle)) + side * float(std::sin(angle));
    const QVector3D turned = QQuaternion::fromAxisAndAngle(up, turn).rotatedVector(tilted);
    Position = target + turned * float(distance);
}

void Camera::adjustDistanceToTarget(float factor) {
    if (!TargetObject) return;
    const QVector3D target = targetPosition();
    const QVector3D moved = target + (Position - target) * factor;
    // Once on its target or out at infinity, no later factor could bring the camera back.
    const QVector3D line = moved - target;
    const bool finite =
        std::isfinite(moved.x()) && std::isfinite(moved.y()) && std::isfinite(moved.z());
    const bool onTarget = line.x() == 0.0f && line.y() == 0.0f && line.z() == 0.0f;
    if (!finite || onTarget) return;
    Position = moved;
}

}  // namespace scene
