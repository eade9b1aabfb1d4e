/*
 * Reads the values that recipes share, a colour ramp and a seed, and supplies small helpers for
 * scattering and shading.
 */
#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

Ramp::Ramp(JsonValue recipe, std::string_view key) : _stops(Required<std::vector<Color>>(recipe, key)) {
    if (_stops.size() < 2) throw std::runtime_error("\"" + std::string(key) + "\" needs two colours or more");
}

Color Ramp::At(float t) const {
    const float place = Clamp01(t) * float(_stops.size() - 1);
    // At t = 1 the place is the last stop, which has no successor. The cap steps back one and the
    // blend becomes 1, giving the last colour exactly.
    const size_t stop = std::min<size_t>(ToInt(place), _stops.size() - 2);
    return Lerp(_stops[stop], _stops[stop + 1], place - float(stop));
}

// Without a "seed" it is 1, so repeated bakes agree.
Random SeededBy(JsonValue recipe) { return Random(recipe["seed"].Or(1)); }

Vec3 Jitter(Random& random) {
    Vec3 offset{};
    for (int axis = 0; axis < 3; ++axis) offset[axis] = random.Range(-1, 1);
    return offset;
}

Vec3 Heading(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

Shape Mottled(const Shape& shape, float amount, Random& random) {
    Shape result = shape;
    for (Facet& facet : result.facets) {
        // One factor serves the whole facet, so no gradient appears within it.
        const float factor = 1 + random.Range(-amount, amount);
        for (Corner& corner : facet.corners) corner.color = Dimmed(corner.color, factor);
    }
    return result;
}

}  // namespace Tervane::Scenery
