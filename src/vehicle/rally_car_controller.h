#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "data/stage_payload.h"
#include "platform/core/maths.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "vehicle/car/car_events.h"
#include "vehicle/car/car_model.h"
#include "vehicle/car/collision_guard.h"
#include "vehicle/car/driver_input.h"
#include "vehicle/car/road_tracker.h"
#include "vehicle/car/steering.h"
#include "vehicle/car/wheel_telemetry.h"
#include "vehicle/car_companions.h"
#include "vehicle/rally_drivetrain.h"
#include "vehicle/rally_wheel.h"

namespace Tervane {

class ParticleSystem;

/// The player's car: the component on "RallyCar" that conducts its wheels, drivetrain and rigid body.
///
/// Each frame it reads the driver and publishes what the screen, camera and sounds show. Each fixed step it turns the
/// driver's input into one force and one torque on the body, and keeps track of where on the road that takes it.
/// Made by CreateLowPolyCar. Main thread only.
class RallyCarController final : public Component, public CollisionListener {
public:
    /// Builds the selected car. `stage` may be null, which drives like gravel.
    static RallyCarController& CreateLowPolyCar(Vec3 startPos, Quat startRot,
                                                std::shared_ptr<const StagePayload> stage);

    // The touch buttons' channel, one for the whole process. The reader of a press clears it.
    static inline float TouchSteer = 0.0f;     ///< −1..1, positive to the right
    static inline float TouchThrottle = 0.0f;  ///< −1..1; negative brakes
    static inline bool TouchHandbrake = false;
    static inline bool TouchCamPressed = false;
    static inline bool TouchResetPressed = false;

    RallyWheel* wheelFL = nullptr;
    RallyWheel* wheelFR = nullptr;
    RallyWheel* wheelRL = nullptr;
    RallyWheel* wheelRR = nullptr;
    RallyDrivetrain drivetrain;

    float maxBrakeTorque = 3600.0f;          ///< N·m at full pedal; a front wheel gets 58 % of it, a rear one 42 %
    float handbrakeTorque = 4800.0f;         ///< N·m on each rear wheel
    float maxSteerAngle = 32.0f;             ///< degrees at a standstill
    float frontAntiRollStiffness = 9200.0f;  ///< N/m
    float rearAntiRollStiffness = 7600.0f;   ///< N/m
    int physicsSubSteps = 4;                 ///< per fixed step; fewer than one counts as one

    bool controlsLocked = false;       ///< held for the countdown; the throttle still revs the engine
    bool finishBraking = false;        ///< past the finish line: rolls straight on and stops
    bool inputFrozen = false;          ///< reads no driver input
    bool autoRecoverDisabled = false;  ///< is never put back on the road unasked

    // Components on the same object, so they live as long as the car. Each may be null.
    RunEventLog* debugLogger = nullptr;
    PacenoteReader* coDriver = nullptr;
    RestartListener* engineAudio = nullptr;

    void SetStage(std::shared_ptr<const StagePayload> stage);
    void ResetToNearestRoadPoint();
    void ResetToStart();

    const StagePayload* Stage() const { return _stage.get(); }
    RigidBody* Body() const { return _rb; }
    WheelSet Wheels() const { return {wheelFL, wheelFR, wheelRL, wheelRR}; }
    const DriverInput& GetDebugInputState() const { return _input; }
    const std::string& ActiveGamepadName() const { return _activeGamepadName; }
    int RecoveryCount() const { return _recoveryCount; }  ///< asked for or automatic

    float SpeedKmh() const;
    SteeringConditions Steering() const;
    float SteerAngle() const { return _currentSteer; }          ///< degrees, positive to the right
    Vec3 LocalAccelG() const { return _localAccelG; }           ///< g, car axes, filtered
    float NearestRoadDistM() const { return _road.DistM(); }    ///< m: the stage progress
    float NearestRoadDistSq() const { return _road.DistSq(); }  ///< m², level, to the tracked road point
    bool IsOffRoad() const { return _road.IsOffRoad(); }
    bool IsTarmac() const { return _stageSurface == "tarmac"; }  ///< the stage, whatever is under the wheels
    bool IsOnTarmacRoad() const { return IsTarmac() && !IsOffRoad(); }
    std::string_view CurrentSurfaceLabel() const { return _currentSurfaceLabel; }

    std::string_view CurrentGearLabel() const { return _currentGearLabel; }  ///< "R", "N" or the number
    float CurrentRpmNorm() const { return _currentRpmNorm; }
    float BoostNorm() const { return drivetrain.BoostNorm(); }
    float AlsPopEnergy() const { return drivetrain.AlsPopEnergy(); }
    float ThrottleAudioNorm() const { return _throttleAudioNorm; }

    float TarmacSlipIntensity() const { return _telemetry.tarmacSlipIntensity; }
    float LooseSlipIntensity() const { return _telemetry.looseSlipIntensity; }
    float SlipIntensity() const { return std::max(TarmacSlipIntensity(), LooseSlipIntensity()); }
    float FrontWheelArchGravelIntensity() const { return _telemetry.frontWheelArchGravelIntensity; }
    float SuspensionImpactEnergy() const { return _telemetry.suspensionImpactEnergy; }
    float SelfAligningTorqueNorm() const { return _telemetry.selfAligningTorqueNorm; }
    float FrontGripRatio() const { return _telemetry.frontGripRatio; }

    bool HasCockpit() const { return _model.hasCockpit; }
    Vec3 CockpitLocalPos() const { return _model.cockpitLocalPos; }  ///< m, car space

private:
    void Awake() override;
    void FixedUpdate(float dt) override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override { HandleCollisionGuard(collision); }
    void OnCollisionStay(const Collision& collision) override { HandleCollisionGuard(collision); }

    bool IsAssembled() const;
    void FitSuspension(float wheelRadius);

    void ReadDriver();
    void UpdateVisualsAndAudioTelemetry(float dt);
    void UpdateWheelVisuals();

    void FilterAcceleration(float dt);
    DriverInput GatedControls() const;
    void ApplyAckermannSteer(float centerSteerDeg);
    void Drive(const DriverInput& controls, float dt);

    void HandleCollisionGuard(const Collision& collision);
    void CheckOutOfBoundsAutoRecover(float now);
    void PlaceAtRoadIndex(int idx);
    void LogEvent(std::string_view category, std::string_view message) const;

    RigidBody* _rb = nullptr;
    std::shared_ptr<const StagePayload> _stage;
    std::string _stageSurface = "gravel";
    float _wheelBase = 2.54f;   ///< m
    float _trackWidth = 1.58f;  ///< m
    CarModel _model;
    ParticleSystem* _dustL = nullptr;
    ParticleSystem* _dustR = nullptr;

    DriverInput _input;
    float _currentSteer = 0.0f;  ///< degrees
    Vec3 _prevVelWorld{0.0f};    ///< m/s
    CollisionGuard _guard;
    RoadTracker _road;
    CarEvents _events;
    float _lastAutoRecoverTime = -999.0f;  ///< s, game clock
    int _recoveryCount = 0;

    WheelTelemetry _telemetry;
    Vec3 _localAccelG{0.0f};
    float _currentRpmNorm = 0.0f;
    float _throttleAudioNorm = 0.0f;
    std::string_view _currentGearLabel = "N";
    std::string_view _currentSurfaceLabel = "GRAVEL";
    std::string _activeGamepadName;
};

}  // namespace Tervane
