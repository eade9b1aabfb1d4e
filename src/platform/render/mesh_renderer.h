#pragma once

#include <memory>
#include <vector>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/render/renderer_grid.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Draws a mesh at its object's pose, each sub-mesh with its own material.
///
/// Renderers that share a mesh and a material are drawn together, and a big mesh is culled in chunks, so neither
/// needs batching by hand. One that is out of sight and does not move costs a frame nothing. Main thread only.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  ///< one per sub-mesh; a sub-mesh without one is not drawn
    bool castShadows = true;
    bool receiveShadows = true;

    /// The first material, or null.
    std::shared_ptr<Material> GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    /// Makes this the only material.
    void SetMaterial(std::shared_ptr<Material> material) { materials = {std::move(material)}; }

    /// The object's pose when the grid last settled.
    const Mat4& ToWorld() const { return _toWorld; }

    void OnEnable() override;
    void OnMoved() override;
    void OnDisable() override;

private:
    friend class RendererGrid;

    RendererGrid::Place _place;
    Mat4 _toWorld{1.0f};
};

/// Adds a renderer that draws the mesh with one material.
MeshRenderer& AddMeshRenderer(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

}  // namespace Tervane
