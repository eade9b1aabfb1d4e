#pragma once

#include "bake/car/design.h"

namespace Tervane::CarBake {

/// A right-hand wheel about its hub: its axle is x, and its spokes face +x.
Faces BuildWheel(const WheelDesign& wheel);

}  // namespace Tervane::CarBake
