#pragma once

#include "vehicle/rally_surface.h"

/// The tyre model: pure functions of how a contact patch moves, how hard it is pressed and what it stands on.
namespace Tervane {

/// A loaded tyre's contact with the ground, in the wheel's own axes.
struct TirePatch {
    float forwardSpeed = 0.0f;  ///< m/s of the hub along the wheel's heading
    float sideSpeed = 0.0f;     ///< m/s of the hub to the wheel's right
    float treadSpeed = 0.0f;    ///< m/s: spin × radius
    float load = 0.0f;          ///< N
};

struct TireGrip {
    float slipRatio = 0.0f;             ///< −4.5..4.5; negative under braking
    float slipAngleRad = 0.0f;          ///< positive when the force is to the right
    float combinedSlipNorm = 0.0f;      ///< 1 at the peak of the curve
    float longitudinalForce = 0.0f;     ///< N
    float lateralForce = 0.0f;          ///< N
    float selfAligningTorqueNm = 0.0f;  ///< N·m
    float gripRatio = 0.0f;             ///< 1 up to the peak, falling to 0.12 beyond it; 0 without load
};

/// N, each against the motion that causes it.
struct TireDrag {
    float rolling = 0.0f;
    float plowingForward = 0.0f;
    float plowingSideways = 0.0f;
};

/// One Magic-Formula curve over the combined slip, shared out between the two directions.
TireGrip ComputeTireGrip(const TirePatch& patch, const RallySurfaceProfile& surface);

TireDrag ComputeTireDrag(const TirePatch& patch, const RallySurfaceProfile& surface);

}  // namespace Tervane
