#pragma once

#include <optional>
#include <string_view>

#include "vehicle/car_companions.h"

namespace Tervane {

class RallyCarController;

/// Watches the car from step to step, and reports landings, leaving and rejoining the road, and changes of surface.
class CarEvents {
public:
    void TrackAirborneAndOffRoadEvents(const RallyCarController& car, float now, RunEventLog& log);

    /// A car that was put on the road has not landed there.
    void ForgetFlight() { _airborneStartTime.reset(); }

private:
    void TrackFlight(const RallyCarController& car, float now, RunEventLog& log);

    std::optional<float> _airborneStartTime;  ///< s, game clock; none on the ground
    float _airbornePeakY = 0.0f;              ///< m
    bool _wasOffRoadLog = false;
    std::string_view _prevSurfaceLog;
};

}  // namespace Tervane
