#pragma once

#include <memory>

#include "platform/assets/material.h"
#include "platform/scene/scene_object.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// Creates "GeneratedProps" with all that people put beside the road: gates, landmarks, boards, corner markers, fences
/// and bales. The same stage always gives the same layout. A stage of fewer than two road points gets none.
void BuildVideoSegmentProps(SceneObject& world, const RoadCorridor& corridor,
                            const std::shared_ptr<Material>& vertexColorMat);

}  // namespace Tervane
