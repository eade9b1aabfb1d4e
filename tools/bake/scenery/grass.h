#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// A fountain of bent blades, some of them tall stalks with a seed head. Its material shows both sides.
Part MakeGrass(JsonValue recipe);

}  // namespace Tervane::Scenery
