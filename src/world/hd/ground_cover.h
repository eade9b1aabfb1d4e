#pragma once

#include "platform/assets/terrain.h"
#include "world/road/road_corridor.h"

/// What covers a high-detail terrain. It follows from the carved heights, the road and fixed noise, so it is the same
/// on every load.
namespace Tervane {

/// Lays dry grass, with scrub in patches and hollows, bare dirt along the road, and rock where it is steep. The wheels
/// tell the surface by the layers' names.
void PaintGround(Terrain& terrain, const RoadCorridor& corridor);

/// Grows the terrain's own trees and bushes on the painted scrub, beyond the roadside that the builder plants.
void GrowWoods(Terrain& terrain, const RoadCorridor& corridor);

}  // namespace Tervane
