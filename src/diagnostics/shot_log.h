/// What the screenshot tool writes into the engine log about the scene and the ground. Every line begins with "[SHOT]".
#pragma once

#include "platform/core/maths.h"

namespace Tervane {

class RigidBody;

/// The terrain's layers, the road's material, the post-processing volume, the sun and the ambient light.
void LogRuntimeDiag();
/// Where the car is and what lies under it. `d` is the distance along the road that is being looked at, in metres.
void LogCarState(const RigidBody& body, float d);
/// What lies at a point `lateral` metres beside the road.
void LogGroundBeside(float d, float lateral, Vec3 point);

}  // namespace Tervane
