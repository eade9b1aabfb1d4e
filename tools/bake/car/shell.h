#pragma once

#include "bake/car/design.h"

namespace Tervane::CarBake {

/// A contour's right half has this many points across each end, from the centre line to the side.
inline constexpr size_t EndPoints = 6;

/// The right half of the bodywork, lofted through its contours and cut for wheels, windows, lamps
/// and vents. The other parts of the car are fitted to it.
struct Shell {
    Faces body;      ///< below the windows, with flares and wheel wells
    Faces cabin;     ///< pillars and roof
    Faces sunStrip;  ///< across the top of the windscreen; the driver sees through it
    Faces glass;
    Points floorLine;  ///< the lowest contour, from the nose to the tail
    Points beltLine;   ///< where the cabin meets the body
    Points roofLine;   ///< the roof's edge, point for point above it
};

Shell BuildShell(const CarDesign& car);

}  // namespace Tervane::CarBake
