/// The small things that line the road. Each fills the box collider that the stage builder gives it, standing on the
/// origin. Those that never move reach a little below it, so that they meet sloping ground.
#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// 0.42 × 0.78 × 0.42 m.
Part MakeCone(JsonValue recipe);
/// Two striped planks on A-frames, 2.4 × 1.05 × 0.45 m.
Part MakeTrestle(JsonValue recipe);
/// 1.55 × 0.85 × 0.95 m.
Part MakeBale(JsonValue recipe);
/// A tube frame with a warning board, 1.68 × 1.02 × 0.25 m.
Part MakeCrowdBarrier(JsonValue recipe);
/// Two corrugated rails that face +z, 1.68 × 1.02 × 0.25 m.
Part MakeGuardRail(JsonValue recipe);
/// 0.55 × 1 × 2.02 m.
Part MakeConcreteBlock(JsonValue recipe);

}  // namespace Tervane::Scenery
