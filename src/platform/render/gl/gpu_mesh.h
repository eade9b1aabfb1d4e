/// A mesh on the graphics device, cut into chunks.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/gl/gl_object.h"
#include "platform/render/mesh_chunks.h"
#include "platform/render/renderer.h"

namespace Tervane {

/// Where one copy of a mesh stands, relative to the camera: the top three rows of its matrix.
using Pose = std::array<Vec4, 3>;

/// A buffer on the device, and how much it holds.
struct DeviceBuffer {
    GlBuffer buffer;
    std::size_t capacity = 0;  ///< bytes of storage; 0 before the first upload
};

/// The large buffers of meshes that are gone, kept for `Renderer::SpareBufferFrames` for new meshes that need as much.
/// A landscape's are a stage's largest allocations: made anew after the last stage was dropped, one may find no free
/// stretch of the heap that fits, and the heap grows.
class SpareBuffers {
public:
    /// Smaller buffers are not kept.
    static constexpr std::size_t Large = std::size_t{1} << 20;  ///< bytes
    /// A spare is not taken before the frames that may still draw from it are done.
    static constexpr int RestFrames = 3;

    void Keep(DeviceBuffer buffer);
    /// The smallest spare that has rested, holds `bytes` and holds no more than twice as many.
    std::optional<DeviceBuffer> Take(std::size_t bytes);
    /// Call once a frame.
    void Age();

private:
    struct Spare {
        DeviceBuffer buffer;
        int frames = 0;
    };
    std::vector<Spare> _spares;
};

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const Mesh& mesh) { Upload(mesh, GL_STATIC_DRAW, nullptr); }
    /// Its buffers may be taken from `spares`.
    GpuMesh(const Mesh& mesh, SpareBuffers& spares) { Upload(mesh, GL_STATIC_DRAW, &spares); }

    /// For a mesh that changes, as often as each frame.
    void Replace(const Mesh& mesh, GLenum usage) { Upload(mesh, usage, nullptr); }
    /// Leaves the mesh without buffers: for one that is being dropped.
    void GiveBuffersTo(SpareBuffers& spares);
    std::span<const MeshChunk> Chunks(int subMesh) const { return _subMeshes[subMesh]; }
    /// The same chunks for a pass that needs positions alone, with far fewer distinct vertices to transform.
    std::span<const MeshChunk> WeldedChunks(int subMesh) const { return _weldedSubMeshes[subMesh]; }
    /// For a mesh that is `coarserAfar`, the same chunks with fewer triangles at each level of coarse_chunks.h;
    /// otherwise empty.
    std::span<const MeshChunk> CoarseChunks(std::size_t level, int subMesh) const {
        return level < _coarse.size() ? std::span<const MeshChunk>(_coarse[level][subMesh])
                                      : std::span<const MeshChunk>();
    }

    /// Draws the whole mesh once, for a shader that takes no pose.
    void Draw(FrameStats& stats) const;
    /// Draws `count` copies of some triangles, with the poses from `firstPose` on in `poses`.
    void DrawCopies(std::uint32_t firstIndex, int indexCount, const GlBuffer& poses, std::size_t firstPose, int count,
                    FrameStats& stats) const;

private:
    void Upload(const Mesh& mesh, GLenum usage, SpareBuffers* spares);
    void Bind() const;

    DeviceBuffer _vertices;
    DeviceBuffer _indices;
    int _indexCount = 0;
    ChunkTable _subMeshes;
    ChunkTable _weldedSubMeshes;
    std::vector<ChunkTable> _coarse;
};

}  // namespace Tervane
