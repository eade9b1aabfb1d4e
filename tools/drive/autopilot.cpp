#include "drive/autopilot.h"

#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr GripBudget TarmacGrip{.cornering = 1.0f, .braking = 0.9f};
constexpr GripBudget LooseGrip{.cornering = 0.62f, .braking = 0.58f};

constexpr float TrackingReach = 12.0f;  ///< m along the road that the car can get in a frame
constexpr float LostDistance = 15.0f;   ///< m from the line at which the whole road is searched

constexpr float SteeringLead = 0.22f;    ///< s that the car takes to answer the wheel
constexpr float CourseLead = 0.4f;       ///< s
constexpr float CenteringRate = 1.9f;    ///< rad/s of the spring that pulls it to the middle
constexpr float CenteringLength = 4.0f;  ///< m that stand for a radian of it at low speed
constexpr float MaxApproach = 0.6f;      ///< rad at which it heads back to the line
constexpr float WheelBase = 2.55f;       ///< m
constexpr float YawRateGain = 0.22f;     ///< rad of steering per rad/s of missing yaw rate
constexpr float SlowSpeed = 3.0f;        ///< m/s below which the direction of travel means little

constexpr float PedalLead = 0.25f;  ///< s
constexpr float CruiseThrottle = 0.25f;
constexpr float ThrottleGain = 0.5f;  ///< per m/s below the plan
constexpr float SlideOnset = 8.0f;    ///< degrees of drift from which the throttle is eased
constexpr float FullSlide = 22.0f;    ///< degrees
constexpr float SlidingThrottle = 0.2f;

constexpr float StuckSeconds = 5.0f;
constexpr float StuckDistance = 3.0f;  ///< m

Vec3 FromMap(Vec2 v) { return {v.x, 0.0f, v.y}; }

Vec3 Heading(const RigidBody& body) { return Horizontal(body.Rotation() * Axis::Forward); }

Vec3 Course(const RigidBody& body) {
    const Vec3 velocity = Horizontal(body.Velocity());
    return length(velocity) > SlowSpeed ? velocity : Heading(body);
}

}  // namespace

Autopilot::Autopilot(const StagePayload& stage) : _line(stage.road_points, stage.IsTarmac() ? TarmacGrip : LooseGrip) {}

PadState Autopilot::Drive(const RallyCarController& car, float time) {
    FindPlace(car);
    const float pedals = Pedals(car);
    return {.stick = StickFor(Steer(car)),
            .throttle = Clamp01(pedals),
            .brake = Clamp01(-pedals),
            .recover = IsStuck(time)};
}

void Autopilot::FindPlace(const RallyCarController& car) {
    const Vec3 position = car.Body()->Position();
    _along = _line.Locate(position, _along, TrackingReach);
    if (distance(position, _line.At(_along).position) > LostDistance) {
        _along = _line.Locate(position, _along, std::numeric_limits<float>::infinity());
    }
}

/// The bend of the road just ahead, and on top of it a damped spring toward the middle.
float Autopilot::WantedCurvature(const RallyCarController& car) const {
    const RigidBody& body = *car.Body();
    const float speed = std::max(length(body.Velocity()), SlowSpeed);
    const DrivingLine::Station here = _line.At(_along);
    const Vec3 tangent = FromMap(here.tangent);
    const float offset = dot(body.Position() - here.position, cross(Axis::Up, tangent));
    // Judged by where the course is about to point, or the car's lag would make it weave.
    const float sideways = car.LocalAccelG().x * length(Physics::Gravity);
    const float drifting = sideways / speed - here.curvature * speed;
    const float courseError = SignedAngle(tangent, Course(body), Axis::Up) * DegToRad + drifting * CourseLead;

    const float stiffness = std::min(CenteringRate / speed, 1.0f / CenteringLength);
    const float approach = Clamp(-0.5f * stiffness * offset, -MaxApproach, MaxApproach);
    return _line.At(_along + speed * SteeringLead).curvature + 2.0f * stiffness * (approach - courseError);
}

float Autopilot::Steer(const RallyCarController& car) const {
    const RigidBody& body = *car.Body();
    const float curvature = WantedCurvature(car);
    const float missingYawRate = curvature * length(body.Velocity()) - body.AngularVelocity().y;
    const float angle = (std::atan(WheelBase * curvature) + YawRateGain * missingYawRate) * RadToDeg;
    return Clamp(angle / SteeringLimit(angle, car.Steering()), -1.0f, 1.0f);
}

/// Positive is throttle, negative brake.
float Autopilot::Pedals(const RallyCarController& car) const {
    const RigidBody& body = *car.Body();
    const float speed = length(body.Velocity());
    const float planned = std::min(_line.At(_along).speed, _line.At(_along + speed * PedalLead).speed);
    const float drift = AngleBetween(Heading(body), Course(body));
    const float mostThrottle = Lerp(1.0f, SlidingThrottle, InverseLerp(SlideOnset, FullSlide, drift));
    return Clamp(CruiseThrottle + ThrottleGain * (planned - speed), -1.0f, mostThrottle);
}

bool Autopilot::IsStuck(float time) {
    const bool movedOn = std::abs(_along - _progressMark) > StuckDistance;
    const bool stuck = !movedOn && time - _progressTime > StuckSeconds;
    if (movedOn || stuck) {
        _progressMark = _along;
        _progressTime = time;
    }
    return stuck;
}

}  // namespace Tervane
