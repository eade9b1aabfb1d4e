/// The land of a stage, grown outwards from its road.
///
/// Beside the road the ground follows each leg's landforms. Further out it gathers into spurs and gullies, and then
/// into two rings of ridges: the game builds ground only within a few hundred metres of the road, and the ridges stand
/// just inside that reach, so that the skyline is always a hilltop and never the edge of the world.
#pragma once

#include <vector>

#include "bake/stage/height_field.h"
#include "bake/stage/road.h"

namespace Tervane {

struct Tree {
    Vec2 position;  ///< m on the map
    float height;   ///< m, of its foot
    float scale;
};

struct Landscape {
    HeightField ground;
    std::vector<Tree> trees;  ///< the woods beyond the rows that the game plants along the road
};

Landscape GrowLandscape(const Route& route, const Road& road);

}  // namespace Tervane
