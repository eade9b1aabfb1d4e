#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// What turns the stage builder's two blocks into a farmhouse: plinth, doors, shuttered windows, gables, a tiled roof
/// and a chimney. The ridge runs along z.
///
/// It is laid over walls of 8.5 × 4.8 × 11 that stand on the origin, and hides the slab of 9.2 × 0.7 × 11.8 on top.
Part MakeFarmhouseDressing(JsonValue recipe);

}  // namespace Tervane::Scenery
