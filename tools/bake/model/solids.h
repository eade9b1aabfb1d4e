/// The solids that models are put together from. All of them face outward, whichever way round their points are given.
#pragma once

#include "bake/model/shape.h"

namespace Tervane::Modelling {

/// A closed loop of points: one cross-section of a loft.
using Ring = std::vector<Vec3>;

/// Whether a loft, tube or lathe gets a flat lid on its first and last ring.
enum class Ends { Capped, Open };

/// The colour of the quad that starts at point `point` of ring `ring`.
using LoftPaint = std::function<Color(size_t ring, size_t point)>;

/// A place along a tube.
struct TubeJoint {
    Vec3 centre;   ///< m
    float radius;  ///< m; 0 makes a tip
};

/// Centred on the origin.
Shape Box(Vec3 size, Color color);
/// Centred on the origin, with every edge cut back by `bevel`.
Shape BevelledBox(Vec3 size, float bevel, Color color);
/// A bar from one point to another; `section` is its width and its height.
Shape Beam(Vec3 from, Vec3 to, Vec2 section, Color color);
/// An outline in x and y, which may be concave, drawn out along z from −depth / 2 to depth / 2.
Shape Prism(const std::vector<Vec2>& outline, float depth, Color color);

/// A skin over two or more rings of equally many points. A lid takes the colour of the first quad beside it.
Shape Loft(const std::vector<Ring>& rings, const LoftPaint& paint, Ends ends = Ends::Capped);
Shape Loft(const std::vector<Ring>& rings, Color color, Ends ends = Ends::Capped);

/// A profile of (radius, y) pairs turned about the y axis. The first side starts at +z.
Shape Lathe(const std::vector<Vec2>& profile, int sides, const LoftPaint& paint, Ends ends = Ends::Capped);
Shape Lathe(const std::vector<Vec2>& profile, int sides, Color color, Ends ends = Ends::Capped);

/// A pipe through two or more joints, which does not twist in its bends.
Shape Tube(const std::vector<TubeJoint>& joints, int sides, Color color, Ends ends = Ends::Capped);

/// The smallest convex solid around a few dozen points that do not all lie in one plane.
Shape Hull(const std::vector<Vec3>& points, Color color);

}  // namespace Tervane::Modelling
