#pragma once

#include <limits>
#include <span>
#include <vector>

#include "data/stage_payload.h"
#include "world/cell_key.h"
#include "world/road/centreline.h"

/// How the road is cut into the terrain: flat underneath, then blending back into the stage's own heights.
///
/// Distances to the road are horizontal. The queries only read, so any thread may make them.
namespace Tervane {

inline constexpr float LowPolyBlendPad = 10.5f;   ///< m
inline constexpr float HdBlendPad = 24.0f;        ///< m
inline constexpr float MinCarveCellSize = 26.0f;  ///< m

/// Must not outlive the stage it was made from.
struct RoadCarveContext {
    const TerrainGrid* grid = nullptr;
    std::vector<RoadPoint> pts;   ///< the centreline; segment k runs from point k to the next
    CellNeighbourhoods segments;  ///< each segment, by the cells that its bounding box touches
    float cellSize = 0.0f;        ///< m, at least `blendR`: nine cells hold every segment that matters to a point
    float flatR = 0.0f;           ///< m from the centreline within which the cut is flat
    float blendR = 0.0f;          ///< m from the centreline at which the cut has faded out
    int subN = 1;                 ///< how finely the terrain mesh divides a grid cell near the road
};

/// The defaults mean that no road is in reach.
struct RoadDistance {
    float distSq = std::numeric_limits<float>::max();  ///< m²
    float nearestY = 0.0f;                             ///< m, the road's height where it is nearest
};

struct NearestRoad : RoadDistance {
    int nearestIdx = -1;  ///< the nearer end of the nearest segment
};

/// Bilinear. Beyond the grid it is the height of the nearest edge; without a usable grid, 0.
float SampleRawTerrainY(const TerrainGrid& grid, float x, float z);

/// All but the lookup of segments: enough to judge what the lookup and the queries would cost. Its queries find no
/// road.
RoadCarveContext MeasureCarve(const StagePayload& stage, std::vector<RoadPoint> pts, float blendPad);
/// Ready for queries.
RoadCarveContext CreateCarveContext(const StagePayload& stage, std::vector<RoadPoint> pts, float blendPad);

CellLists BuildRoadSegHash(std::span<const RoadPoint> pts, float cellSize);

NearestRoad MinDistSqToRoadSegIdx(const RoadCarveContext& ctx, float x, float z);
/// The same, blind to the segments of `ignored`.
NearestRoad MinDistSqToRoadSegIdx(const RoadCarveContext& ctx, float x, float z, SegmentRange ignored);
RoadDistance MinDistSqToRoadSeg(const RoadCarveContext& ctx, float x, float z);
bool IsRoadClear(const RoadCarveContext& ctx, float x, float z, float minClear);

/// What the cut makes of the height `rawY` at a point.
float AdjustHeightToRoad(const RoadCarveContext& ctx, float x, float z, float rawY);

/// The height of the carved terrain.
float EvaluateCarvedY(const RoadCarveContext& ctx, float x, float z);

}  // namespace Tervane
