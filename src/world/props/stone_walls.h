#pragma once

#include "platform/scene/scene_object.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// Replaces "RoadsideWalls": low dry-stone walls just beyond the verge, on stages that ask for them, open where the
/// start and the finish gate stand.
///
/// Every choice is a hash of the place along the road, so a stage's walls never change.
void BuildRoadsideWalls(SceneObject& world, const RoadCorridor& corridor);

/// A general-purpose hash into [0, 1).
float Hash01(int n);

}  // namespace Tervane
