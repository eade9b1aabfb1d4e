#include "vehicle/tire.h"

namespace Tervane {
namespace {

constexpr float NominalLoad = 2950.0f;  ///< N
constexpr float MaxSlipRatio = 4.5f;

// Slip is measured against at least these speeds, or a car at rest would have infinite slip.
constexpr float MinRollingSpeed = 1.35f;    ///< m/s
constexpr float MinCorneringSpeed = 0.72f;  ///< m/s

/// 0..1 over the combined slip, peaking at a slip of 1.
float MagicFormula(float slip, float shape) {
    return std::sin(shape * std::atan(slip * std::tan(Pi / (2.0f * shape))));
}

/// A tyre pressed twice as hard grips less than twice as well.
float LoadSensitivity(float load) { return Clamp(std::pow(std::max(load, 200.0f) / NominalLoad, -0.1f), 0.84f, 1.14f); }

/// The steering goes light as the tyre lets go.
float TrailShare(float slip) { return 1.0f - 0.94f * Clamp01((slip - 0.45f) / 1.1f); }

float GripLeft(float slip, float curve) {
    if (slip <= 1.0f) return 1.0f;
    return Clamp((1.0f - 0.78f * Clamp01((slip - 1.0f) / 1.2f)) * curve, 0.12f, 1.0f);
}

}  // namespace

TireGrip ComputeTireGrip(const TirePatch& patch, const RallySurfaceProfile& surface) {
    TireGrip grip;
    const float rollingSpeed = std::max(std::abs(patch.forwardSpeed), MinRollingSpeed);
    grip.slipRatio = Clamp((patch.treadSpeed - patch.forwardSpeed) / rollingSpeed, -MaxSlipRatio, MaxSlipRatio);
    grip.slipAngleRad = std::atan2(-patch.sideSpeed, std::sqrt(Square(patch.forwardSpeed) + Square(MinCorneringSpeed)));

    const Vec2 slip{grip.slipRatio / std::max(surface.peakLonSlip, 0.05f),
                    std::tan(grip.slipAngleRad) / std::max(std::tan(surface.peakSlipAngleDeg * DegToRad), 0.04f)};
    const float combined = grip.combinedSlipNorm = length(slip);
    const float curve = MagicFormula(combined, surface.pacejkaC);
    if (combined > 0.0001f) {
        const float force = curve * patch.load * surface.peakGrip * LoadSensitivity(patch.load);
        grip.longitudinalForce = slip.x / combined * force;
        grip.lateralForce = slip.y / combined * force;
    }
    grip.selfAligningTorqueNm = grip.lateralForce * TrailShare(combined) * surface.pneumaticTrail;
    grip.gripRatio = GripLeft(combined, curve);
    return grip;
}

TireDrag ComputeTireDrag(const TirePatch& patch, const RallySurfaceProfile& surface) {
    const float speed = std::abs(patch.forwardSpeed);
    const float backward = -Sign(patch.forwardSpeed);
    const float rolling = (1.0f + 0.014f * speed) * patch.load * surface.rollingResistance;
    const float plowing = patch.load / NominalLoad * surface.plowingDrag;
    // The two that depend on the direction of travel fade in, so that they do not flip about at a standstill.
    return {.rolling = backward * rolling * Clamp01(speed / 0.35f),
            .plowingForward = backward * 14.0f * plowing * std::abs(patch.sideSpeed) * Clamp01(speed / 1.5f),
            .plowingSideways = -82.0f * plowing * patch.sideSpeed};
}

}  // namespace Tervane
