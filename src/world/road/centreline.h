#pragma once

#include <span>
#include <vector>

#include "data/stage_payload.h"
#include "platform/core/maths.h"

/// The road as a line of points: extending it, and looking things up along it. Stateless.
namespace Tervane {

/// A side of the road, as the driver sees it.
enum class Side { Left, Right };

inline constexpr Side BothSides[] = {Side::Left, Side::Right};

/// The factor on a right-pointing vector that leads to this side.
constexpr float Sign(Side side) { return side == Side::Left ? -1.0f : 1.0f; }

constexpr Side Opposite(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

/// The step from one point to another, without its rise.
inline Vec3 FlatStep(const RoadPoint& from, const RoadPoint& to) { return Horizontal(to.Position() - from.Position()); }

/// The unit direction of a level step, or north when the step is no longer than `minLength` (m).
inline Vec3 HeadingOf(Vec3 step, float minLength) {
    return length(step) > minLength ? Normalized(step) : Axis::Forward;
}

inline Vec3 RightOf(Vec3 heading) { return {heading.z, 0.0f, -heading.x}; }

/// The stage's road with a run-in before the start and a run-out after the finish, so that neither end of the timed
/// stage looks onto a dead end. Both bend away and settle onto the terrain, and each stops short of the edge of the
/// land and of any other stretch of the stage's road. Fewer than two points stay as they are.
std::vector<RoadPoint> BuildExtendedRoadPoints(const StagePayload& stage);

/// Segments `first` to `last` of a centreline, both included, where segment k runs from point k to the next. Empty by
/// default.
struct SegmentRange {
    int first = 0;
    int last = -1;

    bool Holds(int k) const { return first <= k && k <= last; }
};

/// The segments whose nearer end lies within `reachM` metres of road from point `i`, either way, measured on the level.
SegmentRange StretchAround(std::span<const RoadPoint> pts, int i, float reachM);

/// Of each run of points that are closer together than `minSpacingM`, keeps the last.
std::vector<RoadPoint> DropNearDuplicateStations(std::span<const RoadPoint> pts, float minSpacingM);

/// The first point at or beyond the distance, else the last one; -1 without points.
int FindPointIndexAtDist(std::span<const RoadPoint> pts, float distM);

/// The first segment that covers the distance, or null.
const VideoSegment* FindSegment(std::span<const VideoSegment> segments, float distM);

/// The segment beside a point of the extended centreline: run-in and run-out continue the start's and the finish's.
/// The stage must have road points.
const VideoSegment* SegmentBeside(const StagePayload& stage, const RoadPoint& point);

inline const std::string& EdgeOf(const VideoSegment& segment, Side side) {
    return side == Side::Left ? segment.left_edge : segment.right_edge;
}

inline Side OutsideOf(const PacenoteData& corner) { return corner.direction == "left" ? Side::Right : Side::Left; }

inline constexpr float LongStageM = 9000.0f;  ///< m; longer stages are dressed more sparsely

inline bool IsLongStage(const StagePayload& stage) { return stage.length_m > LongStageM; }

}  // namespace Tervane
