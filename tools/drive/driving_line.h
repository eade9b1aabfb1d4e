/// The middle of a road as a smooth line, with the speed at which each place on it can be driven.
#pragma once

#include <span>
#include <vector>

#include "data/stage_payload.h"

namespace Tervane {

/// What a driver dares to ask of the tyres, in g.
struct GripBudget {
    float cornering;
    float braking;
};

class DrivingLine {
public:
    struct Station {
        Vec3 position{0.0f};
        float along = 0.0f;      ///< m from the first
        Vec2 tangent{0.0f};      ///< unit, on the map
        float curvature = 0.0f;  ///< 1/m, positive to the right
        float speed = 0.0f;      ///< m/s that still makes every corner and crest ahead
    };

    DrivingLine(std::span<const RoadPoint> road, GripBudget grip);

    /// Between the road's points; beyond either end, the end.
    Station At(float along) const;

    /// The distance along the line of the place nearest to `position`, within `reach` metres of `near`. The window is
    /// what tells one leg of a hairpin from the other.
    float Locate(Vec3 position, float near, float reach) const;

private:
    std::size_t SegmentAt(float along) const;
    void MeasureBends();
    float Cresting(float along) const;
    void LimitToBends(GripBudget grip);
    void BrakeForBends(GripBudget grip);

    std::vector<Station> _stations;  ///< at least two
};

}  // namespace Tervane
