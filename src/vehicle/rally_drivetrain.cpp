/*
 * Turns the pedals into spin impulses on the wheels. UpdateGearbox runs down the timers and picks
 * a gear; StepSub then builds boost, adds the engine's torque to `_omegaEngine`, and lets the
 * clutch trade impulse between flywheel and wheels, which the differentials share out.
 * `_omegaEngine` is the integrated state, while `_engineRpm` is a clamped copy refreshed at the
 * end of StepSub, so gearbox, turbo, limiter and torque curve read the speed left by the previous
 * sub-step.
 */
#include "vehicle/rally_drivetrain.h"

#include <array>
#include <limits>

namespace Tervane {
namespace {

constexpr float RpmToRad = Pi / 30.0f;
constexpr float RadToRpm = 30.0f / Pi;

// Indexed by gear number, so the first entry is neutral; its zero ratio makes StepSub leave the
// wheels alone.
constexpr std::array ForwardRatios{0.0f, 3.35f, 2.38f, 1.80f, 1.42f, 1.15f, 0.95f};
constexpr float ReverseRatio = -3.15f;
constexpr std::array<std::string_view, 8> GearLabels{"R", "N", "1", "2", "3", "4", "5", "6"};

struct ShiftSpeeds {
    float upKmh;
    float downKmh;
};
// Marks a gear with no neighbour: no finite speed reaches it, so ShiftBySpeed cannot leave the
// range 1..6.
constexpr float Never = std::numeric_limits<float>::infinity();
/// From first gear to sixth.
constexpr ShiftSpeeds ShiftTable[] = {{34, -Never}, {60, 44}, {86, 72}, {114, 102}, {142, 130}, {Never, 160}};

// The speed windows of neighbouring gears overlap: at 40 km/h first may shift up and second may
// shift down. The gap between these rpm limits keeps the gearbox from hunting.
constexpr float UpShiftRpm = 7250.0f;
constexpr float DownShiftRpm = 3350.0f;
constexpr float BrakingDownShiftRpm = 4200.0f;
constexpr float ShiftCooldown = 0.22f;  ///< s between automatic shifts
constexpr float PoppingShiftRpm = 4500.0f;

constexpr float AntiLagRpm = 2700.0f;
constexpr float CrackleRpm = 3600.0f;
constexpr float CracklesPerSecond = 5.2f;
constexpr float BoostRise = 9.5f;            ///< 1/s
constexpr float BoostFall = 5.5f;            ///< 1/s
constexpr float AntiLagBoostFall = 2.4f;     ///< 1/s
constexpr float PopDecay = 5.5f;             ///< 1/s
constexpr float LimiterCut = 0.045f;         ///< s
constexpr float LimiterReleaseRpm = 180.0f;  ///< below the red line

constexpr float StallShare = 0.75f;           ///< of the idle speed, below which the engine is never dragged
constexpr float GovernedShare = 0.92f;        ///< of the idle speed, to which the governor lifts it
constexpr float ClutchBite = 0.88f;           ///< share of the clutch's slip taken out in one sub-step
constexpr float HandbrakeFrontShare = 0.72f;  ///< of the drive, while the rear axle is disconnected

void RunDown(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

float ClampSize(float value, float limit) { return Clamp(value, -limit, limit); }

}  // namespace

void RallyDrivetrain::Reset() {
    _currentGear = 1;
    _boostNorm = _alsPopEnergy = _prevThrottle = 0.0f;
    _limiterActive = false;
    _shiftTimer = _shiftCooldown = _limiterCutTimer = _alsPopCooldown = 0.0f;
    _engineRpm = idleRpm;
    _omegaEngine = idleRpm * RpmToRad;
}

std::string_view RallyDrivetrain::GearLabel() const { return GearLabels[_currentGear - Reverse]; }

float RallyDrivetrain::EngineRpmNorm() const {
    return Clamp01((_engineRpm - idleRpm) / std::max(redlineRpm - idleRpm, 500.0f));
}

void RallyDrivetrain::UpdateGearbox(bool controlsLocked, float throttle01, float brake01, float forwardSpeedMs,
                                    float wheelSpeedMs, float dtFixed) {
    RunDown(_shiftTimer, dtFixed);
    RunDown(_shiftCooldown, dtFixed);
    RunDown(_alsPopCooldown, dtFixed);
    _alsPopEnergy = MoveTowards(_alsPopEnergy, 0.0f, PopDecay * dtFixed);
    if (controlsLocked) {
        _currentGear = Neutral;
        return;
    }

    // The brake pedal alone, near a standstill, asks for reverse; the throttle asks for first again.
    const bool offThrottle = throttle01 < 0.05f;
    // Leaving neutral sets the gear directly instead of through ShiftTo, so the car pulls away
    // without a shift pause.
    if (_currentGear == Neutral) _currentGear = offThrottle && brake01 > 0.1f && forwardSpeedMs <= 1.0f ? Reverse : 1;
    if (_currentGear == Reverse) {
        if (throttle01 > 0.08f && forwardSpeedMs >= -1.2f) ShiftTo(1);
    } else if (offThrottle && brake01 > 0.12f && forwardSpeedMs <= 0.9f && wheelSpeedMs <= 1.2f) {
        ShiftTo(Reverse);
    } else if (!IsShifting() && _shiftCooldown <= 0.0f) {
        ShiftBySpeed(std::abs(forwardSpeedMs) * MsToKmh, throttle01, brake01);
    }
}

// Needs a forward gear, since the gear indexes the table. Road speed and engine speed must agree:
// in third at 90 km/h and 7300 rpm on the throttle, 90 >= 86 and 7300 >= 7250 give fourth, while
// at 50 km/h wheelspin alone cannot shift up.
void RallyDrivetrain::ShiftBySpeed(float speedKmh, float throttle01, float brake01) {
    const ShiftSpeeds& speeds = ShiftTable[_currentGear - 1];
    if (speedKmh >= speeds.upKmh && throttle01 > 0.15f && _engineRpm >= UpShiftRpm) {
        ShiftTo(_currentGear + 1);
    } else if (speedKmh <= speeds.downKmh && _engineRpm <= (brake01 > 0.25f ? BrakingDownShiftRpm : DownShiftRpm)) {
        ShiftTo(_currentGear - 1);
    }
}

void RallyDrivetrain::ShiftTo(int targetGear) {
    if (targetGear == _currentGear) return;
    const bool upShift = _currentGear >= 1 && targetGear > _currentGear;
    _currentGear = targetGear;
    _shiftTimer = shiftDuration;
    _shiftCooldown = ShiftCooldown;
    if (upShift && alsEnabled && _engineRpm > PoppingShiftRpm) TriggerAlsPop(0.85f);
}

float RallyDrivetrain::GetTotalGearRatio() const {
    return finalDrive * (_currentGear == Reverse ? ReverseRatio : ForwardRatios[_currentGear]);
}

void RallyDrivetrain::StepSub(float throttle01, bool handbrake, bool controlsLocked, const WheelSet& wheels,
                              float dtSub) {
    RunDown(_limiterCutTimer, dtSub);
    SpoolTurbo(throttle01, controlsLocked, dtSub);
    AddEngineSpeed(EngineTorque(LimitThrottle(throttle01)) / flywheelInertia * dtSub);

    const float ratio = GetTotalGearRatio();
    // SlipClutch divides by the square of the ratio, so neutral must not get past this test.
    if (!controlsLocked && std::abs(ratio) >= 0.01f && !IsShifting()) DriveWheels(ratio, handbrake, wheels, dtSub);

    GovernIdle(dtSub);
    // Caps the published speed alone; `_omegaEngine` may run beyond it.
    _engineRpm = Clamp(_omegaEngine * RadToRpm, 0.8f * idleRpm, limiterRpm + 250.0f);
}

void RallyDrivetrain::SpoolTurbo(float throttle01, bool controlsLocked, float dtSub) {
    float target = InverseLerp(1800.0f, 4400.0f, _engineRpm) * throttle01;
    if (alsEnabled && throttle01 < 0.25f && _engineRpm > AntiLagRpm && !controlsLocked) {
        target = std::max(target, Lerp(0.45f, 0.72f, InverseLerp(AntiLagRpm, 6500.0f, _engineRpm)));
        const bool liftedSharply = _prevThrottle - throttle01 > 0.25f;
        if (liftedSharply || (_rng.Next() < CracklesPerSecond * dtSub && _engineRpm > CrackleRpm)) {
            TriggerAlsPop(_rng.Range(0.65f, 1.0f));
        }
    }
    _prevThrottle = throttle01;

    const float fall = alsEnabled ? AntiLagBoostFall : BoostFall;
    _boostNorm = MoveTowards(_boostNorm, target, (target > _boostNorm ? BoostRise : fall) * dtSub);
}

void RallyDrivetrain::TriggerAlsPop(float strength) {
    if (_alsPopCooldown > 0.0f) return;
    _alsPopEnergy = std::max(_alsPopEnergy, strength);
    _alsPopCooldown = _rng.Range(0.07f, 0.21f);
}

// The cut and the flag end separately: fuel returns 45 ms after the engine was last at the
// limiter, while `_limiterActive` holds until the speed is below 7800 - 180 = 7620 rpm, so it does
// not flicker.
float RallyDrivetrain::LimitThrottle(float throttle01) {
    if (_engineRpm >= limiterRpm) {
        _limiterActive = true;
        _limiterCutTimer = LimiterCut;
    } else if (_engineRpm < redlineRpm - LimiterReleaseRpm) {
        _limiterActive = false;
    }
    return _limiterCutTimer > 0.0f || IsShifting() ? 0.0f : throttle01;
}

float RallyDrivetrain::EngineTorque(float throttle01) const {
    const float revs = InverseLerp(900.0f, redlineRpm, _engineRpm);
    // Peaks near 4340 rpm with the default red line, and stays level from about 6750 rpm, where
    // the clamp takes hold.
    const float curve = std::sin(Clamp01(1.18f * revs) * Pi * 0.85f);
    const float fullLoad = basePeakTorqueNm * powerMult * (0.56f + 0.52f * curve);
    const float drive = throttle01 * (0.72f + 0.34f * _boostNorm) * fullLoad;
    // Fades in below idle plus 250 rpm: nothing at 1400, 37.5 N·m at 1150, which outweighs the
    // drag of about 20 N·m there.
    const float idleHelp = 75.0f * InverseLerp(idleRpm + 250.0f, idleRpm - 250.0f, _engineRpm);
    const float drag = (1.0f - 0.85f * throttle01) * (18.0f + 42.0f * revs);
    return drive + idleHelp - drag;
}

// The floor rules out a stall: however hard drag or the clutch pulls, the engine keeps turning and
// can recover.
void RallyDrivetrain::AddEngineSpeed(float change) {
    _omegaEngine = std::max(StallShare * idleRpm * RpmToRad, _omegaEngine + change);
}

void RallyDrivetrain::GovernIdle(float dtSub) {
    const float governed = GovernedShare * idleRpm * RpmToRad;
    if (_omegaEngine < governed) _omegaEngine = Lerp(_omegaEngine, governed, ExpBlend(18.0f, dtSub));
}

void RallyDrivetrain::DriveWheels(float ratio, bool handbrake, const WheelSet& wheels, float dtSub) {
    const auto [fl, fr, rl, rr] = wheels;
    const float frontSpin = (fl->AngularVelocity() + fr->AngularVelocity()) * 0.5f;
    const float rearSpin = (rl->AngularVelocity() + rr->AngularVelocity()) * 0.5f;
    // The handbrake takes the rear axle off the clutch, so locked rear wheels cannot drag the
    // engine down.
    const float drivenSpin = handbrake ? frontSpin : LerpUnclamped(rearSpin, frontSpin, centerFrontBias);
    const float drivenInertia = (handbrake ? 2.0f : 4.0f) * fl->wheelInertia;

    const float clutchImpulse = SlipClutch(ratio, drivenSpin, drivenInertia, dtSub);
    const float drive = drivetrainEfficiency * ratio * clutchImpulse;
    // Judged by the clutch and not by `drive`, whose sign is turned over in reverse.
    const bool onPower = clutchImpulse >= 0.0f;
    const float frontLock = onPower ? frontPowerLock : frontCoastLock;
    if (handbrake) {
        ApplyAxleLsd(HandbrakeFrontShare * drive, *fl, *fr, frontLock, dtSub);
        return;
    }

    const float centerLock = onPower ? centerPowerLock : centerCoastLock;
    const float frontInertia = (fl->wheelInertia + fr->wheelInertia) * 0.5f;
    // Positive when the front axle spins faster. What one axle loses the other gains, so the lock
    // moves drive without adding any.
    const float toRear =
        ClampSize(0.75f * centerLock * (frontSpin - rearSpin) * frontInertia, centerLock * maxCenterLockTorque * dtSub);
    ApplyAxleLsd(centerFrontBias * drive - toRear, *fl, *fr, frontLock, dtSub);
    ApplyAxleLsd((1.0f - centerFrontBias) * drive + toRear, *rl, *rr, onPower ? rearPowerLock : rearCoastLock, dtSub);
}

// An impulse of slip times coupled inertia would bring both sides to one speed within the
// sub-step; taking 88% of it gets close without overshoot. Dividing the wheels' inertia by the
// ratio squared gives it as the engine feels it. A negative result means that the wheels drive the
// engine, which is engine braking.
float RallyDrivetrain::SlipClutch(float ratio, float drivenSpin, float drivenInertia, float dtSub) {
    const bool pullingAway = _currentGear == 1 || _currentGear == Reverse;
    // Slips the clutch at low revs in first and reverse: 1850 rpm is halfway, so 0.625 of the
    // impulse passes.
    const float engagement = pullingAway ? Lerp(0.25f, 1.0f, InverseLerp(1200.0f, 2500.0f, _engineRpm)) : 1.0f;
    const float reflectedInertia = drivenInertia / Square(ratio);
    const float coupledInertia = flywheelInertia * reflectedInertia / (flywheelInertia + reflectedInertia);
    const float slip = _omegaEngine - ratio * drivenSpin;
    const float impulse = engagement * ClampSize(ClutchBite * slip * coupledInertia, maxClutchTorque * dtSub);
    AddEngineSpeed(-impulse / flywheelInertia);
    return impulse;
}

// Half the spin difference times the inertia would level the two wheels. With spins of 50 and 40,
// an inertia of 1 and a lock of 0.48, 0.8 * 5 * 0.48 = 1.92 goes to the right, leaving 48.08 and
// 41.92 before the axle's own drive, if the torque cap allows.
void RallyDrivetrain::ApplyAxleLsd(float axleImpulse, RallyWheel& left, RallyWheel& right, float lockFactor,
                                   float dtSub) const {
    const float evenOut = (left.AngularVelocity() - right.AngularVelocity()) * left.wheelInertia * 0.5f;
    const float toRight = lockFactor * ClampSize(0.8f * evenOut, maxAxleLockTorque * dtSub);
    left.AddSpinImpulse(axleImpulse * 0.5f - toRight);
    right.AddSpinImpulse(axleImpulse * 0.5f + toRight);
}

}  // namespace Tervane
