#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The title picture's sky, haze and light. Directions are unit vectors.
class Dusk {
public:
    explicit Dusk(JsonValue recipe);

    /// Toward the light. It comes from higher up and more to the side than the sun, or every facet would be in shade.
    Vec3 KeyDirection() const { return _key; }
    Color Sky(Vec3 direction) const;
    /// Linear light on a surface.
    Vec3 Light(Vec3 normal, bool shadowed) const;
    /// A colour seen through `range` m of air, which is thickest just above the lake.
    Color Hazed(Color color, Vec3 direction, float range, float aboveLake) const;

private:
    Ramp _sky;     ///< from the horizon up
    Ramp _clouds;  ///< from the horizon up
    Ramp _haze;    ///< from the side toward the sun
    Color _glow;
    Vec3 _sun;
    Vec3 _key;
    Vec3 _keyLight;  ///< linear
    Vec3 _skyLight;  ///< linear
};

}  // namespace Tervane::Scenery
