/*
 * Rebuilds a world's plants from its road corridor: it picks a climate and densities, lets a
 * `Planter` choose the places, and hands the matrices to the world's `NatureInstancer`. Old copies
 * and colliders go before new ones are made, so a repeated call replaces them instead of adding to
 * them. The planter lives only for the call, and both passes must finish before its lists are
 * counted or handed over.
 */
#include "world/nature/vegetation.h"

#include "data/game_settings.h"
#include "platform/assets/packaged_assets.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/core/text.h"
#include "platform/render/wind_zone.h"
#include "platform/scene/scene.h"
#include "world/nature/nature_instancer.h"
#include "world/nature/planter.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

Climate ClimateOf(const StagePayload& stage, bool hdMode) {
    const bool mediterranean = EqualsIgnoreCase(stage.veg_profile, "mediterranean");
    const bool alpine = !mediterranean && (stage.IsTarmac() || hdMode);
    // Conifers also need the `ConiferMedium` model to load; without it the stage falls back to
    // broadleaf trees.
    return {mediterranean, alpine && LoadTemplate(ModelOf(Plant::ConiferMedium).resourcePath)};
}

void EnsureConiferWindZone(SceneObject& world) {
    constexpr char Name[] = "ConiferWind";
    // A wind component anywhere in the scene is enough, so repeated calls do not stack up wind
    // zones.
    if (The<Scene>().FindComponent<TreeWind>() || world.FindChild(Name)) return;

    SceneObject& object = world.CreateChild(Name, {.rotation = Euler(0.0f, 35.0f, 0.0f)});
    WindZone& wind = object.AddComponent<WindZone>();
    wind.windMain = 0.25f;
    wind.windTurbulence = 0.35f;
    wind.windPulseMagnitude = 0.25f;
    wind.windPulseFrequency = 0.35f;
    object.AddComponent<TreeWind>();
}

std::string DescribeCounts(const Planter& planter) {
    const auto count = [&](Plant plant) { return planter.Instances(plant).size(); };
    using enum Plant;
    // Values are matched to labels by position, so a new kind needs its label and its count in the
    // same place.
    return Format(
        "oak={} med={} cypress={} conSmall={} conMed={} conTall={} conBare={} | "
        "bushMed={} bushSmall={} grass1={} grass2={} rock={}/{}/{}",
        count(Oak), count(MedTree), count(Cypress), count(ConiferSmall), count(ConiferMedium), count(ConiferTall),
        count(ConiferBare), count(BushMed), count(BushSmall), count(Grass1), count(Grass2), count(Rock1), count(Rock2),
        count(Rock3));
}

void HandOver(const Planter& planter, NatureInstancer& instancer, float drawDistanceScale) {
    for (std::size_t i = 0; i < PlantModels.size(); ++i) {
        const PlantModel& model = PlantModels[i];
        const float shadowDistance = IsMobilePlatform() ? model.shadows.mobile : model.shadows.desktop;
        // The index doubles as the `Plant` value, which holds only while the table follows the
        // enum. Quality scales the draw distance but not the shadows: at a scale of 1.25 an oak is
        // drawn to 450 m and still casts shadows to 100 m on desktop.
        instancer.AddInstances(model.resourcePath, planter.Instances(static_cast<Plant>(i)),
                               model.drawDistance * drawDistanceScale, shadowDistance, true);
    }
}

}  // namespace

void PopulateNatureInstancer(SceneObject& world, const RoadCorridor& corridor) {
    const StagePayload& stage = *corridor.stage;
    // Must come before the clearing below, so that a stage too short to plant keeps what it had.
    if (stage.road_points.size() < 2) return;

    NatureInstancer& instancer = world.GetOrAddComponent<NatureInstancer>();
    instancer.ClearInstances();
    DiscardChild(world, WorldObjects::NatureColliders);
    SceneObject& colliders = world.CreateChild(WorldObjects::NatureColliders);

    const Climate climate = ClimateOf(stage, corridor.highDetail);
    if (climate.alpineConifers) EnsureConiferWindZone(world);
    const int quality = GameSettings::QualityIndex();
    const VegetationDensity density = VegetationDensity::For(quality, IsMobilePlatform(), IsLongStage(stage));

    Planter planter(corridor, CollectSceneKeepoutZones(world), colliders, climate, density);
    // The roadside goes first: both passes use one generator, so swapping them would change the
    // whole landscape.
    planter.PlantRoadside();
    const Planter::ForestCount forest = planter.PlantForest();
    Log::Info(
        "[NATURE] populate stage={} hd={} q={} mobile={} alpineConifers={} forestIn={} forestPlaced={} "
        "forestRejected={} | {}",
        stage.stage_id, corridor.highDetail, quality, IsMobilePlatform(), climate.alpineConifers,
        stage.forest_trees.size(), forest.placed, forest.rejected, DescribeCounts(planter));
    HandOver(planter, instancer, density.drawDistanceScale);
}

}  // namespace Tervane
