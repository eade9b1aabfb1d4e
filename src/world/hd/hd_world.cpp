#include "world/hd/hd_world.h"

#include "platform/render/terrain/terrain_renderer.h"
#include "platform/scene/scene.h"
#include "world/hd/ground_cover.h"
#include "world/low_poly_stage_builder.h"
#include "world/props/roadside_props.h"
#include "world/stage_materials.h"

namespace Tervane {
namespace {

constexpr int Cells = 1024;        ///< along either side
constexpr float Headroom = 20.0f;  ///< m above and below the land, for the road's cuts and banks

/// A level terrain over the middle of the stage's land. Its cells divide the grid's evenly, so that it has the same
/// creases, and whatever the builder stands on the grid's heights stands on it too.
Terrain& CreateTerrain(const TerrainGrid& grid) {
    const Vec2 gridCells(grid.nx - 1, grid.nz - 1);
    const Vec2 covered = static_cast<float>(Cells) / glm::max(glm::round(static_cast<float>(Cells) / gridCells), 1.0f);
    const Vec2 corner = Vec2(grid.origin_x, grid.origin_z) + glm::round((gridCells - covered) / 2.0f) * grid.step_m;
    const auto [lowest, highest] = std::ranges::minmax(grid.heights);

    SceneObject& object = The<Scene>().CreateObject("Terrain", {{corner.x, lowest - Headroom, corner.y}});
    Terrain& terrain = object.AddComponent<Terrain>();
    terrain.terrainData = std::make_shared<TerrainData>();
    terrain.terrainData->size = {covered.x * grid.step_m, highest - lowest + 2.0f * Headroom, covered.y * grid.step_m};
    terrain.terrainData->heightmapResolution = Cells + 1;
    object.AddComponent<TerrainRenderer>();
    return terrain;
}

}  // namespace

void PrepareHighDetailWorld(LowPolyStageBuilder& builder) {
    const std::shared_ptr<const StagePayload> stage = builder.LoadStagePayload();
    if (!stage) return;

    Terrain& terrain = CreateTerrain(stage->terrain);
    if (!builder.BuildHdRoadGeometry(RoadMaterial(stage->IsTarmac()))) return;
    builder.BakeCarvedHeightsIntoTerrain(&terrain);
    builder.ConformRoadToTerrain(&terrain);

    RoadCorridor corridor(stage, BuildExtendedRoadPoints(*stage), true);
    corridor.heightField = &terrain;
    PaintGround(terrain, corridor);
    GrowWoods(terrain, corridor);
    BuildVideoSegmentProps(builder.Object(), corridor, VertexColorMaterial());
}

}  // namespace Tervane
