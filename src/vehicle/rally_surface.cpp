/*
 * Works out what a wheel is standing on and returns that surface's row of tyre figures. Detect
 * goes from the most explicit evidence to the vaguest and stops at the first answer, turning names
 * into types with TryParseSurfaceName and types into rows with Get. Nothing is kept between calls,
 * so the result depends on the hit, the scene objects behind it and the two fallback arguments.
 */
#include "vehicle/rally_surface.h"

#include <algorithm>
#include <array>

#include "platform/assets/terrain.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

using enum RallySurfaceType;

// In the order of the enumeration. Here `road` says whether the surface can be road at all.
// clang-format off
constexpr std::array<RallySurfaceProfile, 8> Profiles{{
    // type        label     loose  road   grip   angle  slip   C      E       plough roll    trail   bumps
    {Tarmac,       "TARMAC", false, true,  1.44f,  7.8f, 0.18f, 1.36f,  0.04f, 0.03f, 0.012f, 0.046f, 0.003f, 0.9f},
    {Gravel,       "GRAVEL", true,  true,  0.86f, 12.6f, 0.24f, 1.28f, -0.35f, 0.38f, 0.036f, 0.032f, 0.018f, 1.6f},
    {DirtOffRoad,  "DIRT",   true,  false, 0.72f, 13.8f, 0.26f, 1.25f, -0.40f, 0.50f, 0.058f, 0.026f, 0.028f, 1.4f},
    {GrassOffRoad, "GRASS",  true,  false, 0.58f, 11.5f, 0.22f, 1.32f, -0.25f, 0.58f, 0.075f, 0.022f, 0.032f, 1.2f},
    {Snow,         "SNOW",   true,  true,  0.62f, 14.8f, 0.28f, 1.22f, -0.45f, 0.44f, 0.062f, 0.024f, 0.015f, 1.1f},
    {Ice,          "ICE",    false, true,  0.34f,  4.2f, 0.10f, 1.56f,  0.15f, 0.02f, 0.009f, 0.016f, 0.005f, 0.7f},
    {Mud,          "MUD",    true,  false, 0.54f, 15.5f, 0.30f, 1.20f, -0.50f, 0.72f, 0.095f, 0.020f, 0.024f, 1.0f},
    {Rock,         "ROCK",   false, false, 0.86f,  8.0f, 0.18f, 1.42f,  0.00f, 0.10f, 0.030f, 0.032f, 0.036f, 2.1f},
}};
// clang-format on

struct Keyword {
    // Lower case, since ContainsInAnyCase lowers the text but not the word.
    std::string_view word;
    RallySurfaceType type;
};

// The order decides: "gravel road" is tarmac, and "breakstone" is not rock.
constexpr Keyword Keywords[] = {
    {"tarmac", Tarmac},      {"asphalt", Tarmac},   {"road", Tarmac},      {"gravel", Gravel},
    {"breakstone", Gravel},  {"ice", Ice},          {"snow", Snow},        {"mud", Mud},
    {"dirt", DirtOffRoad},   {"soil", DirtOffRoad}, {"sand", DirtOffRoad}, {"grass", GrassOffRoad},
    {"scrub", GrassOffRoad}, {"rock", Rock},        {"stone", Rock},
};

// The limit is a slope of about 31 degrees.
constexpr float BareRockNormalY = 0.86f;  ///< generated terrain that is steeper than this has no soil

/// ASCII only, so that a wheel can ask in every step without allocating.
bool ContainsInAnyCase(std::string_view text, std::string_view lowerCaseWord) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return !std::ranges::search(text, lowerCaseWord, {}, lower).empty();
}

/// The surface named by the layer that is painted most thickly at the hit.
std::optional<RallySurfaceType> PaintedSurface(const CastHit& hit) {
    const auto* terrain = dynamic_cast<const TerrainCollider*>(hit.collider);
    if (!terrain || !terrain->terrainData) return std::nullopt;

    const TerrainData& data = *terrain->terrainData;
    // Takes off the position alone, which relies on a terrain that is neither turned nor scaled.
    const Vec3 local = hit.point - terrain->Object().Position();
    // Rounds to the nearest cell, with points beyond the edge held to the border: 250 m into 1000
    // m with 513 cells gives 0.25 * 512 = 128.
    const auto cell = [](float offset, float size, int cells) {
        return RoundToInt(Clamp01(offset / std::max(size, 0.01f)) * static_cast<float>(cells - 1));
    };
    const std::span<const float> weights = data.LayerWeights(cell(local.x, data.size.x, data.alphamapWidth),
                                                             cell(local.z, data.size.z, data.alphamapHeight));
    if (weights.empty()) return std::nullopt;
    // The weights are in layer order, so the index of the largest is the layer; a tie goes to the
    // first.
    const auto& layer = data.terrainLayers[std::ranges::max_element(weights) - weights.begin()];
    return layer ? RallySurfaceDetector::TryParseSurfaceName(layer->name) : std::nullopt;
}

}  // namespace

// A number outside the enumeration, a negative one included, lands on the last row, so Rock has to
// stay last.
RallySurfaceProfile RallySurfaceProfile::Get(RallySurfaceType type, bool isRoad) {
    RallySurfaceProfile profile = Profiles[std::min(static_cast<std::size_t>(type), Profiles.size() - 1)];
    profile.isRoad = profile.isRoad && isRoad;
    return profile;
}

RallySurfaceProfile RallySurfaceDetector::Detect(const CastHit& hit, std::string_view stageSurface,
                                                 bool fallbackOffRoad) {
    constexpr auto Get = RallySurfaceProfile::Get;
    if (!hit.collider) return Get(fallbackOffRoad ? GrassOffRoad : ParseStageSurface(stageSurface), !fallbackOffRoad);

    const SceneObject& object = hit.collider->Object();
    // A zone ends the search, even where the material or the paint says otherwise.
    if (const auto* zone = object.GetComponent<RallySurfaceZone>()) return Get(zone->surfaceType, zone->countsAsRoad);

    const bool isRoadMesh = object.name == "GeneratedRoad";
    if (const auto& material = hit.collider->material) {
        // A material whose name holds no keyword does not end the search. Tarmac on another mesh
        // has tarmac's grip but is not road.
        if (const auto type = TryParseSurfaceName(material->name)) return Get(*type, isRoadMesh);
    }
    if (const auto type = PaintedSurface(hit)) return Get(*type, type == Tarmac || type == Gravel);
    if (isRoadMesh) return Get(ParseStageSurface(stageSurface), true);

    const bool paved = stageSurface == "tarmac" || stageSurface == "asphalt";
    // On an unpaved stage the proxy falls through to the stage's own surface below.
    if (object.name == "GeneratedTerrain" || (object.name == "TerrainPhysicsProxy" && paved)) {
        // Tested before the stage's kind, so a steep bank is rock on paved and unpaved stages
        // alike.
        if (hit.normal.y < BareRockNormalY) return Get(Rock, false);
        return Get(paved ? GrassOffRoad : DirtOffRoad, false);
    }
    return Get(ParseStageSurface(stageSurface), !fallbackOffRoad);
}

RallySurfaceType RallySurfaceDetector::ParseStageSurface(std::string_view stageSurface) {
    return TryParseSurfaceName(stageSurface).value_or(Gravel);
}

// The table's order decides, not the position in the name: "dirt road" is tarmac, because "road"
// is tried before "dirt". Keywords also match inside longer words, so a new one has to be placed
// with that in mind.
std::optional<RallySurfaceType> RallySurfaceDetector::TryParseSurfaceName(std::string_view name) {
    for (const Keyword& keyword : Keywords) {
        if (ContainsInAnyCase(name, keyword.word)) return keyword.type;
    }
    return std::nullopt;
}

}  // namespace Tervane
