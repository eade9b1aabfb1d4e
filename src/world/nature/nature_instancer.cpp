/*
 * Draws large numbers of model copies with few calls. `AddInstances` makes one batch per mesh
 * part, computes the copies' matrices and files them by position in square map cells; drawing only
 * reads this data. In each `LateUpdate`, `DrawBatch` looks up the cells around the camera,
 * `DrawCell` rejects whole cells and then single copies, and the rest go into a chunk that casts
 * shadows or one that does not. All batches share the two chunks, so both must be emptied before
 * the next batch begins.
 */
#include "world/nature/nature_instancer.h"

#include "platform/assets/packaged_assets.h"
#include "platform/core/log.h"
#include "platform/render/instanced_drawing.h"
#include "platform/render/quality.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "world/cell_key.h"

namespace Tervane {
namespace {

using MeshBatch = NatureInstancer::MeshBatch;

constexpr float DrawLogInterval = 5.0f;    ///< s
constexpr float AlwaysCastWithin = 20.0f;  ///< m
constexpr float NoCastBehind = 24.0f;      ///< m behind the camera from which an unseen copy's shadow is not missed

// The first three columns are the scaled axes, so their lengths are the scales. Taking the largest
// keeps a bounding sphere big enough under uneven scaling: 1, 2 and 1 give 2.
float LargestScale(const Mat4& matrix) {
    return std::max({length(Vec3(matrix[0])), length(Vec3(matrix[1])), length(Vec3(matrix[2]))});
}

// Zero when the point is within the box on the map; height is ignored. With extents of 10 m, a
// point 13 m away along x alone gives 3 squared, or 9.
float BoundsDistanceSqXZ(Vec3 center, Vec3 extents, Vec3 point) {
    return LengthSq(XZ(glm::max(glm::abs(point - center) - extents, 0.0f)));
}

void PlaceCopies(MeshBatch& batch, std::span<const Mat4> rootMatrices, const Mat4& partToRoot) {
    // Measured from the part's origin, because `positions` holds origins and not mesh centres. A
    // centre 3 m away with extents of length 2 m gives 5 m, which covers the mesh in any rotation.
    const float partRadius = length(batch.mesh->bounds.Center()) + length(batch.mesh->bounds.Extents());
    batch.matrices.reserve(rootMatrices.size());
    batch.positions.reserve(rootMatrices.size());
    for (const Mat4& root : rootMatrices) {
        // Read from right to left: from the part to the model's root, then into the world.
        const Mat4& matrix = batch.matrices.emplace_back(root * partToRoot);
        batch.positions.emplace_back(matrix[3]);
        // One radius serves the whole batch, so it has to fit the largest copy.
        batch.boundRadius = std::max(batch.boundRadius, partRadius * LargestScale(matrix));
    }
}

// Runs after `PlaceCopies`, as it needs the positions and the final `boundRadius`.
void FileCopies(MeshBatch& batch) {
    constexpr float Size = NatureInstancer::CellSize;
    for (int i = 0; i < std::ssize(batch.positions); ++i) {
        const Vec3 position = batch.positions[i];
        batch.cellBuckets[CellKey(CellOf(position.x, Size), CellOf(position.z, Size))].indices.push_back(i);
    }
    for (auto& [key, cell] : batch.cellBuckets) {
        Bounds bounds;
        for (const int i : cell.indices) bounds.Include(batch.positions[i]);
        cell.boundsCenter = bounds.Center();
        // The box round the origins is widened by the radius, so that copies reaching beyond their
        // cell are not culled with it.
        cell.boundsExtents = bounds.Extents() + batch.boundRadius;
    }
}

std::string Describe(const Material* material) {
    if (!material) return "<null mat>";
    return Format("{} <{}>", material->name, material->GetShader() ? material->GetShader()->name : "no shader");
}

void LogBatch(std::string_view resourcePath, const MeshBatch& batch) {
    std::string materials;
    for (const std::shared_ptr<Material>& material : batch.materials) {
        materials += (materials.empty() ? "" : ", ") + Describe(material.get());
    }
    Log::Info("[NATURE] batch '{}': {} inst, mesh '{}' v={} sub={}, mats=[{}]", resourcePath, batch.matrices.size(),
              batch.mesh->name, batch.mesh->VertexCount(), batch.mesh->SubMeshCount(), materials);
}

}  // namespace

/// What this frame's camera sees.
class NatureInstancer::View {
public:
    Vec3 position;
    Vec2 heading;          ///< unit, on the map
    float shadowDistance;  ///< m, as far as the platform draws shadows

    explicit View(const Camera& camera) : position(camera.Object().Position()), _frustumPlanes(camera.ViewFrustum()) {
        const Vec2 forward = XZ(camera.Object().Forward());
        // A camera looking straight up or down has no direction on the map, and normalising would
        // divide by almost zero. Any fixed direction will do then.
        heading = length(forward) > 1e-4f ? Normalized(forward) : Vec2(0.0f, 1.0f);
        const QualitySettings& quality = The<QualitySettings>();
        // With shadows off, a distance of 0 makes `DrawCell` treat all copies as not casting.
        shadowDistance = quality.shadows == ShadowQuality::Off ? 0.0f : quality.shadowDistance;
    }

    bool IsBoundsInFrustum(Vec3 center, Vec3 extents) const { return _frustumPlanes.TouchesBox(center, extents); }
    bool IsSphereInFrustum(Vec3 center, float radius) const { return _frustumPlanes.TouchesSphere(center, radius); }

private:
    Frustum _frustumPlanes;
};

NatureInstancer::NatureInstancer() {
    // Enough for good: `Add` empties a chunk once it reaches `ChunkSize`, and clearing a vector
    // keeps its capacity.
    _shadowChunk.matrices.reserve(ChunkSize);
    _noShadowChunk.matrices.reserve(ChunkSize);
}

void NatureInstancer::AddInstances(std::string_view resourcePath, std::span<const Mat4> rootMatrices,
                                   float drawDistance, float shadowDistance, bool receiveShadows) {
    if (rootMatrices.empty()) return;
    const std::shared_ptr<const ObjectTemplate> model = LoadTemplate(resourcePath);
    if (!model) return;

    for (const ObjectTemplate::Part& part : model->Parts()) {
        MeshBatch& batch = _batches.emplace_back();
        batch.mesh = part.node->mesh;
        batch.materials = part.node->materials;
        batch.drawDistance = drawDistance;
        batch.maxDist2 = Square(drawDistance);
        batch.shadowDistance = shadowDistance;
        batch.receiveShadows = receiveShadows;
        PlaceCopies(batch, rootMatrices, part.toRoot);
        FileCopies(batch);
        for (const std::shared_ptr<Material>& material : batch.materials) {
            // The flag is set on the material object that the template's node also points to, not
            // on a copy.
            if (material) material->enableInstancing = true;
        }
        LogBatch(resourcePath, batch);
    }
}

void NatureInstancer::LateUpdate(float /*dt*/) {
    const Camera* camera = _batches.empty() ? nullptr : GetActiveCamera();
    if (!camera) return;

    const float now = The<GameClock>().UnscaledTime();
    const bool logging = now >= _nextDrawLogT;
    const View view(*camera);
    std::string drawn;
    for (const MeshBatch& batch : _batches) {
        DrawBatch(batch, view);
        // The counts are still valid here: flushing a chunk clears its matrices but not `copies`,
        // which `DrawBatch` resets at its start.
        if (logging && _shadowChunk.copies + _noShadowChunk.copies > 0) {
            drawn += Format("{}{} shadow={} plain={}", drawn.empty() ? "" : "; ", batch.mesh->name, _shadowChunk.copies,
                            _noShadowChunk.copies);
        }
    }
    if (logging) {
        _nextDrawLogT = now + DrawLogInterval;
        Log::Info("[NATURE] drew this frame: {}", drawn.empty() ? "NOTHING (all batches culled or empty)" : drawn);
    }
}

const Camera* NatureInstancer::GetActiveCamera() {
    // The main camera is looked up again only when the remembered one is gone or has stopped
    // running.
    if (!_cachedCam || !_cachedCam->IsRunning()) _cachedCam = Camera::Main();
    return _cachedCam.Get();
}

void NatureInstancer::DrawBatch(const MeshBatch& batch, const View& view) {
    _shadowChunk.copies = 0;
    _noShadowChunk.copies = 0;
    // Rounded up, so that copies at full distance are found wherever the camera stands in its
    // cell. A distance of 120 m with cells of 50 m, say, gives 3, hence 7 by 7 lookups.
    const int reach = CeilToInt(batch.drawDistance / CellSize);
    const int cx = CellOf(view.position.x, CellSize);
    const int cz = CellOf(view.position.z, CellSize);
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dz = -reach; dz <= reach; ++dz) {
            const auto cell = batch.cellBuckets.find(CellKey(cx + dx, cz + dz));
            if (cell != batch.cellBuckets.end()) DrawCell(batch, cell->second, view);
        }
    }
    // Draws what is left in chunks that did not fill up. Left there, these matrices would be drawn
    // with the next batch's mesh.
    _shadowChunk.DrawSubMeshes(batch);
    _noShadowChunk.DrawSubMeshes(batch);
}

void NatureInstancer::DrawCell(const MeshBatch& batch, const CellBucket& cell, const View& view) {
    const float shadowRange = std::min(batch.shadowDistance, view.shadowDistance);
    const bool casts = shadowRange > 0.0f;
    const bool inView = view.IsBoundsInFrustum(cell.boundsCenter, cell.boundsExtents);
    // A cell out of view still matters if its shadows can fall into the picture. This test is
    // generous; the exact one follows for each copy.
    const bool inShadowReach = casts && BoundsDistanceSqXZ(cell.boundsCenter, cell.boundsExtents, view.position) <=
                                            Square(shadowRange + batch.boundRadius);
    if (!inView && !inShadowReach) return;

    for (const int i : cell.indices) {
        const Vec2 offset = XZ(batch.positions[i] - view.position);
        const float distSq = LengthSq(offset);
        if (distSq > batch.maxDist2) continue;

        // In a cell out of view no copy can be visible, which saves the sphere tests.
        const bool visible = inView && view.IsSphereInFrustum(batch.positions[i], batch.boundRadius);
        if (casts && distSq <= Square(shadowRange)) {
            // An unseen copy 30 m straight behind is dropped, since -30 is below -24. One 22 m
            // behind or 30 m to the side still casts, as its shadow may reach into view.
            const bool farBehind = distSq > Square(AlwaysCastWithin) && dot(offset, view.heading) <= -NoCastBehind;
            if (visible || !farBehind) _shadowChunk.Add(batch, i);
        } else if (visible) {
            _noShadowChunk.Add(batch, i);
        }
    }
}

void NatureInstancer::Chunk::Add(const MeshBatch& batch, int index) {
    matrices.push_back(batch.matrices[index]);
    ++copies;
    // Flushing at exactly `ChunkSize` keeps each instanced call within that number of copies.
    if (matrices.size() == ChunkSize) DrawSubMeshes(batch);
}

void NatureInstancer::Chunk::DrawSubMeshes(const MeshBatch& batch) {
    if (matrices.empty()) return;
    // Submesh i uses material i, so submeshes without a material are not drawn.
    for (int subMesh = 0; subMesh < batch.mesh->SubMeshCount() && subMesh < std::ssize(batch.materials); ++subMesh) {
        if (!batch.materials[subMesh]) continue;
        DrawMeshInstanced(batch.mesh, subMesh, batch.materials[subMesh], matrices, castShadows, batch.receiveShadows);
    }
    // Cleared only after the loop, because every submesh draws the same matrices.
    matrices.clear();
}

}  // namespace Tervane
