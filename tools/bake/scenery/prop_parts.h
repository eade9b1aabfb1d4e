/// What the organisers' equipment has in common.
#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The colours of one prop.
struct Livery {
    explicit Livery(JsonValue recipe);

    Color main;
    Color trim;
    Color frame;  ///< legs, posts and feet
};

inline constexpr Color Steel = Rgb(0xB9BDC2);

/// How far a sign's face stands off what it is painted on, so that the two never flicker. m
inline constexpr float PaintGap = 0.008f;

/// The box between two opposite corners.
Shape Block(Vec3 low, Vec3 high, Color color);
/// A rectangle centred in the plane z = 0, facing −z like lettering.
Shape Panel(Vec2 size, Color color);
/// A `Panel` of slanting stripes in two colours.
Shape Stripes(Vec2 size, float stripeWidth, Color first, Color second);
/// A `Panel` of squares in two colours.
Shape Chequers(Int2 squares, float side, Color first, Color second);
/// A face that looks along −z, put on the front and the back of something `depth` thick. It reads correctly on both.
Shape OnBothSides(const Shape& face, float depth);
/// The finished prop: dusty toward the ground, up to `dustHeight`.
Part PropPart(const Shape& shape, const Shape& farShape, float dustHeight = 0.35f);

}  // namespace Tervane::Scenery
