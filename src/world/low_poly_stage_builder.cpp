/*
 * Turns a stage file into a playable scene. `Start` picks the stage, loads it once, rebuilds
 * terrain, road and props only if the children hold another stage, and then adds vegetation,
 * walls, lighting and the time of day. `BuildStage` can also be called by itself, in which case it
 * loads the file anew. Spawning happens inside `BuildStage` after a rebuild, and otherwise at the
 * end of `Start`.
 */
#include "world/low_poly_stage_builder.h"

#include "data/stage_file.h"
#include "platform/assets/terrain.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "world/light/rally_time_of_day.h"
#include "world/light/stage_lighting.h"
#include "world/nature/vegetation.h"
#include "world/props/roadside_props.h"
#include "world/props/stone_walls.h"
#include "world/road/road_mesh.h"
#include "world/road/terrain_mesh.h"
#include "world/stage_check.h"
#include "world/stage_materials.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

// An id of "a" and a label of "b" give "a:b". A stage for which both are unchanged counts as
// already built.
std::string SourceLabelOf(const StagePayload& stage) { return stage.stage_id + ":" + stage.source_label; }

}  // namespace

void LowPolyStageBuilder::Start() {
    // Has to come before the load, because `stageId` decides which file is read.
    if (!hdMode) AdoptSelectedStage();
    const std::shared_ptr<const StagePayload> stage = LoadStagePayload();
    _startUpStage = stage;

    const bool rebuild = stage && NeedsRebuild(*stage);
    if (rebuild) BuildStage();
    if (stage) {
        // Vegetation and walls are made on each start, even when the built children are kept. They
        // must follow `BuildStage`, which clears the children first.
        RoadCorridor corridor(stage, BuildExtendedRoadPoints(*stage), hdMode);
        if (hdMode) corridor.heightField = The<Scene>().FindComponent<Terrain>();
        PopulateNatureInstancer(Object(), corridor);
        BuildRoadsideWalls(Object(), corridor);
    }
    ApplyStageLightingForPlatform();
    EnsureTimeOfDay(stage);
    // After a rebuild the car has already been spawned, and a scene may bring its own. Without a
    // stage, the step still runs and is given null.
    if (!rebuild && !The<Scene>().FindObject("RallyCar")) Spawn(stage);

    _startUpStage.reset();
}

std::shared_ptr<const StagePayload> LowPolyStageBuilder::LoadStagePayload() const {
    // Tests whether a load has taken place, not whether it succeeded: an optional holding null is
    // set too, so a failed load is neither repeated nor logged again during `Start`.
    if (_startUpStage) return *_startUpStage;

    const auto [stage, damaged] = StageFile::Load(stageId);
    if (!stage) {
        if (!damaged) Log::Error("Stage JSON not found in Resources/Stages/{}/stage or StreamingAssets", stageId);
        return nullptr;
    }
    if (const std::optional<std::string> fault = FindStageFault(*stage)) {
        Log::Error("Stage '{}' cannot be built: {}", stageId, *fault);
        return nullptr;
    }
    return stage;
}

void LowPolyStageBuilder::BuildStage() {
    if (hdMode) return;
    const std::shared_ptr<const StagePayload> stage = LoadStagePayload();
    if (!stage) return;

    // Clearing waits until the stage has loaded, so a bad file leaves the old world standing.
    ClearOldChildren();
    EnsureSunLight(stage->IsTarmac());
    const RoadCorridor corridor(stage, BuildExtendedRoadPoints(*stage), hdMode);
    BuildTerrainMesh(Object(), corridor.carve, TerrainMaterial(), stage->IsTarmac());
    BuildRoadMesh(Object(), corridor, RoadMaterial(stage->IsTarmac()), hdMode);
    BuildVideoSegmentProps(Object(), corridor, VertexColorMaterial());
    // Recorded for `NeedsRebuild`, which compares it with the file's label on the next start.
    builtSourceLabel = SourceLabelOf(*stage);

    Spawn(stage);
    Log::Info("Built low-poly stage '{}' ({:.0f} m, surface={}, {}x{} terrain).", stage->name, stage->length_m,
              stage->surface, stage->terrain.nx, stage->terrain.nz);
}

void LowPolyStageBuilder::EnsureTimeOfDay(const std::shared_ptr<const StagePayload>& stage) {
    RallyTimeOfDay& timeOfDay = Object().GetOrAddComponent<RallyTimeOfDay>();
    if (stage) timeOfDay.stage = stage;
}

void LowPolyStageBuilder::AdoptSelectedStage() {
    // An empty selection leaves `stageId` as the scene set it.
    if (std::string selected = StageCatalog::GetSelectedStageId(); !selected.empty()) stageId = std::move(selected);
}

bool LowPolyStageBuilder::NeedsRebuild(const StagePayload& stage) const {
    return !hdMode && (!Object().FindChild(WorldObjects::Terrain) || builtSourceLabel != SourceLabelOf(stage));
}

void LowPolyStageBuilder::ClearOldChildren() {
    const auto children = Object().Children();
    // Going from last to first, a removal does not shift the children still to be visited.
    for (auto child = children.rbegin(); child != children.rend(); ++child) Discard(**child);
}

void LowPolyStageBuilder::Spawn(const std::shared_ptr<const StagePayload>& stage) {
    // The step is tested as well because calling an empty `std::function` throws.
    if (spawnCarAndHudOnPlay && spawnCarCameraAndHud) spawnCarCameraAndHud(*this, stage);
}

}  // namespace Tervane
