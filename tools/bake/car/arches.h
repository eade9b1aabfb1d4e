#pragma once

#include "bake/car/design.h"

namespace Tervane::CarBake {

/// Cuts one wheel's opening out of the right half of a body, and returns what goes with it: the
/// flare around it, the well behind it and the mud flap.
Faces CutArch(Faces& body, const CarDesign& car, const ArchDesign& arch);

}  // namespace Tervane::CarBake
