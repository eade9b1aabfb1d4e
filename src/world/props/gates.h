#pragma once

#include <array>

#include "world/props/prop_site.h"

namespace Tervane {

/// The start and finish arches, each with a tent, cones and barriers. They add their keep-outs to the site.
void SpawnGates(PropSite& site);

/// The stage's own road points at which the start and the finish gate stand. The stage has at least two.
std::array<int, 2> GatePoints(const StagePayload& stage);

}  // namespace Tervane
