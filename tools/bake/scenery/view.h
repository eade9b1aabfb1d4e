#pragma once

#include <optional>

#include "bake/model/shape.h"

namespace Tervane::Scenery {

struct Lens {
    Transform pose;     ///< it looks along its +z
    float fieldOfView;  ///< degrees, vertical
    Int2 size;          ///< pixels; row 0 is the bottom

    /// Pixels per unit of sideways offset at a depth of one unit.
    float Focal() const;
    /// (pixel x, pixel y, depth in m).
    Vec3 Project(Vec3 point) const;
    /// Through a point of the picture, scaled to a depth of 1 m.
    Vec3 Ray(Vec2 pixel) const;
};

/// What a lens sees of a shape: the nearest front-facing facet at every pixel.
class View {
public:
    static constexpr int NoFacet = -1;

    struct Sample {
        float depth = INFINITY;  ///< m, along the lens's axis
        int facet = NoFacet;     ///< index in the shape
    };

    /// Facets that reach behind the lens are left out.
    View(const Lens& lens, const Modelling::Shape& shape);

    /// Empty outside the picture.
    Sample At(int x, int y) const;
    /// Whether something stands more than `margin` m in front of a point.
    bool Hides(Vec3 point, float margin) const;

private:
    void Draw(const std::array<Vec3, 3>& projected, int facet);

    Lens _lens;
    std::vector<Sample> _samples;
};

}  // namespace Tervane::Scenery
