#pragma once

#include <span>

#include "data/stage_payload.h"
#include "platform/core/maths.h"
#include "vehicle/car_companions.h"
#include "vehicle/rally_wheel.h"

namespace Tervane {

/// Follows the road point nearest to the car, which gives the stage progress, and decides whether the car is off road.
///
/// It searches only a window around the point it holds, so a step costs the same on any stage and a distant stretch of
/// the road that passes close by is not mistaken for this one.
class RoadTracker {
public:
    struct Placement {
        Vec3 position;
        Quat rotation;
        bool atStart;  ///< on one of the first three points
    };

    using Road = std::span<const RoadPoint>;

    /// Once a fixed step, after the wheels have sampled the ground. `stepTravel` is in metres.
    void UpdateRoadProximity(const StagePayload& stage, Vec3 position, float stepTravel, const WheelSet& wheels,
                             RunEventLog* log);

    /// Moves to the point that a car at `position` is to be recovered to.
    void JumpToNearest(Road road, Vec3 position);
    void JumpTo(Road road, int index);

    /// The pose of a car just above a point, facing along a road of two points or more.
    static Placement PlacementAt(Road road, int index);

    int Index() const { return _nearestRoadIdx; }
    float DistM() const { return _distM; }
    float DistSq() const { return _distSq; }
    bool IsOffRoad() const { return _isOffRoad; }

private:
    int _nearestRoadIdx = 0;
    float _distM = 0.0f;   ///< m along the stage
    float _distSq = 0.0f;  ///< m², level distance from the car to the point
    bool _isOffRoad = false;
};

}  // namespace Tervane
