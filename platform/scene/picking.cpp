#include "platform/scene/picking.h"

#include <array>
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

// Nearest depth at which the box's front faces show inside the region, if they do.
bool nearestDepth(const SceneObject& box, const QMatrix4x4& viewProjection, const QVector3D& eye,
                  const PickRegion& region, float& depth) {
    const QMatrix4x4 world = box.worldMatrix();
    const QMatrix4x4 toClip = viewProjection * world;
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
    const QVector3D localEye = world.inverted(&invertible).map(eye);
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

void pickIn(SceneObject& object, const QMatrix4x4& viewProjection, const QVector3D& eye,
            const PickRegion& region, SceneObject*& best, float& bestDepth) {
    if (!object.Visible) return;
    float depth = 0;
    if (object.kind() == Kind::Cube && nearestDepth(object, viewProjection, eye, region, depth) &&
        depth < bestDepth) {
        best = &object;
        bestDepth = depth;
    }
    for (const auto& child : object.children()) {
        pickIn(*child, viewProjection, eye, region, best, bestDepth);
    }
}

}  // namespace

SceneObject* pickObject(SceneObject& root, const Camera& camera, const ViewSize& view, int x,
                        int y) {
    const PickRegion region{2.0f * (x - 1) / view.width - 1.0f, 2.0f * (x + 2) / view.width - 1.0f,
                            1.0f - 2.0f * (y + 2) / view.height,
                            1.0f - 2.0f * (y - 1) / view.height};
    const QMatrix4x4 viewProjection = projectionMatrix(camera, view) * camera.viewMatrix();
    SceneObject* best = nullptr;
    float bestDepth = std::numeric_limits<float>::infinity();
    pickIn(root, viewProjection, camera.worldPosition(), region, best, bestDepth);
    return best;
}

}  // namespace scene
