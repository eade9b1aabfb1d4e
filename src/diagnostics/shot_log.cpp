/*
 * Describes the scene, the car and the ground beside the road in engine log lines tagged "[SHOT]".
 * The three entry points keep no state and can be called in any order, since each looks up what it
 * needs. Most absent things are written as words such as "n/a" or "no hit"; only an absent terrain
 * cuts the scene report short.
 */
#include "diagnostics/shot_log.h"

#include "platform/assets/terrain.h"
#include "platform/assets/texture.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_processing.h"
#include "platform/scene/scene.h"

namespace Tervane {
namespace {

// The rays start above what they look for, so that a car or a verge sunk into the ground is still found.
constexpr float CarRayLift = 2.0f;       ///< m above the car
// Starting 2 m up, the ray reaches 10 m below the car's position.
constexpr float CarRayLength = 12.0f;    ///< m
constexpr float VergeRayLift = 30.0f;    ///< m above the road's level
// Covers 30 m above to 30 m below the given point.
constexpr float VergeRayLength = 60.0f;  ///< m

const Terrain* FindTerrain() {
    const Terrain* terrain = The<Scene>().FindComponent<Terrain>();
    // A terrain without data counts as none, so callers can use `terrainData` after a single null
    // check.
    return terrain && terrain->terrainData ? terrain : nullptr;
}

std::string TerrainHeightText(Vec3 point) {
    const Terrain* terrain = FindTerrain();
    return terrain ? Format("{:.2f}", terrain->SurfaceHeight(point)) : "n/a";
}

/// At most three decimals, without trailing zeros.
std::string Brief(float value) {
    std::string text = Format("{:.3f}", value);
    // The text has a decimal point, which stops the trimming before any zero of the whole part:
    // "1.500" becomes "1.5", and "100.000" becomes "100." and then, below, "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

void LogLayer(const TerrainLayer* layer) {
    // An empty layer slot is reported and the caller's loop goes on with the next.
    if (!layer) return Log::Error("[SHOT] terrain layer is NULL");
    const Texture* diffuse = layer->diffuseTexture.get();
    Log::Info("[SHOT] layer '{}' diffuse='{}' normal='{}'", layer->name,
              diffuse ? Format("{} {}x{}", diffuse->name, diffuse->Width(), diffuse->Height()) : "NULL",
              layer->normalMapTexture ? layer->normalMapTexture->name : "NULL");
}

std::string RoadText() {
    const SceneObject* road = The<Scene>().FindObject("GeneratedRoad");
    if (!road) return "MISSING";
    const auto* renderer = road->GetComponent<MeshRenderer>();
    // The question mark covers both a road without a renderer and a renderer without a material.
    return Format("present mat='{}'", renderer && renderer->GetMaterial() ? renderer->GetMaterial()->name : "?");
}

std::string VolumeText() {
    const auto* volume = The<Scene>().FindComponent<PostProcessVolume>();
    if (!volume) return "no Volume";
    return volume->sharedProfile ? Format("profile '{}'", volume->sharedProfile->name) : "profile MISSING";
}

}  // namespace

void LogRuntimeDiag() {
    const Terrain* terrain = FindTerrain();
    // Ends the whole report: the road, volume, light and ambient lines are not written either.
    if (!terrain) return Log::Error("[SHOT] no Terrain in scene");
    for (const auto& layer : terrain->terrainData->terrainLayers) LogLayer(layer.get());
    Log::Info("[SHOT] GeneratedRoad={}", RoadText());
    Log::Info("[SHOT] volume={}", VolumeText());
    for (const Light* light : The<Scene>().FindComponents<Light>()) {
        // Lights of other types are passed over; for directional ones the enabled state is part of
        // the line.
        if (light->type != LightType::Directional) continue;
        Log::Info("[SHOT] light '{}' color=({},{},{}) i={} shadows={} enabled={}", light->Object().name,
                  Brief(light->color.r), Brief(light->color.g), Brief(light->color.b), Brief(light->intensity),
                  ToString(light->shadows), light->Enabled());
    }
    const AmbientLight& ambient = The<Environment>().ambient;
    Log::Info("[SHOT] ambient={} sky={} eq={}", ToString(ambient.mode), ambient.sky, ambient.equator);
}

void LogCarState(const RigidBody& body, float d) {
    const Vec3 position = body.Position();
    // The distance counts from the lifted start, so ground exactly at the car's position reads
    // "2.00m". The name tells which collider was hit, as it need not be the terrain's.
    const std::optional<CastHit> hit =
        The<Physics>().Raycast(position + Axis::Up * CarRayLift, -Axis::Up, CarRayLength);
    Log::Info("[SHOT] car d={:.0f} pos={} upDot={:.2f} speed={:.1f} terrY={} ground={}", d, position,
              body.Object().Up().y, length(body.Velocity()), TerrainHeightText(position),
              hit ? Format("{:.2f}m '{}'", hit->distance, hit->collider->Object().name) : "no hit");
}

void LogGroundBeside(float d, float lateral, Vec3 point) {
    // Ground level with the point reads "30.0m", and a smaller number means higher ground: "25.0m"
    // lies 5 m above it.
    const std::optional<CastHit> hit =
        The<Physics>().Raycast(point + Axis::Up * VergeRayLift, -Axis::Up, VergeRayLength);
    // `surfY` comes from the terrain, `ray` from physics, so the two can be compared. For a point
    // at height 10, a ray of 32.0 m ends at 10 + 30 - 32 = 8, which matches a `surfY` of 8.00.
    Log::Info("[SHOT] offroad d={:.0f} lat={:.0f} at={} surfY={} ray={}", d, lateral, point, TerrainHeightText(point),
              hit ? Format("{:.1f}m '{}'", hit->distance, hit->collider->Object().name) : "NO HIT");
}

}  // namespace Tervane
