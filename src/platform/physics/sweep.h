#pragma once

#include <optional>

#include "platform/physics/physics.h"
#include "platform/physics/shapes.h"

namespace Tervane {

/// A sphere moving along a straight line; with no radius, a ray.
///
/// It is solved in closed form and relative to its origin. The suspension differentiates these distances, so the
/// millimetre of noise that an iterative cast leaves would reach the car as hundreds of newtons.
struct Sweep {
    Vec3 origin;
    Vec3 direction;     ///< unit
    float radius;       ///< m
    float maxDistance;  ///< m

    Bounds GetBounds() const;

    /// The first contact, with its collider left unset. A triangle is not hit from behind.
    std::optional<CastHit> Against(const Shape& shape) const;
};

}  // namespace Tervane
