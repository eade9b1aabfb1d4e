#pragma once

#include "world/props/prop_site.h"

namespace Tervane {

/// The start and finish arches, each with a tent, cones and barriers. They add their keep-outs to the site.
void SpawnGates(PropSite& site);

}  // namespace Tervane
