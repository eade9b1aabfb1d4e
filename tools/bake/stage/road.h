/// The road of a stage as a row of evenly spaced stations, and the grading of corners by their radius.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "bake/stage/route.h"
#include "platform/core/maths.h"

namespace Tervane {

inline constexpr float StationSpacing = 2.5f;  ///< m

/// The radius in metres below which a corner has severity 1, 2, ... 6. Anything gentler passes for a straight.
inline constexpr std::array<float, 6> SeverityRadii = {15.0f, 25.0f, 42.0f, 70.0f, 120.0f, 400.0f};

struct Station {
    Vec2 position{0.0f};     ///< m on the map: (east, north)
    float height = 0.0f;     ///< m above the start line
    float distance = 0.0f;   ///< m from the start line
    float heading = 0.0f;    ///< rad clockwise from north, never wrapped
    float curvature = 0.0f;  ///< 1/m, positive to the right
};

using Road = std::vector<Station>;

/// The unit vector on the map that points along a heading.
inline Vec2 Along(float heading) { return {std::sin(heading), std::cos(heading)}; }

/// The unit vector on the map that points to the right of a heading.
inline Vec2 Across(float heading) { return {std::cos(heading), -std::sin(heading)}; }

/// The south-west and north-east corners of the rectangle that holds a road.
struct Extent {
    Vec2 low;
    Vec2 high;
};
Extent ExtentOf(const Road& road);

/// Lays the road out on the map, level and centred on the origin.
Road LayOutRoad(const Route& route);

/// Gives a level road its heights.
void GradeRoad(const Route& route, Road& road);

}  // namespace Tervane
