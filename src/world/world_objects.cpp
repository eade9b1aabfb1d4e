/*
 * Builds scene objects in layers, with the solid kind adding a collider to the drawn kind, and
 * removes them by hiding first and destroying after.
 */
#include "world/world_objects.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace Tervane {

SceneObject& CreateMeshObject(SceneObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, const Transform& local) {
    SceneObject& object = parent.CreateChild(std::move(name), local);
    AddMeshRenderer(object, std::move(mesh), std::move(material));
    return object;
}

SceneObject& CreateSolidMeshObject(SceneObject& parent, std::string name, const std::shared_ptr<Mesh>& mesh,
                                   std::shared_ptr<Material> material) {
    // The mesh is copied here, not moved, because the collider below shares it with the renderer.
    SceneObject& object = CreateMeshObject(parent, std::move(name), mesh, std::move(material));
    object.AddComponent<MeshCollider>().mesh = mesh;
    return object;
}

void Discard(SceneObject& object) {
    object.SetActive(false);
    object.name.clear();
    object.Destroy();
}

void DiscardChild(SceneObject& parent, std::string_view name) {
    // Discards only the one child that FindChild returns, and does nothing when it returns null.
    if (SceneObject* child = parent.FindChild(name)) Discard(*child);
}

}  // namespace Tervane
