/// What one pass draws. Copies of the same thing are merged into one instanced draw, and the draws are put in order.
#pragma once

#include <span>
#include <vector>

#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/surface_style.h"

namespace Tervane {

/// What copies must share to be drawn together.
struct DrawKey {
    const GpuMesh* mesh;
    const MeshChunk* chunk;
    const SurfaceStyle* style;
    bool shadowed;  ///< reads the shadow map
    bool mirrored;  ///< a negative scale has turned its triangles over

    auto operator<=>(const DrawKey&) const = default;
};

struct Batch {
    DrawKey key;
    std::uint32_t indexCount;  ///< from the start of the key's chunk; it may run on through the next ones
    float distance;            ///< m, of the nearest copy
    std::size_t firstPose;
    int count;

    int Triangles() const { return static_cast<int>(indexCount / 3) * count; }
};

class DrawQueue {
public:
    void Clear() { _copies.clear(); }
    void Add(const DrawKey& key, const Pose& pose, float distance) { _copies.push_back({key, distance, pose}); }

    /// Forms the batches and uploads their poses. The opaque foreground comes first, then the opaque background, then
    /// what is blended. Each is ordered by render queue; within it, opaque batches go front to back, so that hidden
    /// pixels are never shaded, and blended ones back to front.
    ///
    /// Beyond `joinDistance` (m), neighbouring chunks of a mesh are joined into one draw.
    void Prepare(float joinDistance);
    std::span<const Batch> OpaqueBatches() const { return std::span(_batches).first(_opaqueCount); }
    std::span<const Batch> BlendedBatches() const { return std::span(_batches).subspan(_opaqueCount); }

    /// With the program in use.
    void Draw(const Batch& batch, FrameStats& stats) const;

private:
    struct Copy {
        DrawKey key;
        float distance;
        Pose pose;
    };

    void FormBatches();
    void JoinNeighbours(float joinDistance);

    std::vector<Copy> _copies;
    std::vector<const Copy*> _sorted;
    std::vector<Pose> _poses;
    std::vector<Batch> _batches;
    std::size_t _opaqueCount = 0;
    GlBuffer _poseBuffer;
};

}  // namespace Tervane
