#pragma once

#include <array>
#include <memory>
#include <variant>

#include "platform/core/bounds.h"
#include "platform/core/maths.h"

/// The plain geometry that colliders turn into. Everything is in world space and in metres.
namespace Tervane {

struct Triangle {
    Vec3 a, b, c;

    /// Not normalised: its length is twice the area.
    Vec3 Facing() const { return glm::cross(b - a, c - a); }
    Bounds GetBounds() const { return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}; }
};

struct OrientedBox {
    Vec3 center{0.0f};
    Quat rotation = NoRotation;
    Vec3 halfSize{0.0f};

    /// How far the box reaches from its centre along a unit direction.
    float Reach(Vec3 direction) const;
    Bounds GetBounds() const;
    std::array<Triangle, 12> Faces() const;

    /// Never false for shapes that touch; may be true for a near miss across two edges.
    bool MayTouch(const OrientedBox& other) const;
    bool MayTouch(const Triangle& triangle) const;
};

struct Capsule {
    Vec3 center{0.0f};
    Quat rotation = NoRotation;  ///< turns the y axis onto the capsule's
    float radius = 0.0f;
    float halfSpine = 0.0f;  ///< from the centre to the centre of either cap

    OrientedBox Enclosure() const { return {center, rotation, {radius, halfSpine + radius, radius}}; }
};

class TriangleMesh;
using SharedTriangles = std::shared_ptr<const TriangleMesh>;

using Shape = std::variant<OrientedBox, Capsule, SharedTriangles>;

Bounds BoundsOf(const Shape& shape);
bool MayTouch(const OrientedBox& box, const Shape& shape);

}  // namespace Tervane
