#pragma once

#include "bake/model/picture.h"
#include "bake/scenery/recipe.h"

namespace Tervane::Scenery {

/// The menu's background: a car on a mountain road, seen against the setting sun.
Picture MakeTitlePicture(JsonValue recipe);

}  // namespace Tervane::Scenery
