/*
 * Keeps a renderer in the scene's grid while it is enabled. A move adds it again without removing
 * it, so the grid's `Add` must accept a renderer that it already holds.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_scene.h"
#include "platform/scene/scene_object.h"

namespace Tervane {

void MeshRenderer::OnEnable() { The<RenderScene>().meshRenderers.Add(*this); }
void MeshRenderer::OnMoved() { The<RenderScene>().meshRenderers.Add(*this); }
void MeshRenderer::OnDisable() { The<RenderScene>().meshRenderers.Remove(*this); }

MeshRenderer& AddMeshRenderer(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(std::move(material));
    return renderer;
}

}  // namespace Tervane
