/// Cuts a mesh into pieces that can be culled one by one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/mesh.h"

namespace Tervane {

struct MeshChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Bounds bounds;  ///< object space
};

/// By sub-mesh.
using ChunkTable = std::vector<std::vector<MeshChunk>>;

struct ChunkedMesh {
    std::vector<std::uint32_t> indices;  ///< the mesh's triangles, chunk after chunk
    ChunkTable subMeshes;                ///< anything up to the size of a house is a single chunk
    std::vector<ChunkTable> coarse;      ///< the same chunks with fewer triangles, by level; see coarse_chunks.h
    /// Indices that follow `indices`, for other versions of the chunks. Kept apart, so that a landscape's indices
    /// are never copied into a larger array.
    std::vector<std::uint32_t> more;

    /// Of `indices` and then `more`.
    std::uint32_t IndexAt(std::size_t i) const { return i < indices.size() ? indices[i] : more[i - indices.size()]; }
    std::size_t IndexCount() const { return indices.size() + more.size(); }
};

ChunkedMesh SplitIntoChunks(const Mesh& mesh);

}  // namespace Tervane
