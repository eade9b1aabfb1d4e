/// What all recipes share. A recipe is a JSON object in content/scenery; lengths are metres, with the origin on the
/// ground below the model's middle.
#pragma once

#include <span>
#include <stdexcept>

#include "bake/model/glb.h"
#include "bake/model/solids.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

namespace Tervane::Scenery {

using namespace Modelling;

/// A value that a recipe cannot do without.
template <class T>
T Required(JsonValue recipe, std::string_view key) {
    T value{};
    if (!recipe[key].Get(value))
        throw std::runtime_error("\"" + std::string(key) + "\" is missing or of the wrong type");
    return value;
}

/// Colours from dark to light, evenly spaced over 0..1.
class Ramp {
public:
    Ramp(JsonValue recipe, std::string_view key);

    Color At(float t) const;

private:
    std::vector<Color> _stops;
};

/// Draws from the recipe's "seed": change it for another specimen of the same kind.
Random SeededBy(JsonValue recipe);
/// Each component uniform in −1..1.
Vec3 Jitter(Random& random);
/// The level unit vector at an angle in radians from +z toward +x.
Vec3 Heading(float angle);
/// Each facet lighter or darker by up to `amount`.
Shape Mottled(const Shape& shape, float amount, Random& random);

/// The turn from one leaf to the next that never lines two of them up, in radians.
inline constexpr float GoldenAngle = 2.39996f;

}  // namespace Tervane::Scenery
