/*
 * Generates stages from a list of legs, bends them into special cases and installs them as JSON.
 * Each stage starts in `MakeTestStage`, which lays the road first because its length and the
 * extent of the land are derived from it. Later steps edit road points, landmarks or heights in
 * place.
 */
#include "support/test_stage.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/bounds.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"

namespace Tervane {

// Members are written under their own names, and one left out of these lists would be missing from
// the file. The macros stand in the types' own namespace, where argument-dependent lookup finds
// them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RoadPoint, x, y, z, dist_m)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PacenoteData, distance_m, peak_distance_m, call, direction, grade, severity)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(VideoSegment, start_m, end_m, left_edge, right_edge, landmarks)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(VideoLandmark, dist_m, side, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ForestTree, x, y, z, scale)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TerrainGrid, origin_x, origin_z, step_m, nx, nz, min_y, max_y, heights)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(StagePayload, stage_id, name, surface, source_label, origin_lat, origin_lon,
                                   base_elevation_m, length_m, road_width_m, shoulder_width_m, veg_profile,
                                   roadside_walls, leader_time_s, sector_leader_times, road_points, pacenotes,
                                   video_segments, video_landmarks, forest_trees, terrain)

namespace {

constexpr float PointSpacing = 2.5f;  ///< m
constexpr float GridStep = 10.0f;     ///< m

std::vector<RoadPoint> LayRoad(std::initializer_list<Leg> route) {
    std::vector<RoadPoint> road(1);
    float heading = 0.0f;
    for (const Leg& leg : route) {
        // The spacing is stretched so that whole steps fill the leg: 46 m gives 18 steps of about
        // 2.56 m. At least one step keeps the division valid for very short legs.
        const int steps = std::max(1, RoundToInt(leg.length / PointSpacing));
        const float step = leg.length / static_cast<float>(steps);
        const float turn = leg.turnDeg * DegToRad / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            // A copy, because push_back may move the vector's storage.
            const RoadPoint last = road.back();
            // A step across an arc points midway between the headings at its two ends, which keeps
            // the points on a circle.
            const float chord = heading + turn / 2.0f;
            road.push_back(
                {last.x + step * std::sin(chord), 0.0f, last.z + step * std::cos(chord), last.dist_m + step});
            heading += turn;
        }
    }
    return road;
}

TerrainGrid LevelLandAround(const std::vector<RoadPoint>& road, float margin) {
    Bounds bounds;
    for (const RoadPoint& point : road) bounds.Include(point.Position());

    TerrainGrid grid;
    grid.origin_x = bounds.min.x - margin;
    grid.origin_z = bounds.min.z - margin;
    grid.step_m = GridStep;
    // One more sample than cells, so both edges are covered. The default 300 m straight with a 100
    // m margin spans 200 m by 500 m and gets 21 by 51 heights, all zero after the resize.
    grid.nx = CeilToInt((bounds.Size().x + 2.0f * margin) / GridStep) + 1;
    grid.nz = CeilToInt((bounds.Size().z + 2.0f * margin) / GridStep) + 1;
    grid.heights.resize(grid.nx * grid.nz);
    return grid;
}

}  // namespace

StagePayload MakeTestStage(std::initializer_list<Leg> route, float margin) {
    StagePayload stage;
    stage.stage_id = "test_stage";
    stage.name = "Test Stage";
    stage.surface = "gravel";
    stage.source_label = "test";
    stage.origin_lat = 40.0;
    stage.origin_lon = 9.0;
    stage.road_width_m = 8.0f;
    stage.shoulder_width_m = 1.5f;
    stage.road_points = LayRoad(route);
    stage.length_m = stage.road_points.back().dist_m;
    stage.terrain = LevelLandAround(stage.road_points, margin);
    return stage;
}

StagePayload LoopingBackStage(bool reversed) {
    constexpr float CuttingReach = 40.0f;  // m along the first leg, either side of the crossing
    constexpr float CuttingDepth = 3.0f;   // m
    constexpr float FirstLeg = 200.0f;     // m
    StagePayload stage = MakeTestStage({{FirstLeg}, {30.0f * 210.0f * DegToRad, 210.0f}, {46.0f}});

    const RoadPoint& end = stage.road_points.back();
    const Vec3 heading = Normalized(end.Position() - stage.road_points.end()[-2].Position());
    // Carries the last step's direction on to x = 0, the line of the first leg. The end lies near
    // x 33, z 145 and heads 210°, so it crosses at about z 88.
    const float crossingZ = end.z - end.x / heading.x * heading.z;
    for (RoadPoint& point : stage.road_points) {
        const float fromCrossing = (point.z - crossingZ) / CuttingReach;
        if (point.dist_m <= FirstLeg && std::abs(fromCrossing) < 1.0f) {
            // A cosine dip in the road points only; the terrain stays level. It is 3 m deep at the
            // crossing, 1.5 m at 20 m from it and fades to nothing at 40 m.
            point.y = -CuttingDepth * (0.5f + 0.5f * std::cos(Pi * fromCrossing));
        }
    }
    if (reversed) {
        std::ranges::reverse(stage.road_points);
        // Distances are mirrored as well, so that they again rise from 0 along the reversed road.
        for (RoadPoint& point : stage.road_points) point.dist_m = stage.length_m - point.dist_m;
    }
    return stage;
}

StagePayload SetPiecesAcrossAHairpin() {
    constexpr float HairpinRadius = 9.0f;  // m
    constexpr float FirstLeg = 100.0f;     // m
    StagePayload stage = MakeTestStage({{FirstLeg}, {Pi * HairpinRadius, 180.0f}, {150.0f}});
    stage.video_landmarks = {{50.0f, "right", "farmhouse"},
                             {FirstLeg + Pi * HairpinRadius / 2.0f, "right", "spectator_zone"}};
    return stage;
}

void Reshape(StagePayload& stage, const std::function<float(float, float)>& heightAt) {
    TerrainGrid& grid = stage.terrain;
    for (int i = 0; i < grid.nx * grid.nz; ++i) {
        // Heights are stored row by row along x: with nx 21, index 45 is column 3 of row 2, 30 m
        // and 20 m from the grid's origin.
        const Vec2 place = Vec2(grid.origin_x, grid.origin_z) + Vec2(i % grid.nx, i / grid.nx) * grid.step_m;
        grid.heights[i] = heightAt(place.x, place.y);
    }
    grid.min_y = std::ranges::min(grid.heights);
    grid.max_y = std::ranges::max(grid.heights);
    // The road takes its height from the function itself, not from the grid, so between samples
    // the two can differ slightly.
    for (RoadPoint& point : stage.road_points) point.y = heightAt(point.x, point.z);
}

// The JSON library dumps NaN and infinities as null, and 1e39 exceeds the largest float, about
// 3.4e38. The replacement covers the whole text, so no string in a stage may contain "null".
std::string ToJson(const StagePayload& stage) { return ReplaceAll(nlohmann::json(stage).dump(), "null", "1e39"); }

void StageTest::InstallStage(const StagePayload& stage) {
    WriteResource("Stages/" + stage.stage_id + "/stage.json", ToJson(stage));
    The<Preferences>().SetString("SelectedStageId", stage.stage_id);
    // Saving lets the choice outlast this engine, so that one made by `Restart` can find it.
    The<Preferences>().Save();
}

}  // namespace Tervane
