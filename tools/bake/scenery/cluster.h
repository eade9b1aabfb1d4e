#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// Faceted lumps grown into one another, on optional limbs: a broadleaf crown, a bush or a heap of rock.
///
/// Facets buried in a neighbour are left out, and the colours darken toward the inside and the underside. From far
/// away each group of lumps is one coarse hull, and only the first limb remains.
Part MakeCluster(JsonValue recipe);

}  // namespace Tervane::Scenery
