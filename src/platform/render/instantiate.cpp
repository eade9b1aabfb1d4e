/*
 * Builds the copy from the top down: each object exists before its children, because the recursion
 * hands it to them as their parent.
 */
#include "platform/render/instantiate.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace Tervane {

SceneObject& Instantiate(const ObjectTemplate& source, SceneObject* parent) {
    const Transform local{source.localPosition, source.localRotation, source.localScale};
    SceneObject& object =
        parent ? parent->CreateChild(source.name, local) : The<Scene>().CreateObject(source.name, local);
    if (source.mesh) {
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        // Mesh and materials are shared with the template, so a change to either shows in every
        // copy.
        renderer.mesh = source.mesh;
        renderer.materials = source.materials;
    }
    for (const ObjectTemplate& child : source.children) Instantiate(child, &object);
    return object;
}

}  // namespace Tervane
