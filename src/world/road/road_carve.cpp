/*
 * Cuts the land to the road: a place's raw height is sampled from the stage's grid, then drawn
 * towards the height of the nearest stretch of road. A context carries the points, the radii and
 * the lists of segments by cell that the distance queries read. Its points, cell size and lists
 * belong together, so changing either of the first two means building the lists again. It only
 * points at the stage's terrain, so the stage must outlive it.
 */
#include "world/road/road_carve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/system_info.h"
#include "world/road/centreline.h"

namespace Tervane {
namespace {

constexpr float CutDepth = 0.07f;         ///< m below the centreline
constexpr float StepWithoutGrid = 16.0f;  ///< m
constexpr float MinStep = 1.0f;           ///< m
constexpr float MaxUndividedStep = 5.0f;  ///< m

/// How finely a grid cell near the road is divided.
struct CutDetail {
    float quadSize;  ///< m, aimed at
    int maxDivisions;
};

constexpr CutDetail DesktopDetail{4.0f, 5};
constexpr CutDetail MobileDetail{4.8f, 4};

bool IsUsable(const TerrainGrid& grid) {
    // A cell needs four corners, hence two samples each way. The product is taken in 64 bits so
    // that large grids cannot overflow it.
    return grid.nx >= 2 && grid.nz >= 2 && std::ssize(grid.heights) >= std::int64_t{grid.nx} * grid.nz;
}

struct GridCoordinate {
    int index;       ///< of the sample before the point
    float fraction;  ///< of the way to the next
};

// The index stops one short of the last sample so that a next one exists. With 5 samples 10 m
// apart, 37 m gives index 3 and fraction 0.7, while 55 m gives index 3 and fraction 1, so the edge
// height carries on outwards.
GridCoordinate Locate(float offset, float step, int samples) {
    const float position = offset / step;
    const int index = std::clamp(FloorToInt(position), 0, samples - 2);
    return {index, Clamp01(position - static_cast<float>(index))};
}

// On desktop a 10 m step gives 10 / 4, rounded up to 3 divisions; a 24 m step would give 6 but is
// held to 5.
int SubdivisionsFor(float step) {
    if (step <= MaxUndividedStep) return 1;
    const CutDetail& detail = IsMobilePlatform() ? MobileDetail : DesktopDetail;
    return std::clamp(CeilToInt(step / detail.quadSize), 2, detail.maxDivisions);
}

/// The nearest of the segments that `counts` accepts.
template <class Counts>
NearestRoad NearestSegment(const RoadCarveContext& ctx, float x, float z, Counts counts) {
    // Sees only segments listed near the place; when none counts, the default result is returned.
    NearestRoad best;
    ctx.segments.ForEachNearby(ctx.cellSize, x, z, [&](int k) {
        if (!counts(k)) return;
        const RoadPoint& a = ctx.pts[k];
        const RoadPoint& b = ctx.pts[k + 1];
        const float alongX = b.x - a.x;
        const float alongZ = b.z - a.z;
        const float lengthSq = alongX * alongX + alongZ * alongZ;
        // The share of the segment at which the place is nearest, held to its ends. From (0, 0) to
        // (4, 0), the place (3, 2) gives 12 / 16 = 0.75. A segment of almost no length counts as
        // its first point, which avoids dividing by zero.
        const float t = lengthSq > 1e-6f ? Clamp01(((x - a.x) * alongX + (z - a.z) * alongZ) / lengthSq) : 0.0f;
        const float gapX = x - (a.x + t * alongX);
        const float gapZ = z - (a.z + t * alongZ);
        const float distSq = gapX * gapX + gapZ * gapZ;
        if (distSq < best.distSq) best = {{distSq, a.y + t * (b.y - a.y)}, t < 0.5f ? k : k + 1};
    });
    return best;
}

}  // namespace

float SampleRawTerrainY(const TerrainGrid& grid, float x, float z) {
    if (!IsUsable(grid)) return 0.0f;
    const auto [ix, fx] = Locate(x - grid.origin_x, grid.step_m, grid.nx);
    const auto [iz, fz] = Locate(z - grid.origin_z, grid.step_m, grid.nz);
    const int south = iz * grid.nx + ix;
    const int north = south + grid.nx;
    return (1.0f - fx) * (1.0f - fz) * grid.heights[south] + fx * (1.0f - fz) * grid.heights[south + 1] +
           (1.0f - fx) * fz * grid.heights[north] + fx * fz * grid.heights[north + 1];
}

// Leaves the segment lists empty, so distance queries need CreateCarveContext instead.
RoadCarveContext MeasureCarve(const StagePayload& stage, std::vector<RoadPoint> pts, float blendPad) {
    const float step = stage.terrain.heights.empty() ? StepWithoutGrid : std::max(stage.terrain.step_m, MinStep);

    RoadCarveContext ctx;
    ctx.grid = &stage.terrain;
    ctx.pts = std::move(pts);
    ctx.subN = SubdivisionsFor(step);
    // Wide enough that no terrain triangle under the road has a corner on the slope.
    ctx.flatR = stage.road_width_m / 2.0f + 0.7f * step / static_cast<float>(ctx.subN) + 0.65f;
    ctx.blendR = ctx.flatR + blendPad;
    // At least the blend radius, so that road close enough to shape a place is found in the cells
    // around it.
    ctx.cellSize = std::max(MinCarveCellSize, 0.9f * step + ctx.blendR);
    return ctx;
}

RoadCarveContext CreateCarveContext(const StagePayload& stage, std::vector<RoadPoint> pts, float blendPad) {
    RoadCarveContext ctx = MeasureCarve(stage, std::move(pts), blendPad);
    ctx.segments = CellNeighbourhoods(BuildRoadSegHash(ctx.pts, ctx.cellSize));
    return ctx;
}

CellLists BuildRoadSegHash(std::span<const RoadPoint> pts, float cellSize) {
    CellLists cells;
    for (int k = 0; k + 1 < std::ssize(pts); ++k) {
        // A segment is listed in the whole rectangle of cells between its ends: from cell (0, 0)
        // to (1, 1) it enters four lists. The braces make minmax return values; with two plain
        // arguments it would return references to expired temporaries.
        const auto [west, east] = std::minmax({CellOf(pts[k].x, cellSize), CellOf(pts[k + 1].x, cellSize)});
        const auto [south, north] = std::minmax({CellOf(pts[k].z, cellSize), CellOf(pts[k + 1].z, cellSize)});
        for (int cz = south; cz <= north; ++cz) {
            for (int cx = west; cx <= east; ++cx) cells[CellKey(cx, cz)].push_back(k);
        }
    }
    return cells;
}

NearestRoad MinDistSqToRoadSegIdx(const RoadCarveContext& ctx, float x, float z) {
    return NearestSegment(ctx, x, z, [](int) { return true; });
}

NearestRoad MinDistSqToRoadSegIdx(const RoadCarveContext& ctx, float x, float z, SegmentRange ignored) {
    return NearestSegment(ctx, x, z, [&](int k) { return !ignored.Holds(k); });
}

RoadDistance MinDistSqToRoadSeg(const RoadCarveContext& ctx, float x, float z) {
    return MinDistSqToRoadSegIdx(ctx, x, z);
}

bool IsRoadClear(const RoadCarveContext& ctx, float x, float z, float minClear) {
    return MinDistSqToRoadSeg(ctx, x, z).distSq >= Square(minClear);
}

float AdjustHeightToRoad(const RoadCarveContext& ctx, float x, float z, float rawY) {
    const RoadDistance road = MinDistSqToRoadSeg(ctx, x, z);
    if (road.distSq >= Square(ctx.blendR)) return rawY;

    const float cutY = road.nearestY - CutDepth;
    const float distance = std::sqrt(road.distSq);
    if (distance <= ctx.flatR) return cutY;
    // Reached only between the two radii, so the divisor is above zero even when the blend pad is
    // zero.
    return Lerp(cutY, rawY, Smooth01((distance - ctx.flatR) / (ctx.blendR - ctx.flatR)));
}

float EvaluateCarvedY(const RoadCarveContext& ctx, float x, float z) {
    return AdjustHeightToRoad(ctx, x, z, SampleRawTerrainY(*ctx.grid, x, z));
}

}  // namespace Tervane
