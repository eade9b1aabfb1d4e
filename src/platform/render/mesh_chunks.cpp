/*
 * Regroups each sub-mesh's triangles into compact chunks by halving them recursively over x and z.
 * Vertices are left alone: only the order of the indices changes, and each chunk is a contiguous
 * run of them with its own bounds.
 */
#include "platform/render/mesh_chunks.h"

#include <array>

namespace Tervane {
namespace {

// A chunk may cost a draw call, so sparse ground is cut more coarsely than dense ground.
constexpr float SmallestSplitSide = 70.0f;  // m
constexpr float LargestSide = 420.0f;       // m
constexpr std::size_t MostTriangles = 1100;
constexpr std::size_t FewestSplitTriangles = 300;

struct Triangle {
    Vec3 center;
    std::array<std::uint32_t, 3> corners;
};

void AppendChunk(const Mesh& mesh, std::span<const Triangle> triangles, ChunkedMesh& result) {
    MeshChunk chunk{static_cast<std::uint32_t>(result.indices.size()),
                    static_cast<std::uint32_t>(3 * triangles.size())};
    for (const Triangle& triangle : triangles) {
        for (const std::uint32_t corner : triangle.corners) {
            result.indices.push_back(corner);
            chunk.bounds.Include(mesh.positions[corner]);
        }
    }
    // Relies on `SplitIntoChunks` having opened the sub-mesh's entry.
    result.subMeshes.back().push_back(chunk);
}

/// Halves the triangles along their longer side on the map until the pieces are small enough.
void Split(const Mesh& mesh, std::span<Triangle> triangles, ChunkedMesh& result) {
    Bounds spread;
    // Measured by centers, so a triangle goes whole to one side and the bounds of neighbouring
    // chunks may overlap.
    for (const Triangle& triangle : triangles) spread.Include(triangle.center);
    const int axis = spread.Size().x > spread.Size().z ? 0 : 2;
    const float side = spread.Size()[axis];
    const bool tooDense = side > SmallestSplitSide && triangles.size() > MostTriangles;
    const bool tooWide = side > LargestSide && triangles.size() > FewestSplitTriangles;
    // A 100 m piece is halved with 1500 triangles but kept with 1000; a 500 m piece is halved with
    // 400 but kept with 200.
    if (!tooDense && !tooWide) return AppendChunk(mesh, triangles, result);

    const float middle = spread.Center()[axis];
    const auto upper = std::ranges::partition(triangles, [&](const Triangle& t) { return t.center[axis] < middle; });
    // If all centers fall on one side, another call would get the same triangles and the recursion
    // would not end.
    if (upper.empty() || upper.size() == triangles.size()) return AppendChunk(mesh, triangles, result);
    Split(mesh, triangles.first(triangles.size() - upper.size()), result);
    Split(mesh, triangles.last(upper.size()), result);
}

}  // namespace

ChunkedMesh SplitIntoChunks(const Mesh& mesh) {
    ChunkedMesh result;
    result.indices.reserve(mesh.indices.size());
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const std::span<const std::uint32_t> indices = mesh.SubMeshIndices(subMesh);
        std::vector<Triangle> triangles(indices.size() / 3);
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            const std::uint32_t a = indices[3 * i], b = indices[3 * i + 1], c = indices[3 * i + 2];
            triangles[i] = {(mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f, {a, b, c}};
        }
        // Added even for a sub-mesh without triangles, so that positions in the table remain
        // sub-mesh numbers.
        result.subMeshes.emplace_back();
        if (!triangles.empty()) Split(mesh, triangles, result);
    }
    return result;
}

}  // namespace Tervane
