/// Detail to lay over the plain blocks that the stage builder sets beside the road. The road runs along +z.
#pragma once

#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// Posts, a rim and arrows pointing along +z, for a board of 0.16 × 1.55 × 1.8 that is centred on the origin.
Part MakeChevronDressing(JsonValue recipe);

/// A lettered face toward −z for a board of 0.72 × 0.48, whose middle is 1.55 up a post 0.1 thick.
Part MakeSplitBoardDressing(JsonValue recipe);

/// Rough stones on the faces and top of a wall of 0.68 × about 0.9 × 9.25, which shows between them as the joints.
Part MakeFieldWallDressing(JsonValue recipe);

}  // namespace Tervane::Scenery
