/*
 * Measures shapes and gives quick touch tests that may say yes too often but not no to a real
 * contact. Both tests look for a direction in which two shapes are apart, and finding one proves
 * that they do not touch. Reach, the box's extent along a direction, underlies the bounds and the
 * box-to-box test. Capsules are handled through their enclosing box and meshes triangle by
 * triangle.
 */
#include "platform/physics/shapes.h"

#include "platform/physics/triangle_mesh.h"

namespace Tervane {
namespace {

constexpr std::array Axes{Axis::Right, Axis::Up, Axis::Forward};

bool FacesSeparate(const OrientedBox& box, const OrientedBox& other) {
    return std::ranges::any_of(Axes, [&](Vec3 local) {
        const Vec3 axis = box.rotation * local;
        // The local axis is a unit vector, so the dot product picks one half size. Unrotated boxes
        // of half size 1 with centres 2.5 apart are separate, as 2.5 > 1 + 1; at exactly 2 they
        // still count as touching.
        return std::abs(dot(other.center - box.center, axis)) > dot(box.halfSize, local) + other.Reach(axis);
    });
}

}  // namespace

// Turns the direction into box space; the absolute values pick the farthest corner. Half size (1,
// 2, 3) along a local (0.6, 0.8, 0) reaches 2.2.
float OrientedBox::Reach(Vec3 direction) const { return dot(halfSize, glm::abs(glm::conjugate(rotation) * direction)); }

Bounds OrientedBox::GetBounds() const {
    const Vec3 reach{Reach(Axis::Right), Reach(Axis::Up), Reach(Axis::Forward)};
    return {center - reach, center + reach};
}

std::array<Triangle, 12> OrientedBox::Faces() const {
    std::array<Triangle, 12> faces;
    auto face = faces.begin();
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 middle = center + rotation * (halfSize * Axes[axis] * side);
            // Only one of the two edge directions flips with the side. That reverses the winding,
            // so opposite faces both turn outward, as the sweep's face culling needs.
            const Vec3 u = rotation * (halfSize * Axes[(axis + 1) % 3] * side);
            const Vec3 v = rotation * (halfSize * Axes[(axis + 2) % 3]);
            *face++ = {middle - u - v, middle + u - v, middle + u + v};
            *face++ = {middle - u - v, middle + u + v, middle - u + v};
        }
    }
    return faces;
}

bool OrientedBox::MayTouch(const OrientedBox& other) const {
    // These are the six face directions. The nine made from pairs of edges are left out, hence the
    // possible near miss.
    return !FacesSeparate(*this, other) && !FacesSeparate(other, *this);
}

bool OrientedBox::MayTouch(const Triangle& triangle) const {
    const Quat toBox = glm::conjugate(rotation);
    const Triangle local{toBox * (triangle.a - center), toBox * (triangle.b - center), toBox * (triangle.c - center)};
    const Vec3 facing = local.Facing();
    // The bounds cover the box's three axes and the next test the triangle's plane. Both sides of
    // that test grow with the length of the facing, so it needs no normalising; a triangle without
    // area passes it and rests on the bounds alone.
    return local.GetBounds().Overlaps({-halfSize, halfSize}) &&
           std::abs(dot(local.a, facing)) <= dot(halfSize, glm::abs(facing));
}

Bounds BoundsOf(const Shape& shape) {
    if (const auto* box = std::get_if<OrientedBox>(&shape)) return box->GetBounds();
    if (const auto* capsule = std::get_if<Capsule>(&shape)) return capsule->Enclosure().GetBounds();
    return std::get<SharedTriangles>(shape)->GetBounds();
}

bool MayTouch(const OrientedBox& box, const Shape& shape) {
    if (const auto* other = std::get_if<OrientedBox>(&shape)) return box.MayTouch(*other);
    if (const auto* capsule = std::get_if<Capsule>(&shape)) return box.MayTouch(capsule->Enclosure());
    bool touches = false;
    // The visit cannot be cut short, but after the first touch the remaining triangles skip their
    // test.
    std::get<SharedTriangles>(shape)->ForEachTriangle(
        box.GetBounds(), [&](const Triangle& triangle) { touches = touches || box.MayTouch(triangle); });
    return touches;
}

}  // namespace Tervane
