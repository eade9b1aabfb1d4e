#pragma once

#include <memory>

#include "platform/assets/material.h"
#include "platform/scene/scene_object.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// Creates "GeneratedRoad": one solid, smooth ribbon along the corridor, five vertices across (verge, edge, crown,
/// edge, verge), with texture coordinates in metres across and along. Null for fewer than two points.
SceneObject* BuildRoadMesh(SceneObject& world, const RoadCorridor& corridor, std::shared_ptr<Material> mat,
                           bool hdMode);

/// Pushes `curr` along the level direction `fwd` until it lies at least `minAdvance` metres ahead of `prev`.
Vec3 EnforceForwardEdge(Vec3 curr, Vec3 prev, Vec3 fwd, float minAdvance);

/// Pushes `outer` along the level direction `outDir` until it lies at least `minLat` metres outside `inner`.
Vec3 EnsureOuterSide(Vec3 outer, Vec3 inner, Vec3 outDir, float minLat);

}  // namespace Tervane
