#pragma once

#include "bake/car/shell.h"

/// The inside of the car. It is laid out from the driver's eye, so the road, the instruments and
/// the steering wheel fill the same parts of the screen in every car.
namespace Tervane::CarBake {

/// From the eye to the middle of the instrument panel. The default car's gear display floats just
/// in front of it.
inline constexpr Vec3 DialsFromEye{0.004f, -0.168f, 0.543f};
inline constexpr Vec2 DialsHalfSize{0.135f, 0.045f};  ///< m, seen from behind
/// From the eye to the steering wheel's hub; the instruments show through its upper half.
inline constexpr Vec3 SteeringFromEye{0.0f, -0.238f, 0.41f};

/// Lining, floor, dashboard, roll cage, seats and crew.
Faces BuildCockpit(const CarDesign& car, const Shell& shell);

/// The steering wheel about its hub, already tilted onto the column that the game turns it about.
Faces BuildSteeringWheel();

}  // namespace Tervane::CarBake
