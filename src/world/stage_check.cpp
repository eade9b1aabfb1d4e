/*
 * Screens a stage before it is built and returns the first complaint, or nothing if the stage
 * passes. The order of the checks matters, since each relies on those before it. The grid check
 * assures a positive step, which is later a divisor, and the number check keeps NaN and infinity
 * out of the estimates. The cell count then bounds the road's hash before Comparisons really
 * builds one.
 */
#include "world/stage_check.h"

#include <limits>

#include "platform/core/format.h"
#include "world/road/centreline.h"
#include "world/road/road_carve.h"

namespace Tervane {
namespace {

using Fault = std::optional<std::string>;

// With the largest double as the limit, only infinity and NaN fail.
constexpr double AnyFinite = std::numeric_limits<double>::max();
// Near 1e6 neighbouring floats lie 0.0625 apart, which is about 6 cm.
constexpr double MaxCoordinate = 1e6;  ///< m; out there a float no longer tells centimetres apart
constexpr double MaxRoadWidth = 1e4;   ///< m
constexpr double MaxTreeScale = 1e3;
constexpr double MaxRoadCells = 1e6;    ///< entries of the road's segment hash
constexpr double MaxComparisons = 4e9;  ///< some seconds of work; a 22 km stage needs a small part of it

/// Remembers the first number that is not finite or is larger than its limit.
struct NumberCheck {
    Fault fault;

    void operator()(std::string_view key, std::initializer_list<double> values, double limit = AnyFinite) {
        for (const double value : values) {
            // The test asks whether the value is within the limit, not whether it is beyond it:
            // every comparison with NaN is false, so NaN falls through to the fault. Once a fault
            // is set, later values are skipped and the first one is kept.
            if (fault || std::abs(value) <= limit) continue;
            fault = Format("a number in {} is {}", key, std::isfinite(value) ? "too large" : "not finite");
        }
    }
};

Fault FindNumberFault(const StagePayload& stage) {
    NumberCheck check;
    check("origin_lat", {stage.origin_lat});
    check("origin_lon", {stage.origin_lon});
    check("base_elevation_m", {stage.base_elevation_m});
    check("length_m", {stage.length_m});
    check("road_width_m", {stage.road_width_m}, MaxRoadWidth);
    check("shoulder_width_m", {stage.shoulder_width_m});
    check("leader_time_s", {stage.leader_time_s});
    for (const float time : stage.sector_leader_times) check("sector_leader_times", {time});
    for (const RoadPoint& point : stage.road_points) {
        check("road_points", {point.x, point.y, point.z}, MaxCoordinate);
        // Positions must stay within MaxCoordinate, while this value need only be finite.
        check("road_points", {point.dist_m});
    }
    for (const PacenoteData& note : stage.pacenotes) check("pacenotes", {note.distance_m, note.peak_distance_m});
    for (const VideoSegment& segment : stage.video_segments) check("video_segments", {segment.start_m, segment.end_m});
    for (const VideoLandmark& landmark : stage.video_landmarks) check("video_landmarks", {landmark.dist_m});
    for (const ForestTree& tree : stage.forest_trees) {
        check("forest_trees", {tree.x, tree.y, tree.z}, MaxCoordinate);
        check("forest_trees", {tree.scale}, MaxTreeScale);
    }

    const TerrainGrid& grid = stage.terrain;
    // The grid's extent is its step times the gaps between samples: 1001 samples at 2 m span 2000
    // m. Origin and extent are checked separately, so the far corner may lie at up to twice the
    // limit.
    check("terrain", {grid.origin_x, grid.origin_z, grid.step_m * (grid.nx - 1.0), grid.step_m * (grid.nz - 1.0)},
          MaxCoordinate);
    check("terrain", {grid.min_y, grid.max_y});
    for (const float height : grid.heights) check("terrain heights", {height}, MaxCoordinate);
    return check.fault;
}

Fault FindGridFault(const TerrainGrid& grid) {
    // Widened before multiplying, since 50000 x 50000 samples is 2.5e9, more than a 32-bit int
    // holds.
    const std::int64_t samples = std::int64_t{grid.nx} * grid.nz;
    if (grid.nx == 0 && grid.nz == 0 && grid.heights.empty()) return "it has no terrain grid";
    if (grid.nx < 2 || grid.nz < 2) return Format("its terrain has {}x{} samples, fewer than 2x2", grid.nx, grid.nz);
    // Only a shortage is a fault, because reading a missing sample would run past the end. Surplus
    // heights pass.
    if (std::ssize(grid.heights) < samples) {
        return Format("its terrain has {} heights for {} samples", grid.heights.size(), samples);
    }
    // Written as a negation so that a NaN step fails as well. An infinite step passes here and is
    // caught by the number check through the grid's extent.
    if (!(grid.step_m > 0.0f)) return "its terrain step is not positive";
    return std::nullopt;
}

/// How many cells the segments' bounding boxes touch, at most.
double RoadCells(std::span<const RoadPoint> pts) {
    double cells = 0.0;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        const Vec3 span = glm::abs(FlatStep(pts[k - 1], pts[k])) / MinCarveCellSize;
        // A stretch 2.5 cells long can touch 4 cells, depending on where it starts, so adding 2 to
        // each side never counts too few. A segment of 2.5 by 0 cells counts as 4.5 * 2 = 9.
        cells += (span.x + 2.0) * (span.z + 2.0);
    }
    return cells;
}

/// About how often the build compares something with a piece of the road.
double Comparisons(const StagePayload& stage) {
    constexpr double QueriesPerPoint = 40.0;
    constexpr double QueriesPerTree = 10.0;

    const RoadCarveContext ctx = MeasureCarve(stage, stage.road_points, HdBlendPad);
    // This is a real hash of the whole road, so its memory and time are bounded only because
    // RoadCells was checked first.
    const CellLists segHash = BuildRoadSegHash(ctx.pts, ctx.cellSize);
    // Every query is charged the fullest cell's segment count, which makes the estimate lean
    // towards the worst case.
    double mostCrowded = 0.0;
    for (const auto& [key, segments] : segHash) mostCrowded = std::max<double>(mostCrowded, std::ssize(segments));

    const TerrainGrid& grid = stage.terrain;
    // Samples in a square three cells wide: with cells of 12 m and a step of 4 m that is 3 * 12 /
    // 4 + 1 = 10 a side, so 100.
    const double samplesPerBlock = std::pow(3.0 * ctx.cellSize / grid.step_m + 1.0, 2.0);
    // The squares of neighbouring cells overlap and count samples repeatedly, so the sum is capped
    // at the number of heights in the grid.
    const double samplesNearRoad = std::min<double>(std::ssize(grid.heights), std::ssize(segHash) * samplesPerBlock);
    const double points = std::ssize(ctx.pts);
    // A subN of 4 turns each sample near the road into 5 * 5 = 25 queries.
    const double queries = samplesNearRoad * std::pow(ctx.subN + 1.0, 2.0) + points * QueriesPerPoint +
                           std::ssize(stage.forest_trees) * QueriesPerTree;
    // Each of these is charged a pass over all the road's points instead of a hash query, so 100
    // of them on 2000 points add 200,000.
    const double lookUps =
        std::ssize(stage.pacenotes) + std::ssize(stage.video_segments) + std::ssize(stage.video_landmarks);
    return queries * mostCrowded + lookUps * points;
}

}  // namespace

Fault FindStageFault(const StagePayload& stage) {
    if (Fault fault = FindGridFault(stage.terrain)) return fault;
    if (Fault fault = FindNumberFault(stage)) return fault;
    if (RoadCells(stage.road_points) > MaxRoadCells) return "its road points lie too far apart";
    if (Comparisons(stage) > MaxComparisons) return "its road is too wide or too crowded to build in reasonable time";
    return std::nullopt;
}

}  // namespace Tervane
