/// Sorts the scene into the draw queues of one frame: culls it for the camera and each shadow cascade, and picks each
/// copy's level of detail.
#pragma once

#include <array>
#include <deque>

#include "platform/render/gl/device_assets.h"
#include "platform/render/gl/draw_queue.h"
#include "platform/render/render_scene.h"
#include "platform/render/scene_view.h"

namespace Tervane {

class VisibleSet {
public:
    DrawQueue seen;
    std::array<DrawQueue, SceneView::MaxCascades> casters;

    explicit VisibleSet(DeviceAssets& assets) : _assets(assets) {}

    /// Fills and prepares the queues.
    void Gather(RenderScene& scene, const SceneView& view);

private:
    /// A sub-mesh with its material, of which any number of copies may be drawn.
    struct Drawable {
        const Bounds& bounds;
        const GpuMesh* nearMesh;
        const GpuMesh* midMesh;
        const GpuMesh* farMesh;
        int subMesh;
        const SurfaceStyle* style;
        bool castsShadows;
        bool receivesShadows;
    };

    void UploadNewcomers(RendererGrid& grid);
    void AddRenderer(const SceneView& view, const MeshRenderer& renderer);
    void AddTerrain(const SceneView& view, TerrainRenderer& terrain);
    void AddCopies(const SceneView& view, const Mesh& mesh, int subMesh, const Material* material,
                   std::span<const Mat4> toWorld, bool castsShadows, bool receivesShadows);
    void AddCopy(const SceneView& view, const Drawable& drawable, Mat4 matrix);
    void AddParticles(const SceneView& view, const ParticleSystem& system, GpuMesh& quads);

    DeviceAssets& _assets;
    Mesh _particleQuads;
    std::deque<GpuMesh> _particleMeshes;  ///< one for each particle system
};

}  // namespace Tervane
