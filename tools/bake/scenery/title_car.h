#pragma once

#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {

/// The right-hand tail lamp of `TitleCar`.
inline constexpr Vec3 TitleCarTailLamp{0.62f, 0.86f, -1.98f};

/// A hatchback with a big wing, with just the detail that shows from behind in the title picture.
Shape TitleCar(const Livery& livery);

}  // namespace Tervane::Scenery
