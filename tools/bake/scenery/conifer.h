#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// A trunk hung with tiers of drooping boughs, light at their tips and dark by the stem, above optional dead branches.
/// From far away it has fewer, deeper tiers without undersides.
Part MakeConifer(JsonValue recipe);

}  // namespace Tervane::Scenery
