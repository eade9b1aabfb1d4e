/*
 * Derives normals, tangents and bounds from a mesh's positions, indices and texture coordinates.
 * Both vertex passes add up a contribution from each triangle at its three corners, then normalise
 * the sums. Tangents are built on the normals, so those must be up to date first. Every index must
 * be below the number of positions, since none is checked.
 */
#include "platform/assets/mesh.h"

namespace Tervane {
namespace {

/// Unlike `Normalized` it keeps the direction of the tiniest vectors: these are sums of areas.
Vec3 DirectionOf(Vec3 sum) {
    const float size = length(sum);
    return size > 0.0f ? sum / size : Vec3(0.0f);
}

}  // namespace

std::span<const std::uint32_t> Mesh::SubMeshIndices(int subMesh) const {
    // With 30 indices and starts {6, 18}, the sub-meshes cover 0 to 6, 6 to 18 and 18 to 30, ends
    // excluded. `subMesh` must be from 0 to `SubMeshCount() - 1`.
    const std::size_t begin = subMesh == 0 ? 0 : subMeshStarts[subMesh - 1];
    const std::size_t end = subMesh + 1 == SubMeshCount() ? indices.size() : subMeshStarts[subMesh];
    return std::span(indices).subspan(begin, end - begin);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Left unnormalised: its length is twice the triangle's area, which gives the weighting.
        const Vec3 face = cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const std::uint32_t corner : {a, b, c}) normals[corner] += face;
    }
    for (Vec3& normal : normals) normal = DirectionOf(normal);
    revision.Advance();
}

void Mesh::RecalculateTangents() {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return;

    std::vector<Vec3> alongU(positions.size(), Vec3(0.0f));
    std::vector<Vec3> alongV = alongU;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vec3 ab = positions[b] - positions[a], ac = positions[c] - positions[a];
        const Vec2 uvAb = uvs[b] - uvs[a], uvAc = uvs[c] - uvs[a];
        // Negative where the texture is mirrored. With uvAb (-1, 0) and uvAc (0, 1) it is -1, and
        // alongU gets -ab, the way u grows.
        const float handedness = Sign(uvAb.x * uvAc.y - uvAc.x * uvAb.y);
        for (const std::uint32_t corner : {a, b, c}) {
            alongU[corner] += (ab * uvAc.y - ac * uvAb.y) * handedness;
            alongV[corner] += (ac * uvAb.x - ab * uvAc.x) * handedness;
        }
    }

    tangents.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Removes the part along the normal, so that the tangent lies in the surface.
        const Vec3 tangent = DirectionOf(alongU[i] - normals[i] * dot(normals[i], alongU[i]));
        tangents[i] = Vec4(tangent, Sign(dot(cross(normals[i], tangent), alongV[i])));
    }
    revision.Advance();
}

void Mesh::RecalculateBounds() {
    bounds = {};
    for (const Vec3 position : positions) bounds.Include(position);
    revision.Advance();
}

}  // namespace Tervane
