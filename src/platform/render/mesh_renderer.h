#pragma once

#include <memory>
#include <vector>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Draws a mesh at its object's pose, each sub-mesh with its own material.
///
/// Renderers that share a mesh and a material are drawn together, and a big
/// mesh is culled in chunks, so neither needs batching by hand. On a static
/// object, the pose and the fields are read once, when it is first drawn.
class MeshRenderer : public Component {
public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>>
      materials; ///< one per sub-mesh; a sub-mesh without one is not drawn
  bool castShadows = true;
  bool receiveShadows = true;

  /// The first material, or null.
  std::shared_ptr<Material> GetMaterial() const {
    return materials.empty() ? nullptr : materials.front();
  }
  /// Makes this the only material.
  void SetMaterial(std::shared_ptr<Material> material) {
    materials = {std::move(material)};
  }

  void OnEnable() override;
  void OnDisable() override;
};

/// Adds a renderer that draws the mesh with one material.
MeshRenderer &AddMeshRenderer(SceneObject &object, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material);

} // namespace Tervane
