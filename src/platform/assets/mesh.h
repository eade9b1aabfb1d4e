#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/revision.h"
#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane {

/// Indexed triangles in main memory. Triangle (a, b, c) faces along (b - a) x (c - a).
///
/// Plain data, shared by `std::shared_ptr` between renderers and colliders. Fill the arrays, then call
/// `RecalculateNormals` and `RecalculateBounds`. The renderer uploads a mesh when it is first drawn, and again after
/// any `Recalculate...` call. Every array but `positions` and `indices` may be empty. While a mesh is being built,
/// threads may fill separate parts of it; once a renderer or collider has it, main thread only.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;  ///< m, object space
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;  ///< xyz along increasing u; w is the sign of the bitangent
    std::vector<Color> colors;   ///< sRGB; none means white
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;  ///< three per triangle
    /// Where in `indices` the second and each later sub-mesh begins. Each sub-mesh has a material of its own.
    std::vector<std::uint32_t> subMeshStarts;
    Bounds bounds;  ///< object space
    /// Drawn instead of this mesh in the distance; it has the same sub-meshes.
    std::shared_ptr<const Mesh> farMesh;
    /// Drawn between this mesh and `farMesh`, where there is one: closer to this one in shape, with about half its
    /// triangles. It has the same sub-meshes.
    std::shared_ptr<const Mesh> midMesh;
    /// For land: each chunk of it also gets a version with fewer triangles, drawn where it lies far away. Its edges
    /// are kept as they are, so that it still meets its neighbours whichever version they show.
    bool coarserAfar = false;
    Revision revision;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int SubMeshCount() const { return static_cast<int>(subMeshStarts.size()) + 1; }
    std::span<const std::uint32_t> SubMeshIndices(int subMesh) const;

    /// A vertex gets the area-weighted mean of the faces that share it.
    void RecalculateNormals();
    /// Needs normals and texture coordinates.
    void RecalculateTangents();
    void RecalculateBounds();
};

}  // namespace Tervane
