#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The gantry over the start or the finish, with the road running through it along z.
///
/// The stage builder scales it to span the road: its pylons stand at x = ±0.455 and fill colliders of
/// 0.08 × 0.56 × 0.36.
Part MakeGate(JsonValue recipe);

}  // namespace Tervane::Scenery
