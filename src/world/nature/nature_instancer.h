#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/object_template.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace Tervane {

/// Draws a stage's plants and rocks: many copies of a few models, none of them a scene object.
///
/// Copies are filed in square cells. Each frame it visits the cells around the main camera and draws what is in view or
/// may cast a shadow into it, so its cost does not grow with the stage. Main thread only.
class NatureInstancer : public Component {
public:
    static constexpr float CellSize = 96.0f;        ///< m
    static constexpr std::size_t ChunkSize = 1023;  ///< copies in one draw

    struct CellBucket {
        std::vector<int> indices;  ///< into the batch's copies
        Vec3 boundsCenter{};       ///< m
        Vec3 boundsExtents{};      ///< m, half sizes
    };

    /// One mesh of a model, with all its copies.
    struct MeshBatch {
        std::shared_ptr<const Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  ///< one per sub-mesh
        std::vector<Mat4> matrices;                        ///< to the world
        std::vector<Vec3> positions;                       ///< their translations, packed for culling
        std::unordered_map<std::int64_t, CellBucket> cellBuckets;
        float drawDistance = 0.0f;    ///< m, horizontal
        float maxDist2 = 0.0f;        ///< m², its square
        float shadowDistance = 0.0f;  ///< m, horizontal; 0 for no shadows
        bool receiveShadows = true;
        float boundRadius = 2.5f;  ///< m; encloses any copy
    };

    NatureInstancer();

    void ClearInstances() { _batches.clear(); }

    /// Adds a batch for each mesh of the model. A missing model adds nothing.
    void AddInstances(std::string_view resourcePath, std::span<const Mat4> rootMatrices, float drawDistance,
                      float shadowDistance, bool receiveShadows);

    std::span<const MeshBatch> Batches() const { return _batches; }

    void LateUpdate(float dt) override;

private:
    class View;

    /// Gathers copies, and draws them whenever it is full.
    struct Chunk {
        bool castShadows;
        std::vector<Mat4> matrices{};
        int copies = 0;  ///< of the batch in hand, drawn or not yet

        void Add(const MeshBatch& batch, int index);
        /// Draws what has gathered.
        void DrawSubMeshes(const MeshBatch& batch);
    };

    const Camera* GetActiveCamera();
    void DrawBatch(const MeshBatch& batch, const View& view);
    void DrawCell(const MeshBatch& batch, const CellBucket& cell, const View& view);

    std::vector<MeshBatch> _batches;
    Chunk _shadowChunk{true};
    Chunk _noShadowChunk{false};
    Handle<Camera> _cachedCam;
    float _nextDrawLogT = 0.0f;  ///< s, unscaled
};

}  // namespace Tervane
