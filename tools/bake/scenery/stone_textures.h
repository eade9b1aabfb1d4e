/// Tiling stone: layers of noise make a relief, which is shown either as colour or as a normal map.
#pragma once

#include "bake/model/picture.h"
#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// Hollows take the first of the recipe's colours, and ridges the last.
Picture MakeStoneAlbedo(JsonValue recipe);
/// In tangent space, with green toward increasing v.
Picture MakeStoneNormal(JsonValue recipe);

}  // namespace Tervane::Scenery
