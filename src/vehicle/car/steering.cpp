/*
 * Turns the driver's steering into a road-wheel angle, then into one angle for each front wheel.
 * The limit depends on speed, surface and slide; the angle moves towards its target at a limited
 * rate.
 */
#include "vehicle/car/steering.h"

#include "platform/core/maths.h"

namespace Tervane {
namespace {

constexpr float NarrowestLockKmh = 125.0f;
constexpr float TarmacLock = 9.6f;  ///< degrees from that speed on
constexpr float LooseLock = 11.8f;

constexpr float SlideBegins = 2.2f;        ///< m/s sideways
constexpr float FullSlide = 8.2f;          ///< m/s sideways
constexpr float CounterSteerLock = 14.0f;  ///< degrees more in a full slide

constexpr float UnwindRate = 260.0f;  ///< degrees per second
constexpr float TarmacRate = 205.0f;
constexpr float LooseRate = 185.0f;

constexpr float StraightAhead = 0.1f;  ///< degrees

}  // namespace

float SteeringLimit(float steer, const SteeringConditions& conditions) {
    const auto& [maxAngle, speedKmh, sideSpeed, onTarmacRoad] = conditions;
    // The exponent below 1 narrows the lock early: 60 km/h is 0.48 of the range but gives about
    // 0.54.
    const float narrowing = std::pow(Clamp01(speedKmh / NarrowestLockKmh), 0.85f);
    const float lock = Lerp(maxAngle, onTarmacRoad ? TarmacLock : LooseLock, narrowing);
    // Extra lock only when steering towards the slide: 5.2 m/s is halfway, adding 7 degrees.
    const float slide =
        Sign(steer) == Sign(sideSpeed) ? InverseLerp(SlideBegins, FullSlide, std::abs(sideSpeed)) : 0.0f;
    return std::min(maxAngle, lock + CounterSteerLock * slide);
}

float TurnSteering(float angle, float steer, const SteeringConditions& conditions, float dt) {
    const float desired = steer * SteeringLimit(steer, conditions);
    // Crossing the centre uses the fast rate until the angle changes sign, then the surface's own.
    const bool unwinding = Sign(desired) != Sign(angle) || std::abs(desired) < std::abs(angle);
    const float windRate = conditions.onTarmacRoad ? TarmacRate : LooseRate;
    return MoveTowards(angle, desired, (unwinding ? UnwindRate : windRate) * dt);
}

FrontWheelAngles AckermannAngles(float centerSteerDeg, float wheelBase, float trackWidth) {
    if (std::abs(centerSteerDeg) < StraightAhead) return {};
    // The floor of 0.01 caps the radius at 100 wheelbases.
    const float turnRadius = wheelBase / std::max(std::tan(std::abs(centerSteerDeg) * DegToRad), 0.01f);
    // With a 2.5 m wheelbase and 1.6 m track, 20 degrees gives about 22.4 inside and 18.1 outside.
    const float inner = std::atan(wheelBase / std::max(turnRadius - trackWidth * 0.5f, 0.5f)) * RadToDeg;
    const float outer = std::atan(wheelBase / (turnRadius + trackWidth * 0.5f)) * RadToDeg;
    return centerSteerDeg > 0.0f ? FrontWheelAngles{outer, inner} : FrontWheelAngles{-inner, -outer};
}

}  // namespace Tervane
