#pragma once

#include <string_view>

#include "platform/core/random.h"
#include "vehicle/rally_wheel.h"

namespace Tervane {

/// Engine, turbo, automatic sequential gearbox, clutch and three limited-slip differentials.
///
/// The car owns one. Once a fixed step it lets it choose the gear; in every sub-step it lets it turn the engine and
/// add drive straight to the wheels' spin. Main thread only.
class RallyDrivetrain {
public:
    static constexpr int Reverse = -1;
    static constexpr int Neutral = 0;

    float idleRpm = 1150.0f;             ///< rpm
    float redlineRpm = 7800.0f;          ///< where the torque curve ends
    float limiterRpm = 8050.0f;          ///< where the fuel is cut
    float flywheelInertia = 0.28f;       ///< kg·m²
    float basePeakTorqueNm = 450.0f;     ///< scale of the torque curve
    float powerMult = 1.0f;              ///< the car's own factor on it
    bool alsEnabled = true;              ///< anti-lag keeps the turbo spinning off the throttle
    float finalDrive = 5.1f;             ///< ratio
    float drivetrainEfficiency = 0.89f;  ///< share of the clutch's torque that reaches the wheels
    float maxClutchTorque = 760.0f;      ///< N·m
    float shiftDuration = 0.085f;        ///< s without drive
    float centerFrontBias = 0.42f;       ///< front share of the drive, 0.2..0.7
    float centerPowerLock = 0.72f;       ///< 0..1, as are the five locks below
    float centerCoastLock = 0.28f;
    float frontPowerLock = 0.48f;
    float frontCoastLock = 0.16f;
    float rearPowerLock = 0.68f;
    float rearCoastLock = 0.26f;
    float maxCenterLockTorque = 620.0f;  ///< N·m
    float maxAxleLockTorque = 420.0f;    ///< N·m

    /// First gear, idling.
    void Reset();

    void UpdateGearbox(bool controlsLocked, float throttle01, float brake01, float forwardSpeedMs, float wheelSpeedMs,
                       float dtFixed);
    void StepSub(float throttle01, bool handbrake, bool controlsLocked, const WheelSet& wheels, float dtSub);

    int CurrentGear() const { return _currentGear; }  ///< Reverse, Neutral or 1..6
    std::string_view GearLabel() const;               ///< "R", "N" or the number
    float EngineRpm() const { return _engineRpm; }
    float EngineRpmNorm() const;                          ///< 0 at idle, 1 at the red line
    float BoostNorm() const { return _boostNorm; }        ///< 0..1
    float AlsPopEnergy() const { return _alsPopEnergy; }  ///< 0..1, the latest bang, decaying
    bool LimiterActive() const { return _limiterActive; }
    bool IsShifting() const { return _shiftTimer > 0.0f; }

private:
    void ShiftBySpeed(float speedKmh, float throttle01, float brake01);
    void ShiftTo(int targetGear);
    float GetTotalGearRatio() const;

    void SpoolTurbo(float throttle01, bool controlsLocked, float dtSub);
    void TriggerAlsPop(float strength);
    float LimitThrottle(float throttle01);
    float EngineTorque(float throttle01) const;
    void AddEngineSpeed(float change);
    void GovernIdle(float dtSub);

    float SlipClutch(float ratio, float drivenSpin, float drivenInertia, float dtSub);
    void DriveWheels(float ratio, bool handbrake, const WheelSet& wheels, float dtSub);
    void ApplyAxleLsd(float axleImpulse, RallyWheel& left, RallyWheel& right, float lockFactor, float dtSub) const;

    int _currentGear = 1;
    float _engineRpm = idleRpm;
    float _boostNorm = 0.0f;
    float _alsPopEnergy = 0.0f;
    bool _limiterActive = false;
    float _omegaEngine = 0.0f;      ///< rad/s
    float _shiftTimer = 0.0f;       ///< s
    float _shiftCooldown = 0.0f;    ///< s
    float _limiterCutTimer = 0.0f;  ///< s
    float _alsPopCooldown = 0.0f;   ///< s
    float _prevThrottle = 0.0f;
    Random _rng{1337};
};

}  // namespace Tervane
