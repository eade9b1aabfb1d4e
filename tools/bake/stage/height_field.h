/// A square grid of values over the map, stored row by row from the south-west corner.
#pragma once

#include <span>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

/// A place where the ground must have a given height.
struct Anchor {
    Vec2 position;  ///< m on the map
    float height;   ///< m
};

struct HeightField {
    Vec2 origin{0.0f};  ///< m on the map, of the first sample
    float step = 1.0f;  ///< m
    int columns = 0;
    int rows = 0;
    std::vector<float> values;

    /// A field of zeros that covers a rectangle, with its samples on multiples of the step.
    static HeightField Covering(Vec2 low, Vec2 high, float step);

    float& At(int column, int row) { return values[row * columns + column]; }
    float At(int column, int row) const { return values[row * columns + column]; }
    Vec2 PositionOf(std::size_t index) const;

    /// Bilinear, as the game reads it.
    float Sample(Vec2 position) const;

    /// Rise over run.
    float SlopeAt(Vec2 position) const;

    /// Moves the ground towards the anchors. The change fades out at `radius` metres from them.
    void PullTowards(std::span<const Anchor> anchors, float radius);

    /// Lowers every value to at most any other value plus the distance to it. On a field that is zero in some places
    /// and large elsewhere, that leaves the distance to the nearest of those places.
    void SpreadDistances();
};

}  // namespace Tervane
