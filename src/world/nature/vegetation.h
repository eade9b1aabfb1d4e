#pragma once

#include "platform/scene/scene_object.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// Plants the stage: fills the world's `NatureInstancer` afresh and replaces "NatureColliders".
///
/// The same stage on the same settings always gets the same plants. With fewer than two road points nothing changes.
void PopulateNatureInstancer(SceneObject& world, const RoadCorridor& corridor);

}  // namespace Tervane
