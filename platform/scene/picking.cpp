#include "platform/scene/picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace scene {
namespace {

// The pick square in normalised device coordinates.
struct PickRegion {
    float left, right, bottom, top;
};

struct Face {
    int axis;    // 0 x, 1 y, 2 z
    float sign;  // which side of the unit box
    std::array<int, 4> corners;
};

// Corner i of the unit box has coordinate ±0.5 from bit 0 (x), bit 1 (y) and bit 2 (z).
constexpr std::array<Face, 6> Faces{{
    {0, -1, {0, 2, 6, 4}},
    {0, +1, {1, 5, 7, 3}},
    {1, -1, {0, 4, 5, 1}},
    {1, +1, {2, 3, 7, 6}},
    {2, -1, {0, 1, 3, 2}},
    {2, +1, {4, 6, 7, 5}},
}};

using Polygon = std::array<QVector4D, 12>;

// Signed distance of a clip-space point to plane `p` of the pick frustum; inside when >= 0.
float planeDistance(const QVector4D& v, int p, const PickRegion& r) {
    switch (p) {
        case 0:
            return v.x() - r.left * v.w();
        case 1:
            return r.right * v.w() - v.x();
        case 2:
            return v.y() - r.bottom * v.w();
        case 3:
            return r.top * v.w() - v.y();
        case 4:
            return v.z() + v.w();
        default:
            return v.w() - v.z();
    }
}

int clipPolygon(Polygon& polygon, int count, const PickRegion& region) {
    Polygon clipped;
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        int out = 0;
        for (int i = 0; i < count; ++i) {
            const QVector4D& a = polygon[i];
            const QVector4D& b = polygon[(i + 1) % count];
            const float da = planeDistance(a, plane, region);
            const float db = planeDistance(b, plane, region);
            if (da >= 0) clipped[out++] = a;
            if ((da >= 0) != (db >= 0)) clipped[out++] = a + (b - a) * (da / (da - db));
        }
        polygon = clipped;
        count = out;
    }
    return count;
}

// The pick frustum's planes in the camera's frame, for a quick test of bounding spheres: a
// point p is inside when dot(normal, p) + offset >= 0 for all six.
struct EyePlanes {
    std::array<QVector3D, 6> normal;
    std::array<float, 6> offset;

    EyePlanes(const PickRegion& r, float focalX, float focalY, float nearPlane, float farPlane) {
        const QVector3D sides[4] = {{focalX, 0, r.left},
                                    {-focalX, 0, -r.right},
                                    {0, focalY, r.bottom},
                                    {0, -focalY, -r.top}};
        for (int i = 0; i < 4; ++i) {
            normal[i] = sides[i].normalized();
            offset[i] = 0;
        }
        normal[4] = {0, 0, -1};  // in front of the near plane: -z >= near
        offset[4] = -nearPlane;
        normal[5] = {0, 0, 1};  // before the far plane: -z <= far
        offset[5] = farPlane;
    }
    bool missesSphere(const QVector3D& centre, float radius) const {
        for (int i = 0; i < 6; ++i) {
            if (QVector3D::dotProduct(normal[i], centre) + offset[i] < -radius) return true;
        }
        return false;
    }
};

struct PickContext {
    PickRegion region;
    QMatrix4x4 view;
    QMatrix4x4 viewProjection;
    QVector3D eye;
    EyePlanes planes;
};

// Nearest depth at which the box's front faces show inside the region, if they do.
bool nearestDepth(const QMatrix4x4& world, const PickContext& pick, float& depth) {
    const PickRegion& region = pick.region;
    const QMatrix4x4 toClip = pick.viewProjection * world;
    std::array<QVector4D, 8> corners;
    unsigned allOutside = 0x3F;
    for (int i = 0; i < 8; ++i) {
        corners[i] = toClip.map(
            QVector4D(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1.0f));
        unsigned outside = 0;
        for (int p = 0; p < 6; ++p) {
            if (planeDistance(corners[i], p, region) < 0) outside |= 1u << p;
        }
        allOutside &= outside;
    }
    if (allOutside) return false;

    bool invertible = false;
    const QVector3D localEye = world.inverted(&invertible).map(pick.eye);
    if (!invertible) return false;
    bool hit = false;
    for (const Face& face : Faces) {
        if (localEye[face.axis] * face.sign <= 0.5f) continue;  // back face: culled
        Polygon polygon;
        for (int i = 0; i < 4; ++i)
            polygon[i] = corners[face.corners[i]];
        const int count = clipPolygon(polygon, 4, region);
        for (int i = 0; i < count; ++i) {
            const float z = polygon[i].z() / polygon[i].w();
            if (!hit || z < depth) depth = z;
            hit = true;
        }
    }
    return hit;
}

// Longest of the three axes a matrix scales by.
float largestScale(const QMatrix4x4& m) {
    return std::sqrt(std::max({m.column(0).toVector3D().lengthSquared(),
                               m.column(1).toVector3D().lengthSquared(),
                               m.column(2).toVector3D().lengthSquared()}));
}

void pickIn(SceneObject& object, const QMatrix4x4& parentWorld, const PickContext& pick,
            SceneObject*& best, float& bestDepth) {
    if (!object.Visible) return;
    if (object.kind() == Kind::Cube) {
        // Most boxes are nowhere near the pointer: their bounding sphere says so at once.
        const QVector3D centre = pick.view.map(parentWorld.map(object.Position));
        const float radius = 0.5f * object.Scale.length() * largestScale(parentWorld);
        float depth = 0;
        if (!pick.planes.missesSphere(centre, radius) &&
            nearestDepth(parentWorld * object.localMatrix(), pick, depth) && depth < bestDepth) {
            best = &object;
            bestDepth = depth;
        }
    }
    if (object.children().empty()) return;
    const QMatrix4x4 world = parentWorld * object.localMatrix();
    for (const auto& child : object.children())
        pickIn(*child, world, pick, best, bestDepth);
}

}  // namespace

SceneObject* pickObject(SceneObject& root, const Camera& camera, const ViewSize& view, int x,
                        int y) {
    const PickRegion region{2.0f * (x - 1) / view.width - 1.0f, 2.0f * (x + 2) / view.width - 1.0f,
                            1.0f - 2.0f * (y + 2) / view.height,
                            1.0f - 2.0f * (y - 1) / view.height};
    const QMatrix4x4 projection = projectionMatrix(camera, view);
    const float nearPlane = projection(2, 3) / (projection(2, 2) - 1.0f);
    const float farPlane = projection(2, 3) / (projection(2, 2) + 1.0f);
    const PickContext pick{
        region, camera.viewMatrix(), projection * camera.viewMatrix(), camera.worldPosition(),
        EyePlanes(region, projection(0, 0), projection(1, 1), nearPlane, farPlane)};
    SceneObject* best = nullptr;
    float bestDepth = std::numeric_limits<float>::infinity();
    pickIn(root, root.parentWorldMatrix(), pick, best, bestDepth);
    return best;
}

}  // namespace scene
