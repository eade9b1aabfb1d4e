#include "bake/scenery/view.h"

namespace Tervane::Scenery {
namespace {

constexpr float NearestDepth = 1.0f;  // m

/// Twice the area, positive when the three points run clockwise.
float Winding(Vec2 a, Vec2 b, Vec2 c) { return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y); }

}  // namespace

float Lens::Focal() const { return float(size.y) / 2 / std::tan(fieldOfView * DegToRad / 2); }

Vec3 Lens::Project(Vec3 point) const {
    const Vec3 local = pose.InverseTransformPoint(point);
    return {Vec2(size) / 2.0f + Vec2(local) * Focal() / local.z, local.z};
}

Vec3 Lens::Ray(Vec2 pixel) const { return pose.TransformDirection({(pixel - Vec2(size) / 2.0f) / Focal(), 1}); }

View::View(const Lens& lens, const Modelling::Shape& shape) : _lens(lens), _samples(lens.size.x * lens.size.y) {
    for (size_t i = 0; i < shape.facets.size(); ++i) {
        std::array<Vec3, 3> projected;
        std::ranges::transform(shape.facets[i].corners, projected.begin(),
                               [&](const Modelling::Corner& corner) { return lens.Project(corner.position); });
        if (std::ranges::all_of(projected, [](Vec3 p) { return p.z > NearestDepth; })) Draw(projected, int(i));
    }
}

View::Sample View::At(int x, int y) const {
    const bool inside = x >= 0 && y >= 0 && x < _lens.size.x && y < _lens.size.y;
    return inside ? _samples[y * _lens.size.x + x] : Sample{};
}

bool View::Hides(Vec3 point, float margin) const {
    const Vec3 seen = _lens.Project(point);
    return At(FloorToInt(seen.x), FloorToInt(seen.y)).depth < seen.z - margin;
}

void View::Draw(const std::array<Vec3, 3>& projected, int facet) {
    // Lets neighbours overlap by a hair, so that rounding leaves no pinholes between them.
    constexpr float Overlap = -1e-4f;
    const auto& [a, b, c] = projected;
    const float whole = Winding(a, b, c);
    if (whole <= 0) return;

    const Vec2 low = glm::max(Vec2(glm::min(a, glm::min(b, c))), 0.0f);
    const Vec2 high = glm::min(Vec2(glm::max(a, glm::max(b, c))), Vec2(_lens.size - 1));
    const Vec3 nearness = 1.0f / Vec3(a.z, b.z, c.z);
    for (int y = ToInt(low.y); y <= ToInt(high.y); ++y) {
        for (int x = ToInt(low.x); x <= ToInt(high.x); ++x) {
            const Vec2 p = Vec2(x, y) + 0.5f;
            const Vec3 shares = Vec3(Winding(b, c, p), Winding(c, a, p), Winding(a, b, p)) / whole;
            if (shares.x < Overlap || shares.y < Overlap || shares.z < Overlap) continue;
            const float depth = (shares.x + shares.y + shares.z) / dot(shares, nearness);
            Sample& sample = _samples[y * _lens.size.x + x];
            if (depth < sample.depth) sample = {depth, facet};
        }
    }
}

}  // namespace Tervane::Scenery
