#include "vehicle/car/road_tracker.h"

#include <limits>

#include "platform/core/format.h"

namespace Tervane {
namespace {

// How many road points a search takes in, from the tracked one.
constexpr int PointsBehind = 35;
constexpr int PointsAhead = 65;
constexpr int PointsAheadAtStart = 80;
constexpr int PointsWhenLost = 110;
constexpr int PointsForRecovery = 120;

constexpr float LostDistance = 30.0f;        ///< m from the road at which the search widens
constexpr float MaxLostProgress = 220.0f;    ///< m along the road that the wider search may move
constexpr float DistrustedDistance = 32.0f;  ///< m from the road beyond which a leap forward is refused
constexpr float MinLeap = 22.0f;             ///< m forward in one step that never count as one
constexpr float LeapMargin = 12.0f;          ///< m beyond the step's own travel that do not either
constexpr float AirborneVerge = 1.1f;        ///< m beyond the edge that is still on the road for a car in the air
constexpr float PlacementHeight = 0.65f;     ///< m
constexpr int StartLinePoints = 3;

struct Nearest {
    int index;
    float distSq = std::numeric_limits<float>::max();

    /// Takes the first of the nearest accepted points in first..last, if it is nearer than the one held.
    template <class Filter>
    void Search(RoadTracker::Road road, int first, int last, Vec3 position, Filter accepts) {
        last = std::min(last, static_cast<int>(road.size()) - 1);
        for (int candidate = std::max(0, first); candidate <= last; ++candidate) {
            const float candidateSq = LengthSq(XZ(road[candidate].Position() - position));
            if (candidateSq < distSq && accepts(road[candidate])) *this = {candidate, candidateSq};
        }
    }
};

constexpr auto AnyPoint = [](const RoadPoint&) { return true; };

struct WheelCount {
    int grounded = 0;
    int onRoad = 0;

    void CountRoadWheel(const RallyWheel* wheel) {
        if (!wheel || !wheel->IsGrounded()) return;
        ++grounded;
        if (wheel->SurfaceProfile().isRoad) ++onRoad;
    }
};

}  // namespace

void RoadTracker::UpdateRoadProximity(const StagePayload& stage, Vec3 position, float stepTravel,
                                      const WheelSet& wheels, RunEventLog* log) {
    const Road road = stage.road_points;
    if (road.empty()) return;

    const int index = _nearestRoadIdx;
    const float from = road[index].dist_m;
    const int ahead = index == 0 && _distM < 1.0f ? PointsAheadAtStart : PointsAhead;
    Nearest nearest{index};
    nearest.Search(road, index - PointsBehind, index + ahead, position, AnyPoint);
    if (nearest.distSq > Square(LostDistance)) {
        nearest.Search(road, index - PointsWhenLost, index + PointsWhenLost, position,
                       [&](const RoadPoint& point) { return std::abs(point.dist_m - from) <= MaxLostProgress; });
    }

    WheelCount count;
    for (const RallyWheel* wheel : wheels) count.CountRoadWheel(wheel);
    const auto [grounded, onRoad] = count;

    const float to = road[nearest.index].dist_m;
    const bool distrusted = nearest.distSq > Square(DistrustedDistance) || grounded == 0;
    if (!distrusted || to - from <= std::max(MinLeap, stepTravel + LeapMargin)) {
        _nearestRoadIdx = nearest.index;
        _distM = to;
        _distSq = nearest.distSq;
    } else if (log) {
        log->LogEvent("PROGRESS_GUARD", Format("blocked jump {:.0f}m -> {:.0f}m (dRoad={:.0f}m grd={})", from, to,
                                               std::sqrt(nearest.distSq), grounded));
    }

    _isOffRoad = grounded > 0 ? onRoad < 2 : nearest.distSq > Square(stage.road_width_m * 0.5f + AirborneVerge);
}

void RoadTracker::JumpToNearest(Road road, Vec3 position) {
    Nearest nearest{_nearestRoadIdx};
    nearest.Search(road, _nearestRoadIdx - PointsForRecovery, _nearestRoadIdx + PointsForRecovery, position, AnyPoint);
    JumpTo(road, nearest.index);
}

void RoadTracker::JumpTo(Road road, int index) {
    _nearestRoadIdx = index;
    _distM = road[index].dist_m;
    _distSq = 0.0f;
}

RoadTracker::Placement RoadTracker::PlacementAt(Road road, int index) {
    index = std::min(index, static_cast<int>(road.size()) - 2);
    const Vec3 from = road[index].Position();
    const Vec3 heading = Normalized(Horizontal(road[index + 1].Position() - from));
    return {from + Axis::Up * PlacementHeight, LookRotation(heading), index < StartLinePoints};
}

}  // namespace Tervane
