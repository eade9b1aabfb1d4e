#include "world/road/centreline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "world/road/road_carve.h"

namespace Tervane {
namespace {

constexpr float PointSpacing = 4.0f;  ///< m, on run-in and run-out
constexpr float GridMargin = 28.0f;   ///< m that they keep from the terrain's edge
constexpr int StraightPoints = 18;    ///< before the bend begins
constexpr int HeadingSpan = 3;        ///< points of the stage that give an end its heading and slope
constexpr float MaxSlope = 0.14f;
constexpr float SlopeDecay = 0.14f;         ///< per point
constexpr float SettleShare = 0.25f;        ///< of the way to the terrain, per point
constexpr float HeightOverTerrain = 0.05f;  ///< m

/// m that a run-in or run-out keeps from every other stretch of the stage's road. The terrain is cut to whichever road
/// is nearest, so the ground within half this distance of the stage's road always follows the stage's road. That half
/// must cover the flat cut under it and the terrain square beyond, whose slope reaches to the road's edge: about 10 m
/// on a 10 m grid. 30 m leaves room for wider roads and coarser grids.
constexpr float Clearance = 30.0f;
/// m of the stage's road, from the end that an extension continues, which the extension may come near, since it
/// starts there. Over twice the clearance, a road can come back within the clearance of its end only by turning back
/// on itself, as at a hairpin.
constexpr float ContinuedStretch = 2.0f * Clearance;

struct Extension {
    float direction;  ///< along the driving direction (+1) or against it (-1)
    int maxPoints;
    float bendDeg;     ///< per point, once fully bent
    float rampPoints;  ///< over which the bend builds up
};

constexpr Extension RunIn{-1.0f, 64, -0.44f, 26.0f};
constexpr Extension RunOut{1.0f, 112, 0.48f, 24.0f};

/// Which way a stage's ends bend: the parity of the odd UTF-16 code units in its id.
float BendSign(std::string_view stageId) {
    constexpr char32_t FirstSurrogatePair = 0x10000;
    constexpr int LowSurrogateBits = 10;
    char32_t parity = 0;
    for (const char32_t code : DecodeUtf8(stageId)) {
        if (code == 0) break;
        parity ^= code < FirstSurrogatePair ? code : code ^ (code >> LowSurrogateBits);
    }
    return (parity & 1) != 0 ? -1.0f : 1.0f;
}

bool IsWellInside(const TerrainGrid& grid, Vec3 position) {
    if (grid.nx < 3 || grid.nz < 3) return true;
    const auto within = [&](float value, float origin, int samples) {
        return value >= origin + GridMargin &&
               value <= origin + grid.step_m * static_cast<float>(samples - 1) - GridMargin;
    };
    return within(position.x, grid.origin_x, grid.nx) && within(position.z, grid.origin_z, grid.nz);
}

Vec3 Turned(Vec3 heading, float degrees) {
    const float angle = degrees * DegToRad;
    return Normalized(heading * std::cos(angle) + RightOf(heading) * std::sin(angle));
}

/// The stage's own road, as its extensions see it.
class StageRoad {
public:
    explicit StageRoad(std::vector<RoadPoint> road) {
        _lookup.pts = std::move(road);
        _lookup.cellSize = Clearance;  // so that the nine cells round a place hold every segment in reach
        _lookup.segments = CellNeighbourhoods(BuildRoadSegHash(_lookup.pts, _lookup.cellSize));
    }

    /// The stretch that an extension from point `end` continues.
    SegmentRange ContinuedFrom(int end) const { return StretchAround(_lookup.pts, end, ContinuedStretch); }

    /// Whether a place is within the clearance of the road beyond the stretch that it continues.
    bool Crowds(Vec3 place, SegmentRange continued) const {
        return MinDistSqToRoadSegIdx(_lookup, place.x, place.z, continued).distSq < Square(Clearance);
    }

private:
    RoadCarveContext _lookup;  ///< for its distances alone
};

/// Carries the stretch from `earlier` to `later` on beyond one of its ends; the nearest new point comes first. It
/// stops short of the edge of the land and of every other stretch of the road.
std::vector<RoadPoint> Extend(const StagePayload& stage, const Extension& extension, const RoadPoint& earlier,
                              const RoadPoint& later, const StageRoad& road, SegmentRange continued) {
    const RoadPoint& end = extension.direction > 0.0f ? later : earlier;
    const float slope = (later.y - earlier.y) / std::max(1.0f, later.dist_m - earlier.dist_m);
    const float rise = extension.direction * PointSpacing * std::clamp(slope, -MaxSlope, MaxSlope);
    const float bendDeg = extension.bendDeg * BendSign(stage.stage_id);
    Vec3 heading = extension.direction * HeadingOf(FlatStep(earlier, later), 0.01f);
    Vec3 position = end.Position();

    std::vector<RoadPoint> points;
    for (int k = 1; k <= extension.maxPoints; ++k) {
        if (k > StraightPoints) {
            const float ramp = Clamp01(static_cast<float>(k - StraightPoints) / extension.rampPoints);
            heading = Turned(heading, bendDeg * ramp);
        }
        position += heading * PointSpacing;
        if (!IsWellInside(stage.terrain, position) || road.Crowds(position, continued)) break;

        const float steps = static_cast<float>(k);
        const float coasting = position.y + rise * std::exp(-SlopeDecay * steps);
        const float resting = SampleRawTerrainY(stage.terrain, position.x, position.z) + HeightOverTerrain;
        position.y = Lerp(coasting, resting, SettleShare);
        points.push_back({position.x, position.y, position.z, end.dist_m + extension.direction * PointSpacing * steps});
    }
    return points;
}

}  // namespace

std::vector<RoadPoint> BuildExtendedRoadPoints(const StagePayload& stage) {
    const std::vector<RoadPoint>& road = stage.road_points;
    if (road.size() < 2) return road;

    const StageRoad own(road);
    const int last = static_cast<int>(road.size()) - 1;
    const int span = std::min(HeadingSpan, last);
    const std::vector<RoadPoint> runIn = Extend(stage, RunIn, road.front(), road[span], own, own.ContinuedFrom(0));
    const std::vector<RoadPoint> runOut =
        Extend(stage, RunOut, road[last - span], road.back(), own, own.ContinuedFrom(last));

    std::vector<RoadPoint> points(runIn.rbegin(), runIn.rend());
    points.insert(points.end(), road.begin(), road.end());
    points.insert(points.end(), runOut.begin(), runOut.end());
    return points;
}

std::vector<RoadPoint> DropNearDuplicateStations(std::span<const RoadPoint> pts, float minSpacingM) {
    if (pts.size() < 3) return {pts.begin(), pts.end()};

    std::vector<RoadPoint> kept;
    for (const RoadPoint& point : pts) {
        if (!kept.empty() && length(FlatStep(kept.back(), point)) < minSpacingM) kept.pop_back();
        kept.push_back(point);
    }
    if (kept.size() < pts.size()) {
        Log::Info("[HDROAD] dropped {} near-duplicate road stations (< {:.2f} m apart)", pts.size() - kept.size(),
                  minSpacingM);
    }
    return kept;
}

SegmentRange StretchAround(std::span<const RoadPoint> pts, int i, float reachM) {
    const auto lengthOf = [&](int k) { return length(FlatStep(pts[k], pts[k + 1])); };
    SegmentRange stretch{i, i - 1};
    for (float behind = 0.0f; stretch.first > 0 && behind < reachM; behind += lengthOf(stretch.first)) {
        --stretch.first;
    }
    for (float ahead = 0.0f; stretch.last + 2 < std::ssize(pts) && ahead < reachM; ahead += lengthOf(stretch.last)) {
        ++stretch.last;
    }
    return stretch;
}

int FindPointIndexAtDist(std::span<const RoadPoint> pts, float distM) {
    const auto found = std::ranges::find_if(pts, [&](const RoadPoint& point) { return point.dist_m >= distM; });
    return static_cast<int>(std::min(found - pts.begin(), std::ssize(pts) - 1));
}

const VideoSegment* FindSegment(std::span<const VideoSegment> segments, float distM) {
    for (const VideoSegment& segment : segments) {
        if (segment.start_m <= distM && distM <= segment.end_m) return &segment;
    }
    return nullptr;
}

const VideoSegment* SegmentBeside(const StagePayload& stage, const RoadPoint& point) {
    const std::vector<RoadPoint>& road = stage.road_points;
    return FindSegment(stage.video_segments, Clamp(point.dist_m, road.front().dist_m, road.back().dist_m));
}

}  // namespace Tervane
