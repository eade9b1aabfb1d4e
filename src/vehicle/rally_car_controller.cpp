/*
 * Runs the car on two clocks that share its fields. Update reads the driver into _input and
 * publishes labels, telemetry, dust and rumble; FixedUpdate takes the latest _input, samples the
 * ground, follows the road, steers and pushes the body with one force and one torque. Resets,
 * whether asked for or automatic, move the road tracker first and then go through
 * PlaceAtRoadIndex, which clears state left from before the jump. The fixed step does nothing
 * until the body and all four wheels exist.
 */
#include "vehicle/rally_car_controller.h"

#include "platform/core/format.h"
#include "platform/core/system_info.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"
#include "vehicle/car/chassis_step.h"
#include "vehicle/car/dust.h"
#include "vehicle/car/rumble.h"

namespace Tervane {
namespace {

constexpr float DesktopStep = 0.008f;  ///< s
constexpr float MobileStep = 0.01f;    ///< s
constexpr float MaxDepenetrationMs = 3.5f;
constexpr float FinishBrake = 0.56f;
constexpr float AccelFilterRate = 14.0f;  ///< 1/s
constexpr float RpmFilterRate = 28.0f;    ///< 1/s

constexpr float AutoRecoverInterval = 2.5f;  ///< s
constexpr float FallenDepth = 25.0f;         ///< m below the lowest terrain
constexpr float StrayedDistance = 180.0f;    ///< m from the road
constexpr float StrayedGrace = 3.0f;         ///< s of game time before that counts

}  // namespace

void RallyCarController::Awake() {
    // This sets the step of the shared game clock, not just of the car: 125 steps a second on
    // desktop, 100 on mobile.
    The<GameClock>().fixedStep = IsMobilePlatform() ? MobileStep : DesktopStep;
    The<Input>().multiTouch = true;
    _rb = Object().GetComponent<RigidBody>();
    if (!_rb) return;
    _rb->interpolate = true;
    _rb->maxAngularVelocity = CollisionGuard::MaxAngularSpeedRad;
    _rb->maxDepenetrationVelocity = MaxDepenetrationMs;
}

// A disabled car gets no more Update calls, which would otherwise adjust or stop the rumble.
void RallyCarController::OnDisable() { StopRumble(); }

void RallyCarController::SetStage(std::shared_ptr<const StagePayload> stage) {
    _stage = std::move(stage);
    // Must come before IsTarmac and the loop below, which read it. No stage, or one without a
    // surface name, counts as gravel.
    _stageSurface = _stage && !_stage->surface.empty() ? _stage->surface : "gravel";
    _currentSurfaceLabel = IsTarmac() ? "TARMAC" : "GRAVEL";
    for (RallyWheel* wheel : Wheels()) {
        if (wheel) wheel->SetStageSurface(_stageSurface);
    }
    // The new road may be too short for the tracked point.
    if (_stage && _road.Index() >= std::ssize(_stage->road_points)) _road = {};
}

// Takes the whole velocity, so it is never negative and includes sliding, reversing and falling.
float RallyCarController::SpeedKmh() const { return _rb ? length(_rb->Velocity()) * MsToKmh : 0.0f; }

SteeringConditions RallyCarController::Steering() const {
    return {maxSteerAngle, SpeedKmh(), _rb ? dot(_rb->Velocity(), Object().Right()) : 0.0f, IsOnTarmacRoad()};
}

void RallyCarController::Update(float dt) {
    if (The<GameClock>().IsPaused()) {
        // The return skips the rumble update at the end, so the motors have to be stopped here.
        StopRumble();
        return;
    }
    ReadDriver();
    if (The<Input>().WasPressed(PadButton::North) || The<Input>().WasPressed(Key::R) || TouchResetPressed) {
        // Cleared as it is taken, so that one touch gives one reset and not one per frame.
        TouchResetPressed = false;
        ResetToNearestRoadPoint();
    }
    UpdateVisualsAndAudioTelemetry(dt);
    UpdateWheelVisuals();
    UpdateGamepadRumble(*this);
}

void RallyCarController::ReadDriver() {
    // Splits the one signed touch axis into two pedals: 0.6 is throttle 0.6 without brake, −0.6 is
    // brake 0.6 without throttle.
    const DriverInput touch{TouchSteer, std::max(TouchThrottle, 0.0f), std::max(-TouchThrottle, 0.0f), TouchHandbrake};
    // Frozen input becomes a default reading instead of the last one, so a pedal held at that
    // moment is not kept.
    const DriverReading reading = inputFrozen ? DriverReading{} : ReadInputs(touch);
    _input = reading.input;
    _activeGamepadName = reading.deviceName;
}

void RallyCarController::UpdateVisualsAndAudioTelemetry(float dt) {
    _currentGearLabel = drivetrain.GearLabel();
    _model.ShowGear(_currentGearLabel);
    _model.ShowSteering(_currentSteer);
    // At 60 frames a second, each frame closes 28 / 60, about 47 %, of the gap to the engine's
    // value.
    _currentRpmNorm = Lerp(_currentRpmNorm, drivetrain.EngineRpmNorm(), RpmFilterRate * dt);
    _telemetry = EvaluateWheelTelemetry(Wheels());
    _throttleAudioNorm = controlsLocked || finishBraking ? 0.0f : Clamp01(_input.throttle);

    // The left wheel comes last, so that it has the last word.
    for (const RallyWheel* wheel : {wheelFR, wheelFL}) {
        // With both front wheels in the air the label keeps its last value.
        if (wheel && wheel->IsGrounded()) _currentSurfaceLabel = wheel->SurfaceProfile().label;
    }
    const float dustRate = DustRate(*this);
    SetDustRate(_dustL, dustRate);
    SetDustRate(_dustR, dustRate);
}

void RallyCarController::UpdateWheelVisuals() {
    for (RallyWheel* wheel : Wheels()) {
        if (wheel) wheel->UpdateVisualTransform();
    }
}

void RallyCarController::FixedUpdate(float dt) {
    // From here on the body and wheels are used without null checks, also in the methods called
    // below.
    if (!IsAssembled()) return;
    // The logger may be attached after the car is built, so it is looked for until found.
    if (!debugLogger) debugLogger = Object().GetComponent<RunEventLog>();
    const float now = The<GameClock>().Time();

    // Goes first, so that the steps below read the velocity it leaves behind.
    _guard.EnforceCollisionAndSpeedSanity(*_rb, now, debugLogger);
    FilterAcceleration(dt);
    // IsOffRoad still gives the previous step's answer here, since the tracker is updated
    // afterwards and is handed the freshly sampled wheels.
    for (RallyWheel* wheel : Wheels()) wheel->SampleGround(IsOffRoad(), dt);
    if (_stage) {
        _road.UpdateRoadProximity(*_stage, Object().Position(), length(_rb->Velocity()) * dt, Wheels(), debugLogger);
    }

    const DriverInput controls = GatedControls();
    _currentSteer = TurnSteering(_currentSteer, controls.steer, Steering(), dt);
    ApplyAckermannSteer(_currentSteer);
    Drive(controls, dt);

    _guard.NotePreStepMotion(*_rb);
    if (debugLogger) _events.TrackAirborneAndOffRoadEvents(*this, now, *debugLogger);
    // Comes last because it may move the car and clear the steering, guard and wheel state that
    // the steps above work on.
    CheckOutOfBoundsAutoRecover(now);
}

bool RallyCarController::IsAssembled() const { return _rb && wheelFL && wheelFR && wheelRL && wheelRR; }

void RallyCarController::FilterAcceleration(float dt) {
    // Braking from 30 to 29.92 m/s in a step of 0.008 s is 10 m/s², or about 1 g. The floor under
    // dt prevents a division by zero.
    const Vec3 acceleration = (_rb->Velocity() - _prevVelWorld) / std::max(dt, 0.0001f);
    _prevVelWorld = _rb->Velocity();
    const Vec3 localG = Object().World().InverseTransformDirection(acceleration) / length(Physics::Gravity);
    _localAccelG = Lerp(_localAccelG, localG, ExpBlend(AccelFilterRate, dt));
}

// Finish braking is tested first and so wins when both flags are set. The driver's input gets
// through only when neither is; fields not named here keep their defaults.
DriverInput RallyCarController::GatedControls() const {
    if (finishBraking) return {.brake = FinishBrake};
    if (controlsLocked) return {.brake = 1.0f, .handbrake = true};
    return _input;
}

void RallyCarController::ApplyAckermannSteer(float centerSteerDeg) {
    const FrontWheelAngles angles = AckermannAngles(centerSteerDeg, _wheelBase, _trackWidth);
    wheelFL->SetSteerAngle(angles.left);
    wheelFR->SetSteerAngle(angles.right);
}

void RallyCarController::Drive(const DriverInput& controls, float dt) {
    float wheelSpeed = 0.0f;
    // The quarter turns the sum into a mean: treads at 20, 20, 24 and 24 m/s give 22.
    for (const RallyWheel* wheel : Wheels()) wheelSpeed += wheel->AngularVelocity() * wheel->radius * 0.25f;
    drivetrain.UpdateGearbox(controlsLocked || finishBraking, controls.throttle, controls.brake,
                             dot(_rb->Velocity(), Object().Forward()), wheelSpeed, dt);

    const Push push = ChassisStep(*this, controls).Simulate(dt);
    _rb->AddForce(push.force);
    _rb->AddTorque(push.torque);
}

void RallyCarController::HandleCollisionGuard(const Collision& collision) {
    // A collider with a body of its own may be movable, so only contacts with the fixed world
    // count.
    if (!_rb || collision.collider.AttachedBody()) return;
    const float now = The<GameClock>().Time();
    // The contact is noted before the check, which can then take it into account.
    _guard.NoteStaticContact(now);
    _guard.EnforceCollisionAndSpeedSanity(*_rb, now, debugLogger);
}

void RallyCarController::CheckOutOfBoundsAutoRecover(float now) {
    // The interval keeps a car that is still out of bounds after a reset from being reset at every
    // step. The starting value of −999 leaves the first recovery free of that wait.
    if (autoRecoverDisabled || !_stage || now - _lastAutoRecoverTime < AutoRecoverInterval) return;
    const float height = Object().Position().y;
    // Without terrain heights there is no lowest point to judge by. With a min_y of 10 the car has
    // fallen once it is below −15.
    const bool fell = !_stage->terrain.heights.empty() && height < _stage->terrain.min_y - FallenDepth;
    // Compares squares, here against 32400 m², so the root is only taken for the log message.
    const bool strayed = NearestRoadDistSq() > Square(StrayedDistance) && now > StrayedGrace;
    if (!fell && !strayed) return;

    _lastAutoRecoverTime = now;
    LogEvent("AUTO_RECOVER", fell ? Format("fell_below_terrain y={:.1f}", height)
                                  : Format("far_off_track distToRoad={:.0f}m", std::sqrt(NearestRoadDistSq())));
    ResetToNearestRoadPoint();
}

void RallyCarController::ResetToNearestRoadPoint() {
    // A single point gives no direction for the car to face.
    if (!_stage || _stage->road_points.size() < 2) return;
    // The tracker jumps first, so the log entry and the co-driver's distance already describe the
    // new place.
    _road.JumpToNearest(_stage->road_points, Object().Position());
    ++_recoveryCount;
    LogEvent("RECOVER_NEAREST", Format("Recovered to road idx={} dist={:.1f}m", _road.Index(), NearestRoadDistM()));
    PlaceAtRoadIndex(_road.Index());
}

void RallyCarController::ResetToStart() {
    // Asks for at least four points, where ResetToNearestRoadPoint is content with two. This reset
    // does not raise _recoveryCount either.
    if (!_stage || _stage->road_points.size() <= 3) return;
    _road.JumpTo(_stage->road_points, 0);
    LogEvent("RECOVER_START", "Reset car to stage start");
    if (engineAudio) engineAudio->NotifyRestart();
    PlaceAtRoadIndex(0);
}

// Needs a stage and an index within its road points, both ensured by the callers. They must also
// have moved _road there, as the co-driver is given its distance at the end.
void RallyCarController::PlaceAtRoadIndex(int idx) {
    const RoadTracker::Placement placement = RoadTracker::PlacementAt(_stage->road_points, idx);
    if (_rb) {
        _rb->Teleport(placement.position, placement.rotation);
    } else {
        Object().SetPose(placement.position, placement.rotation);
    }

    // If the old velocity stayed, a car going from 30 m/s to rest by the jump would show 30 /
    // 0.008 = 3750 m/s² in the next step and jolt the filtered acceleration.
    _prevVelWorld = _localAccelG = {};
    _currentSteer = 0.0f;
    // A fresh guard holds no contact or motion from before the jump.
    _guard = {};
    _events.ForgetFlight();
    drivetrain.Reset();
    for (RallyWheel* wheel : Wheels()) {
        if (wheel) wheel->ResetState();
    }
    if (coDriver) coDriver->ResetToDistance(NearestRoadDistM(), placement.atStart);
}

void RallyCarController::LogEvent(std::string_view category, std::string_view message) const {
    // Without a logger the message is dropped, so callers need no check of their own.
    if (debugLogger) debugLogger->LogEvent(category, message);
}

}  // namespace Tervane
