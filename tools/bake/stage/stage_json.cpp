#include "bake/stage/stage_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "bake/stage/landscape.h"
#include "bake/stage/pacenotes.h"

namespace Tervane {
namespace {

using Json = nlohmann::ordered_json;

constexpr float ShoulderWidth = 1.8f;  ///< m

// Steps to the unit. The road is kept finest, since the game measures corners between neighbouring points.
constexpr double Thousandths = 1000.0;
constexpr double Hundredths = 100.0;
constexpr double Tenths = 10.0;

/// A number that prints short: no digits beyond the precision, and no ".0".
Json Rounded(float value, double stepsToTheUnit) {
    const double rounded = std::round(value * stepsToTheUnit) / stepsToTheUnit;
    return rounded == std::trunc(rounded) ? Json(static_cast<int>(rounded)) : Json(rounded);
}

const char* SideName(bool isLeft) { return isLeft ? "left" : "right"; }

template <typename Items, typename Convert>
Json ArrayOf(const Items& items, Convert convert) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(convert(item));
    return array;
}

Json RoadPointJson(const Station& station) {
    return {{"x", Rounded(station.position.x, Thousandths)},
            {"y", Rounded(station.height, Thousandths)},
            {"z", Rounded(station.position.y, Thousandths)},
            {"dist_m", Rounded(station.distance, Tenths)}};
}

Json PacenoteJson(const Pacenote& note) {
    return {{"distance_m", Rounded(note.entry, Tenths)},
            {"peak_distance_m", Rounded(note.apex, Tenths)},
            {"call", note.call},
            {"direction", SideName(note.turnsLeft)},
            {"grade", note.grade},
            {"severity", note.severity}};
}

Json SegmentJson(const Leg& leg) {
    return {{"start_m", Rounded(leg.start, Tenths)},
            {"end_m", Rounded(leg.end, Tenths)},
            {"left_edge", leg.leftEdge},
            {"right_edge", leg.rightEdge},
            {"landmarks", leg.scatter}};
}

Json LandmarkJson(const Landmark& landmark) {
    return {
        {"dist_m", Rounded(landmark.distance, Tenths)}, {"side", SideName(landmark.onLeft)}, {"type", landmark.type}};
}

Json TreeJson(const Tree& tree) {
    return {{"x", Rounded(tree.position.x, Tenths)},
            {"y", Rounded(tree.height, Tenths)},
            {"z", Rounded(tree.position.y, Tenths)},
            {"scale", Rounded(tree.scale, Hundredths)}};
}

Json TerrainJson(const HeightField& ground) {
    const auto [low, high] = std::ranges::minmax(ground.values);
    return {{"origin_x", Rounded(ground.origin.x, Hundredths)},
            {"origin_z", Rounded(ground.origin.y, Hundredths)},
            {"step_m", ground.step},
            {"nx", ground.columns},
            {"nz", ground.rows},
            {"min_y", Rounded(low, Tenths)},
            {"max_y", Rounded(high, Tenths)},
            {"heights", ArrayOf(ground.values, [](float height) { return Rounded(height, Tenths); })}};
}

std::vector<Landmark> LandmarksWithArches(const Route& route) {
    std::vector<Landmark> landmarks = route.landmarks;
    landmarks.push_back({"start_arch", 0.0f});
    landmarks.push_back({"finish_arch", route.Length()});
    std::ranges::stable_sort(landmarks, {}, &Landmark::distance);
    return landmarks;
}

Json CatalogEntryJson(const Route& route) {
    return {{"id", route.id},
            {"rally_name", route.rally},
            {"display_name", route.name},
            {"surface", route.surface},
            {"length_km", Rounded(route.Length() / 1000.0f, Hundredths)}};
}

}  // namespace

std::string StageJson(const Route& route) {
    Road road = LayOutRoad(route);
    GradeRoad(route, road);
    const Landscape landscape = GrowLandscape(route, road);

    Json stage = {{"stage_id", route.id},
                  {"name", route.rally + " - " + route.name},
                  {"surface", route.surface},
                  {"source_label", route.id + ".route"},
                  {"origin_lat", route.latitude},
                  {"origin_lon", route.longitude},
                  {"base_elevation_m", Rounded(route.altitude, Tenths)},
                  {"length_m", Rounded(road.back().distance, Tenths)},
                  {"road_width_m", Rounded(route.roadWidth, Hundredths)},
                  {"shoulder_width_m", Rounded(ShoulderWidth, Hundredths)},
                  {"veg_profile", route.vegetation},
                  {"roadside_walls", route.walls},
                  {"leader_time_s", Rounded(route.leaderTimes.back(), Hundredths)}};
    if (route.leaderTimes.size() > 1) {
        stage["sector_leader_times"] = ArrayOf(route.leaderTimes, [](float time) { return Rounded(time, Hundredths); });
    }
    stage["road_points"] = ArrayOf(road, RoadPointJson);
    stage["pacenotes"] = ArrayOf(WritePacenotes(route, road), PacenoteJson);
    stage["video_segments"] = ArrayOf(route.legs, SegmentJson);
    stage["video_landmarks"] = ArrayOf(LandmarksWithArches(route), LandmarkJson);
    stage["forest_trees"] = ArrayOf(landscape.trees, TreeJson);
    stage["terrain"] = TerrainJson(landscape.ground);
    return stage.dump() + "\n";
}

std::string CatalogJson(std::vector<Route> routes) {
    std::ranges::sort(routes, {}, [](const Route& route) { return std::tuple(route.rally, route.Length(), route.id); });
    return Json{{"stages", ArrayOf(routes, CatalogEntryJson)}}.dump(2) + "\n";
}

}  // namespace Tervane
