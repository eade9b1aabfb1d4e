#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/stage_catalog.h"
#include "data/stage_payload.h"
#include "platform/scene/component.h"

namespace Tervane {

class Material;
class Terrain;
struct RoadCarveContext;

/// Sets a stage up, once, when it starts: builds terrain, road, props, vegetation and walls from the stage file,
/// lights them, and has the car spawned.
///
/// Everything it generates is a child of its own object, in stage coordinates, so that object belongs at the world
/// origin and clearing its children clears the world. Main thread only.
class LowPolyStageBuilder : public Component {
public:
    using SpawnStep = std::function<void(LowPolyStageBuilder&, const std::shared_ptr<const StagePayload>&)>;

    std::string stageId{StageCatalog::DefaultStageId};  ///< the stored selection replaces it, except in `hdMode`
    bool spawnCarAndHudOnPlay = true;
    bool hdMode = false;           ///< the scene brings its own terrain and road: never rebuild them
    std::string builtSourceLabel;  ///< "<stage id>:<source label>" of the world that the children hold
    /// Given by the scene: puts car, camera and stage screen on the stage, which is null when there is none.
    SpawnStep spawnCarCameraAndHud;

    void Start() override;

    /// The stage file of `stageId`. Null, with one error logged, when it is missing, damaged or cannot be built.
    std::shared_ptr<const StagePayload> LoadStagePayload() const;

    /// Replaces the children with the stage's terrain, road and props, then spawns. Does nothing in `hdMode`.
    void BuildStage();

    /// Makes sure that this object carries a `RallyTimeOfDay`, and hands it the stage unless that is null.
    void EnsureTimeOfDay(const std::shared_ptr<const StagePayload>& stage);

    // A high-detail scene is prepared by calling these three in order, before the builder starts.

    /// Replaces "GeneratedRoad". Null without a stage, a material or a road.
    SceneObject* BuildHdRoadGeometry(const std::shared_ptr<Material>& roadMat);
    /// Writes the stage's heights, carved for that road, into the terrain.
    void BakeCarvedHeightsIntoTerrain(Terrain* terrain) const;
    /// Settles the road's vertices just above the terrain.
    void ConformRoadToTerrain(const Terrain* terrain);

private:
    void AdoptSelectedStage();
    bool NeedsRebuild(const StagePayload& stage) const;
    void ClearOldChildren();
    void Spawn(const std::shared_ptr<const StagePayload>& stage);

    /// Set while `Start` runs, so that all its steps share one load, and a bad file is reported once.
    std::optional<std::shared_ptr<const StagePayload>> _startUpStage;
    /// The cut of the road that `BuildHdRoadGeometry` laid; null until then. Keeps its stage alive.
    std::shared_ptr<const RoadCarveContext> _hdCarveCtx;
};

}  // namespace Tervane
