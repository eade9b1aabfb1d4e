#pragma once

#include <memory>
#include <span>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/core/maths.h"

namespace Tervane {

/// Draws copies of one sub-mesh in this frame only, without scene objects. Call it from an update or a late update, on
/// the main thread.
///
/// The matrices (object to world) are copied. Each copy is culled again for every pass, and drawn with the mesh's far
/// version, or not at all, as it gets small on the screen.
void DrawMeshInstanced(const std::shared_ptr<const Mesh>& mesh, int subMesh,
                       const std::shared_ptr<const Material>& material, std::span<const Mat4> matrices,
                       bool castShadows, bool receiveShadows);

}  // namespace Tervane
