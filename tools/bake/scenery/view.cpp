/*
 * Turns a mesh into a depth buffer that remembers facets. `Lens` converts between world points and
 * pixels, and `View` projects each facet through it once, on construction, keeping the nearest hit
 * at each pixel. After that, `At` and `Hides` only look samples up.
 */
#include "bake/scenery/view.h"

namespace Tervane::Scenery {
namespace {

// Keeps the division by depth in `Project` well away from zero for the facets that are drawn.
constexpr float NearestDepth = 1.0f;  // m

/// Twice the area, positive when the three points run clockwise.
float Winding(Vec2 a, Vec2 b, Vec2 c) { return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y); }

}  // namespace

Lens::Lens(const Transform& pose, float fieldOfView, Int2 size)
    : _position(pose.position),
      _axes(pose.Right(), pose.Up(), pose.Forward()),
      _size(size),
      _focal(float(size.y) / 2 / std::tan(fieldOfView * DegToRad / 2)) {}

Vec3 Lens::Project(Vec3 point) const {
    // Multiplying from the left takes the dot product with each axis, which undoes the rotation
    // without an inverse. `Ray` multiplies from the right to go back.
    const Vec3 local = (point - _position) * _axes;
    return {Vec2(_size) / 2.0f + Vec2(local) * _focal / local.z, local.z};
}

Vec3 Lens::Ray(Vec2 pixel) const { return _axes * Vec3((pixel - Vec2(_size) / 2.0f) / _focal, 1); }

View::View(const Lens& lens, const Modelling::Shape& shape) : _lens(lens), _samples(lens.Size().x * lens.Size().y) {
    for (size_t i = 0; i < shape.facets.size(); ++i) {
        std::array<Vec3, 3> projected;
        std::ranges::transform(shape.facets[i].corners, projected.begin(),
                               [&](const Modelling::Corner& corner) { return lens.Project(corner.position); });
        if (std::ranges::all_of(projected, [](Vec3 p) { return p.z > NearestDepth; })) Draw(projected, int(i));
    }
}

View::Sample View::At(int x, int y) const {
    const bool inside = x >= 0 && y >= 0 && x < _lens.Size().x && y < _lens.Size().y;
    return inside ? _samples[y * _lens.Size().x + x] : Sample{};
}

bool View::Hides(Vec3 point, float margin) const {
    const Vec3 seen = _lens.Project(point);
    // Rounding down sends -0.4 to -1, outside the picture, where the infinite depth hides nothing.
    return At(FloorToInt(seen.x), FloorToInt(seen.y)).depth < seen.z - margin;
}

void View::Draw(const std::array<Vec3, 3>& projected, int facet) {
    // Lets neighbours overlap by a hair, so that rounding leaves no pinholes between them.
    constexpr float Overlap = -1e-4f;
    const auto& [a, b, c] = projected;
    const float whole = Winding(a, b, c);
    // Drops facets that face away or are seen edge-on, and keeps the division by `whole` valid.
    if (whole <= 0) return;

    // The limits keep every index inside the samples; a facet wholly outside gives an empty range.
    const Vec2 low = glm::max(Vec2(glm::min(a, glm::min(b, c))), 0.0f);
    const Vec2 high = glm::min(Vec2(glm::max(a, glm::max(b, c))), Vec2(_lens.Size() - 1));
    const Vec3 nearness = 1.0f / Vec3(a.z, b.z, c.z);
    for (int y = ToInt(low.y); y <= ToInt(high.y); ++y) {
        for (int x = ToInt(low.x); x <= ToInt(high.x); ++x) {
            const Vec2 p = Vec2(x, y) + 0.5f;
            const Vec3 shares = Vec3(Winding(b, c, p), Winding(c, a, p), Winding(a, b, p)) / whole;
            if (shares.x < Overlap || shares.y < Overlap || shares.z < Overlap) continue;
            // The inverse of depth, not depth itself, is linear across the picture: halfway
            // between depths 10 and 30 lies 15, not 20.
            const float depth = (shares.x + shares.y + shares.z) / dot(shares, nearness);
            Sample& sample = _samples[y * _lens.Size().x + x];
            if (depth < sample.depth) sample = {depth, facet};
        }
    }
}

}  // namespace Tervane::Scenery
