#pragma once

#include <glm/mat3x3.hpp>

#include "bake/model/shape.h"

namespace Tervane::Scenery {

/// A pinhole camera.
class Lens {
public:
    /// It looks along the pose's +z; the field of view is vertical, in degrees.
    Lens(const Transform& pose, float fieldOfView, Int2 size);

    Vec3 Position() const { return _position; }
    /// Pixels; row 0 is the bottom.
    Int2 Size() const { return _size; }
    /// Pixels per m at a depth of 1 m.
    float Focal() const { return _focal; }
    /// (pixel x, pixel y, depth in m).
    Vec3 Project(Vec3 point) const;
    /// Through a point of the picture, scaled to a depth of 1 m.
    Vec3 Ray(Vec2 pixel) const;

private:
    Vec3 _position;
    glm::mat3 _axes;
    Int2 _size;
    float _focal;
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
