/*
 * Folds the state of the wheels into one set of normalized figures and keeps nothing between
 * calls. Slip is measured against an onset that depends on the surface, then added to a firm or a
 * loose sum; grounded front wheels also feed spray, aligning torque and grip. Scaling and clamping
 * of the sums wait until the end, so that several wheels sliding a little add up.
 */
#include "vehicle/car/wheel_telemetry.h"

namespace Tervane {
namespace {

constexpr float LooseSlipOnset = 0.35f;  ///< combined slip from which a tyre is heard
constexpr float FirmSlipOnset = 0.62f;
constexpr float SlipRange = 1.35f;            ///< from there to its loudest
constexpr float WheelSlipShare = 0.35f;       ///< of full intensity that one sliding wheel gives
constexpr float FullSpraySpeed = 24.0f;       ///< m/s of tread
constexpr float FullAligningTorque = 180.0f;  ///< N·m

float AudibleSlip(const RallyWheel& wheel) {
    const float onset = wheel.SurfaceProfile().isLoose ? LooseSlipOnset : FirmSlipOnset;
    // On a firm surface a slip of 0.62 gives 0 and 1.97 gives 1; on a loose one the ends are 0.35
    // and 1.70.
    return Clamp01((wheel.CombinedSlipNorm() - onset) / SlipRange);
}

float StoneSpray(const RallyWheel& wheel) {
    const float treadSpeed = std::abs(wheel.AngularVelocity() * wheel.radius);
    // A wheel that rolls without audible slip still throws 0.35 of full spray at 24 m/s, and a
    // standing one throws none.
    return Lerp(0.35f, 1.0f, AudibleSlip(wheel)) * Clamp01(treadSpeed / FullSpraySpeed);
}

}  // namespace

WheelTelemetry EvaluateWheelTelemetry(const WheelSet& wheels) {
    float firmSlip = 0.0f, looseSlip = 0.0f, spray = 0.0f, bump = 0.0f;
    float aligningTorque = 0.0f, frontGrip = 0.0f, frontGrounded = 0.0f;
    for (const RallyWheel* wheel : wheels) {
        if (!wheel) continue;
        // Taken before the grounded check, so the impulse of a wheel in the air counts too.
        bump = std::max(bump, wheel->BumpImpulse());
        if (!wheel->IsGrounded()) continue;

        const bool loose = wheel->SurfaceProfile().isLoose;
        (loose ? looseSlip : firmSlip) += AudibleSlip(*wheel);
        if (!wheel->isFront) continue;

        if (loose) spray += StoneSpray(*wheel);
        aligningTorque += wheel->SelfAligningTorqueNm();
        frontGrip += wheel->GripRatio();
        frontGrounded += 1.0f;
    }
    // Three wheels at full slip on one kind of surface reach the ceiling: 3 × 0.35 = 1.05, clamped
    // to 1.
    return {.tarmacSlipIntensity = Clamp01(firmSlip * WheelSlipShare),
            .looseSlipIntensity = Clamp01(looseSlip * WheelSlipShare),
            .frontWheelArchGravelIntensity = Clamp01(spray * 0.5f),
            .suspensionImpactEnergy = Clamp01(bump),
            .selfAligningTorqueNorm = Clamp(aligningTorque / FullAligningTorque, -1.0f, 1.0f),
            .frontGripRatio = frontGrounded > 0.0f ? frontGrip / frontGrounded : 0.0f};
}

}  // namespace Tervane
