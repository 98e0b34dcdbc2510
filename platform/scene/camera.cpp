#include "platform/scene/camera.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace scene {
namespace {

// The camera's arithmetic in double: in float a line whose coordinates are all finite can
// still have an infinite length.
struct Vec3 {
    double x, y, z;
    Vec3(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit Vec3(const QVector3D& v) : x(v.x()), y(v.y()), z(v.z()) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double f) const { return {x * f, y * f, z * f}; }
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::hypot(x, y, z); }
    Vec3 normalized() const { return *this * (1.0 / length()); }
    // Counter-clockwise about the unit `axis` as seen from its tip (Rodrigues' formula).
    Vec3 rotatedAbout(const Vec3& axis, double radians) const {
        const double c = std::cos(radians), s = std::sin(radians);
        return *this * c + axis.cross(*this) * s + axis * (axis.dot(*this) * (1 - c));
    }
    bool fitsFloat() const {
        constexpr double Max = std::numeric_limits<float>::max();
        return std::abs(x) <= Max && std::abs(y) <= Max && std::abs(z) <= Max;
    }
    QVector3D toFloat() const { return QVector3D(float(x), float(y), float(z)); }
};

QVector3D unitDirection(const QVector3D& line) {
    const Vec3 v(line);
    const double length = v.length();
    return length > 0.0 ? (v * (1.0 / length)).toFloat() : QVector3D();
}

}  // namespace

QVector3D Camera::targetPosition() const {
    return TargetObject ? TargetObject->worldPosition() : Position + QVector3D(0, 0, 1);
}

QVector3D Camera::direction() const {
    return unitDirection(targetPosition() - Position);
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
    // From a unit direction: the line to the target may be too long for float arithmetic.
    view.lookAt(Position, Position + direction(), Up);
    return view;
}

void Camera::orbit(float pitch, float turn) {
    constexpr double Limit = 0.025;
    const Vec3 target(targetPosition());
    const Vec3 line = Vec3(Position) - target;
    const double distance = line.length();
    if (distance == 0.0) return;
    const Vec3 up = Vec3(Up).normalized();

    double angle = std::acos(std::clamp(up.dot(line) / distance, -1.0, 1.0));
    angle = std::clamp(angle + qDegreesToRadians(double(pitch)), Limit, M_PI - Limit);

    Vec3 side = line - up * up.dot(line);
    if (side.length() < 1e-6 * distance) side = up.cross(Vec3(1, 0, 0));
    side = side.normalized();

    const Vec3 tilted = up * std::cos(angle) + side * std::sin(angle);
    const Vec3 turned = tilted.rotatedAbout(up, qDegreesToRadians(double(turn)));
    const Vec3 moved = target + turned * distance;
    // The distance fits a float (the zoom sees to that), so each coordinate does too.
    if (moved.fitsFloat()) Position = moved.toFloat();
}

void Camera::adjustDistanceToTarget(float factor) {
    if (!TargetObject) return;
    const Vec3 target(targetPosition());
    const Vec3 line = (Vec3(Position) - target) * double(factor);
    const Vec3 moved = target + line;
    // Once on its target or out at infinity, no later factor could bring the camera back; a
    // distance beyond float range could not be turned around the target, and one below the
    // smallest normal float would lose its direction to rounding.
    const double distance = line.length();
    if (!(distance >= std::numeric_limits<float>::min()) ||
        distance > std::numeric_limits<float>::max() || !moved.fitsFloat()) {
        return;
    }
    const QVector3D position = moved.toFloat();
    if (position == targetPosition()) return;
    Position = position;
}

}  // namespace scene
