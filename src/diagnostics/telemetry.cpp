/*
 * Copies the state of the car into a fixed ring of samples and formats such values as short log
 * text. Record overwrites one slot in place and returns it, reusing the slot's strings so that
 * their memory is kept. The wheel table ties the car's wheel order to the named fields of a
 * sample.
 */
#include "diagnostics/telemetry.h"

#include "platform/core/format.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

using Sample = TelemetrySample;

/// In the order of the car's wheels.
constexpr std::pair<float Sample::*, std::string Sample::*> WheelFields[] = {
    {&Sample::compFL, &Sample::hitFL},
    {&Sample::compFR, &Sample::hitFR},
    {&Sample::compRL, &Sample::hitRL},
    {&Sample::compRR, &Sample::hitRR},
};

// Characters reserved for each wheel's name. A longer name still fits, but makes its string grow
// once.
constexpr std::size_t UsualNameLength = 24;

}  // namespace

std::string TelemetrySample::DescribeWheels() const {
    return Format("({:.2f},{:.2f},{:.2f},{:.2f}) {}/{}/{}/{}", compFL, compFR, compRL, compRR, hitFL, hitFR, hitRL,
                  hitRR);
}

// The view points into the object's own name, so copy it before that object can go; Record does so
// at once.
std::string_view WheelHitName(const RallyWheel* wheel) {
    if (!wheel || !wheel->IsGrounded()) return "AIR";
    return wheel->GroundHit().collider->Object().name;
}

// The ring gets its full size here and never grows, so references to its samples stay valid.
TelemetryRing::TelemetryRing() : _ring(RingCapacity) {
    for (Sample& sample : _ring) {
        for (const auto& [compression, hit] : WheelFields) (sample.*hit).reserve(UsualNameLength);
    }
}

const TelemetrySample& TelemetryRing::Record(const RallyCarController& car, std::string_view collisionTag) {
    Sample& sample = _ring[_ringHead];
    // The head moves on after the slot is chosen, and the count stops at the capacity. After 361
    // records the head is 1 and the count 360, so index 0 reads slot 1, the oldest sample left.
    _ringHead = (_ringHead + 1) % RingCapacity;
    _ringCount = std::min(_ringCount + 1, RingCapacity);

    const DriverInput& input = car.GetDebugInputState();
    sample.time = The<GameClock>().Time();
    sample.distM = car.NearestRoadDistM();
    sample.pos = car.Object().Position();
    sample.euler = EulerAngles(car.Object().Rotation());
    sample.vel = car.Body()->Velocity();
    sample.angVel = car.Body()->AngularVelocity();
    sample.speedKmh = car.SpeedKmh();
    sample.steer = input.steer;
    sample.gas = input.throttle;
    sample.brake = input.brake;
    sample.handbrake = input.handbrake;
    sample.offRoad = car.IsOffRoad();
    sample.collisionTag = collisionTag;

    // The slot may hold an older sample, so the counter has to start again from zero.
    sample.groundedWheels = 0;
    const WheelSet wheels = car.Wheels();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // The wheel's position selects the pair of members, so WheelFields needs an entry for each
        // wheel that the car returns. A null wheel is stored as zero compression and "AIR".
        const auto& [compression, hit] = WheelFields[i];
        sample.*compression = wheels[i] ? wheels[i]->Compression() : 0.0f;
        sample.*hit = WheelHitName(wheels[i]);
        if (wheels[i] && wheels[i]->IsGrounded()) ++sample.groundedWheels;
    }
    return sample;
}

std::string Compact(Vec3 v, int decimals, int width) {
    // Doubled braces come out as single ones, so this builds a format for the next call: 2
    // decimals and width 7 give "{:7.2f}", and width 0 gives "{:.2f}". The result is known only at
    // run time, hence fmt::runtime.
    const std::string part = width > 0 ? Format("{{:{}.{}f}}", width, decimals) : Format("{{:.{}f}}", decimals);
    return Format(fmt::runtime(Format("({0},{0},{0})", part)), v.x, v.y, v.z);
}

std::string CompactPosition(Vec3 position) {
    return Format("({:.1f},{:.2f},{:.1f})", position.x, position.y, position.z);
}

}  // namespace Tervane
