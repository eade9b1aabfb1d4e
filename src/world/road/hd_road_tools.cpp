/// The stage builder's tools for preparing a high-detail scene, whose ground is a height-field terrain.
#include "platform/assets/terrain.h"
#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "world/low_poly_stage_builder.h"
#include "world/road/road_mesh.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

constexpr float MinStationSpacing = 0.5f;  ///< m
constexpr float RibbonOffset = 0.05f;      ///< m above the terrain
// Keeps the bake from dividing by zero on a terrain without any height.
constexpr float MinHeightRange = 0.01f;    ///< m

/// The terrain's heights as a stage's grid whose samples lie 1 apart, so that they can be sampled in the same way.
TerrainGrid AsUnitGrid(const TerrainData& data) {
    // Places in this grid are sample numbers, not metres, and its heights are shares of the
    // terrain's height range.
    return {.step_m = 1.0f, .nx = data.heightmapResolution, .nz = data.heightmapResolution, .heights = data.heights};
}

/// Makes a collider read its shape again.
void Reread(Collider& collider) {
    collider.SetEnabled(false);
    collider.SetEnabled(true);
}

}  // namespace

// Sets the carve context without which BakeCarvedHeightsIntoTerrain does nothing, so it has to run
// first. Without a stage or a material it returns before discarding anything, and an earlier road
// stays.
SceneObject* LowPolyStageBuilder::BuildHdRoadGeometry(const std::shared_ptr<Material>& roadMat) {
    const std::shared_ptr<const StagePayload> stage = LoadStagePayload();
    if (!stage || !roadMat) return nullptr;

    const auto corridor = std::make_shared<RoadCorridor>(
        stage, DropNearDuplicateStations(BuildExtendedRoadPoints(*stage), MinStationSpacing), true);
    // Shares ownership of the whole corridor while pointing at its carve, so the corridor lives as
    // long as this context.
    _hdCarveCtx = {corridor, &corridor->carve};
    DiscardChild(Object(), WorldObjects::Road);
    return BuildRoadMesh(Object(), *corridor, roadMat, hdMode);
}

// Heights come from the carve context, not from the terrain's old samples, so rows can be filled
// in parallel and a second bake cuts no deeper.
void LowPolyStageBuilder::BakeCarvedHeightsIntoTerrain(Terrain* terrain) const {
    if (!_hdCarveCtx || !terrain || !terrain->terrainData) return;
    TerrainData& data = *terrain->terrainData;
    const int resolution = data.heightmapResolution;
    if (resolution < 2) return;

    const Vec3 corner = terrain->Object().Position();
    data.heights.resize(static_cast<std::size_t>(resolution) * resolution);
    ParallelFor(resolution, [&](int row) {
        for (int column = 0; column < resolution; ++column) {
            // The first and last samples lie on the terrain's edges, hence the minus one: with 513
            // samples over 1000 m, column 256 lies at 500 m.
            const Vec3 place = corner + data.size * Vec3(column, 0, row) / static_cast<float>(resolution - 1);
            const float height = EvaluateCarvedY(*_hdCarveCtx, place.x, place.z) - corner.y;
            // A height 30 m above the corner in a 120 m range is stored as 0.25. Ground outside
            // the range is levelled to its bottom or top.
            data.heights[row * resolution + column] = Clamp01(height / std::max(data.size.y, MinHeightRange));
        }
    });
    data.revision.Advance();

    TerrainCollider& collider = terrain->Object().GetOrAddComponent<TerrainCollider>();
    collider.terrainData = terrain->terrainData;
    Reread(collider);
    Log::Info("Carved terrain heights baked for HD road ({}x{}); TerrainCollider recreated.", resolution, resolution);
}

// Follows the heights as they stand, so the bake has to come before it. Old vertex heights are
// replaced, not raised, so a repeat lifts nothing further.
void LowPolyStageBuilder::ConformRoadToTerrain(const Terrain* terrain) {
    const SceneObject* road = Object().FindChild(WorldObjects::Road);
    const MeshRenderer* renderer = road ? road->GetComponent<MeshRenderer>() : nullptr;
    if (!terrain || !terrain->terrainData || !renderer || !renderer->mesh) return;

    const TerrainData& data = *terrain->terrainData;
    const TerrainGrid heights = AsUnitGrid(data);
    const Vec3 corner = terrain->Object().Position();
    Mesh& mesh = *renderer->mesh;
    for (Vec3& vertex : mesh.positions) {
        // Reverses the bake's mapping, taking vertices as world positions: 250 m into 1000 m with
        // 513 samples is sample 128.
        const Vec2 sample = XZ(vertex - corner) / XZ(data.size) * static_cast<float>(data.heightmapResolution - 1);
        vertex.y = corner.y + data.size.y * SampleRawTerrainY(heights, sample.x, sample.y) + RibbonOffset;
    }
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
    if (Collider* collider = road->GetComponent<Collider>()) Reread(*collider);

    const float lowest = mesh.bounds.min.y;
    const float highest = mesh.bounds.max.y;
    Log::Info(
        "[ROADFLUSH] GeneratedRoad conformed to baked terrain +{:.2f} m ({} verts); "
        "ribbon y {:.2f}..{:.2f}, terrain y {:.2f}..{:.2f}.",
        RibbonOffset, mesh.VertexCount(), lowest, highest, lowest - RibbonOffset, highest - RibbonOffset);
}

}  // namespace Tervane
