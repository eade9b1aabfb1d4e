/*
 * Collects instanced draws for one frame and picks the sun from the enabled lights. `BeginFrame`
 * empties both lists together, because each draw refers to its matrices by position in the shared
 * array.
 */
#include "platform/render/render_scene.h"

#include "platform/render/instanced_drawing.h"
#include "platform/render/light.h"

namespace Tervane {

void RenderScene::BeginFrame() {
    instancedDraws.clear();
    instanceMatrices.clear();
}

const Light* RenderScene::Sun() const {
    const auto sun = std::ranges::find(lights, LightType::Directional, &Light::type);
    return sun == lights.end() ? nullptr : *sun;
}

void DrawMeshInstanced(const std::shared_ptr<const Mesh>& mesh, int subMesh,
                       const std::shared_ptr<const Material>& material, std::span<const Mat4> matrices,
                       bool castShadows, bool receiveShadows) {
    if (!mesh || !material || subMesh < 0 || subMesh >= mesh->SubMeshCount()) return;
    RenderScene& scene = The<RenderScene>();
    // The offset is taken before the matrices are appended: with 10 stored and 3 given, the draw
    // records 10 and 3.
    scene.instancedDraws.push_back(
        {mesh, subMesh, material, castShadows, receiveShadows, scene.instanceMatrices.size(), matrices.size()});
    scene.instanceMatrices.insert(scene.instanceMatrices.end(), matrices.begin(), matrices.end());
}

}  // namespace Tervane
