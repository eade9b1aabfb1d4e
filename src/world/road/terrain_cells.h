#pragma once

#include "world/road/road_carve.h"

/// The shape of the terrain mesh. Each cell of the height grid is one quad, or several near the road, and each quad is
/// two triangles that meet along its south-west to north-east diagonal.
namespace Tervane {

struct GridCell {
    int ix = 0;
    int iz = 0;
    bool nearRoad = false;  ///< the cut may reach into it
    int divisions = 1;      ///< quads along each side
};

/// The middle of a cell on the map.
Vec2 CellCenter(const TerrainGrid& grid, int ix, int iz);

GridCell DescribeCell(const RoadCarveContext& ctx, int ix, int iz);

/// A corner of the cell's quads; `column` and `row` run from 0 to its divisions.
Vec3 CellCorner(const RoadCarveContext& ctx, const GridCell& cell, int column, int row);

/// The height of the triangles at a point. On rough land it can be metres off the smooth `EvaluateCarvedY`, which it
/// falls back to beyond the grid.
float FacetHeight(const RoadCarveContext& ctx, float x, float z);

}  // namespace Tervane
