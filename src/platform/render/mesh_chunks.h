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

struct ChunkedMesh {
    std::vector<std::uint32_t> indices;             ///< the mesh's triangles, chunk after chunk
    std::vector<std::vector<MeshChunk>> subMeshes;  ///< anything up to the size of a house is a single chunk
};

ChunkedMesh SplitIntoChunks(const Mesh& mesh);

}  // namespace Tervane
