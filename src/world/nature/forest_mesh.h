#pragma once

#include <memory>

#include "data/stage_payload.h"
#include "platform/assets/material.h"
#include "platform/scene/scene_object.h"
#include "world/low_poly_mesh_buffer.h"

/// A forest that needs no packaged models, as an alternative to the instanced one.
namespace Tervane {

/// Creates "GeneratedOsmForest": the stage's forest trees as one mesh. Nothing for a stage without any.
void BuildForestMesh(SceneObject& world, const StagePayload& stage, std::shared_ptr<Material> mat);

/// An umbrella pine or a dome-crowned tree of size `s`, whose top leans by `lean` metres.
void AddMediterraneanTree(LowPolyMeshBuffer& foliageBuf, LowPolyMeshBuffer& trunkBuf, Vec3 basePos, float s, Vec3 lean,
                          Random& rng);

}  // namespace Tervane
