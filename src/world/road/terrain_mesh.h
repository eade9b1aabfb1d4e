#pragma once

#include <memory>

#include "platform/assets/material.h"
#include "platform/scene/scene_object.h"
#include "world/road/road_carve.h"

namespace Tervane {

/// Creates "GeneratedTerrain": the stage's height grid as one solid, faceted mesh, each triangle coloured by its height
/// and slope. Only land within sight of the road is built, and cells near the road are divided to follow the cut.
void BuildTerrainMesh(SceneObject& world, const RoadCarveContext& ctx, std::shared_ptr<Material> mat, bool isTarmac);

}  // namespace Tervane
