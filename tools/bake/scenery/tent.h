#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The organisers' twin-peaked tent, open toward +z, with two marshals behind its counter.
///
/// The stage builder scales it by 2.5. Up to the eaves it fills a collider of 1.9 × 0.95 × 0.98.
Part MakeTent(JsonValue recipe);

}  // namespace Tervane::Scenery
