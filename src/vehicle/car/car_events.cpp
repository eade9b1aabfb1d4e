/*
 * Compares the car with what earlier calls left in the members and logs only changes: a flight
 * once it ends, a crossing of the road's edge, a new surface name. The flight comes first, so a
 * landing is logged ahead of the surface landed on.
 */
#include "vehicle/car/car_events.h"

#include "platform/core/format.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr float MinReportedFlight = 0.3f;  ///< s

}  // namespace

void CarEvents::TrackAirborneAndOffRoadEvents(const RallyCarController& car, float now, RunEventLog& log) {
    TrackFlight(car, now, log);

    const std::string_view surface = car.CurrentSurfaceLabel();
    if (car.IsOffRoad() != _wasOffRoadLog) {
        _wasOffRoadLog = car.IsOffRoad();
        log.LogEvent(_wasOffRoadLog ? "OFFROAD_ENTER" : "OFFROAD_EXIT", Format("surface={}", surface));
    }
    // An empty label is skipped and not remembered, so "gravel", "", "gravel" logs nothing.
    if (!surface.empty() && surface != _prevSurfaceLog) {
        if (!_prevSurfaceLog.empty()) log.LogEvent("SURFACE", Format("{} -> {}", _prevSurfaceLog, surface));
        _prevSurfaceLog = surface;
    }
}

void CarEvents::TrackFlight(const RallyCarController& car, float now, RunEventLog& log) {
    const float height = car.Object().Position().y;
    if (std::ranges::none_of(car.Wheels(), &RallyWheel::IsGrounded)) {
        // Must run before the start time is set: an unset start means a new flight, whose peak
        // begins at this height.
        _airbornePeakY = _airborneStartTime ? std::max(_airbornePeakY, height) : height;
        _airborneStartTime = _airborneStartTime.value_or(now);
        return;
    }
    // With no flight under way this is 0, and nothing is logged.
    const float airTime = now - _airborneStartTime.value_or(now);
    if (airTime >= MinReportedFlight) {
        log.LogEvent("AIR_LAND", Format("airTime={:.2f}s peakDrop={:.1f}m impactG={:.1f}g", airTime,
                                        std::max(0.0f, _airbornePeakY - height), length(car.LocalAccelG())));
    }
    ForgetFlight();
}

}  // namespace Tervane
