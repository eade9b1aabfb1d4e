/// Everything in the scene that takes part in the picture, kept ready for the renderer. Main thread only.
///
/// Components enter as they are enabled and leave as they are disabled. It needs no graphics.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/assets/material.h"
#include "platform/assets/mesh.h"
#include "platform/core/service.h"
#include "platform/render/renderer_grid.h"

namespace Tervane {

class AmbientOccluder;
class Camera;
class Light;
class ParticleSystem;
class PostProcessVolume;
class TerrainRenderer;
class TreeWind;

/// One call of `DrawMeshInstanced`.
struct InstancedDraw {
    std::shared_ptr<const Mesh> mesh;
    int subMesh;
    std::shared_ptr<const Material> material;
    bool castShadows;
    bool receiveShadows;
    std::size_t firstMatrix;
    std::size_t matrixCount;
};

struct RenderScene : Service<RenderScene> {
    // Each list is in the order of enabling.
    std::vector<AmbientOccluder*> occluders;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<PostProcessVolume*> volumes;
    std::vector<TerrainRenderer*> terrains;
    std::vector<TreeWind*> winds;
    RendererGrid meshRenderers;

    std::vector<InstancedDraw> instancedDraws;  ///< of this frame
    std::vector<Mat4> instanceMatrices;

    /// Forgets the last frame's instanced draws.
    void BeginFrame();

    std::span<const Mat4> MatricesOf(const InstancedDraw& draw) const {
        return std::span(instanceMatrices).subspan(draw.firstMatrix, draw.matrixCount);
    }
    /// Each may be null.
    const Camera* ShownCamera() const { return cameras.empty() ? nullptr : cameras.back(); }
    const Light* Sun() const;
};

}  // namespace Tervane
