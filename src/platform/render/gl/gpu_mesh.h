/// A mesh on the graphics device, cut into chunks.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/render/gl/gl_object.h"
#include "platform/render/mesh_chunks.h"
#include "platform/render/renderer.h"

namespace Tervane {

/// Where one copy of a mesh stands, relative to the camera: the top three rows of its matrix.
using Pose = std::array<Vec4, 3>;

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const Mesh& mesh) { Replace(mesh, GL_STATIC_DRAW); }

    void Replace(const Mesh& mesh, GLenum usage);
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
    void Bind() const;

    GlBuffer _vertices;
    GlBuffer _indices;
    int _indexCount = 0;
    ChunkTable _subMeshes;
    ChunkTable _weldedSubMeshes;
    std::vector<ChunkTable> _coarse;
};

}  // namespace Tervane
