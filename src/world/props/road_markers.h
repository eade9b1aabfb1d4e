#pragma once

#include "world/props/prop_site.h"

namespace Tervane {

/// A board on the right at the end of every sector but the last.
void SpawnSplitBoards(const PropSite& site);

/// A chevron and a row of barriers on the outside of each sharp corner.
void SpawnCornerMarkers(const PropSite& site);

}  // namespace Tervane
