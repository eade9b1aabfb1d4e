#pragma once

#include "bake/car/shell.h"

namespace Tervane::CarBake {

/// Everything bolted to the outside of the shell, for both sides of the car: mirrors, roof scoop, splitter,
/// and the design's wings, slabs and pipes.
Faces BuildFittings(const CarDesign& car, const Shell& shell);

}  // namespace Tervane::CarBake
