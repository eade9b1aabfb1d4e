#pragma once

#include "world/props/prop_site.h"

namespace Tervane {

/// The set pieces that the stage names: gates of hay or stone, farmhouses and spectator zones.
void SpawnLandmarks(const PropSite& site);

}  // namespace Tervane
