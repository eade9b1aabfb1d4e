/*
 * Divides the cells of the height grid into quads and gives the corners and the surface height of
 * the resulting triangles. `DescribeCell` decides whether the cut applies to a cell and how finely
 * it is divided, and `CellCorner` follows that decision. `FacetHeight` goes through both, so it
 * agrees with a mesh built from the same corners.
 */
#include "world/road/terrain_cells.h"

namespace Tervane {
namespace {

/// From the grid's origin, so that neighbouring cells agree on their shared corners to the last bit.
Vec2 PlaceIn(const TerrainGrid& grid, int ix, int iz, Vec2 share) {
    // The last corner of cell 3 has share 1 and the first of cell 4 has share 0, and both come to
    // 4 steps.
    return Vec2(grid.origin_x, grid.origin_z) + (Vec2(ix, iz) + share) * grid.step_m;
}

}  // namespace

Vec2 CellCenter(const TerrainGrid& grid, int ix, int iz) { return PlaceIn(grid, ix, iz, Vec2(0.5f)); }

GridCell DescribeCell(const RoadCarveContext& ctx, int ix, int iz) {
    constexpr float CellRadius = 0.85f;  // in grid steps; a little more than from its middle to a corner
    const Vec2 center = CellCenter(*ctx.grid, ix, iz);
    const bool nearRoad = !IsRoadClear(ctx, center.x, center.y, CellRadius * ctx.grid->step_m + ctx.blendR);
    return {ix, iz, nearRoad, nearRoad ? ctx.subN : 1};
}

// The cell must have a grid point on its far side both ways, so `ix` is at most `nx` - 2 and `iz`
// at most `nz` - 2.
Vec3 CellCorner(const RoadCarveContext& ctx, const GridCell& cell, int column, int row) {
    const TerrainGrid& grid = *ctx.grid;
    const Vec2 share = Vec2(column, row) / static_cast<float>(cell.divisions);
    const Vec2 place = PlaceIn(grid, cell.ix, cell.iz, share);
    const int south = cell.iz * grid.nx + cell.ix;
    const int north = south + grid.nx;
    const float rawY = std::lerp(std::lerp(grid.heights[south], grid.heights[south + 1], share.x),
                                 std::lerp(grid.heights[north], grid.heights[north + 1], share.x), share.y);
    return {place.x, cell.nearRoad ? AdjustHeightToRoad(ctx, place.x, place.y, rawY) : rawY, place.y};
}

float FacetHeight(const RoadCarveContext& ctx, float x, float z) {
    const TerrainGrid& grid = *ctx.grid;
    const Vec2 inGrid = Vec2(x - grid.origin_x, z - grid.origin_z) / grid.step_m;
    const int ix = FloorToInt(inGrid.x);
    const int iz = FloorToInt(inGrid.y);
    if (ix < 0 || iz < 0 || ix >= grid.nx - 1 || iz >= grid.nz - 1) return EvaluateCarvedY(ctx, x, z);

    const GridCell cell = DescribeCell(ctx, ix, iz);
    const Vec2 inCell = (inGrid - Vec2(ix, iz)) * static_cast<float>(cell.divisions);
    // Rounding in the multiplication can lift a point just short of the far edge to exactly
    // `divisions`; the limit keeps it in the last quad.
    const Int2 quad = glm::min(Int2(inCell), cell.divisions - 1);
    const Vec2 inQuad = inCell - Vec2(quad);
    const auto height = [&](Int2 corner) { return CellCorner(ctx, cell, quad.x + corner.x, quad.y + corner.y).y; };

    const auto [lesser, greater] = std::minmax(inQuad.x, inQuad.y);
    const Int2 offDiagonal = inQuad.x > inQuad.y ? Int2(1, 0) : Int2(0, 1);
    // The weights add up to 1. At (0.7, 0.2) in the quad they are 0.3 south-west, 0.5 south-east
    // and 0.2 north-east; on the diagonal the middle one vanishes, so both triangles agree there.
    return (1.0f - greater) * height({0, 0}) + (greater - lesser) * height(offDiagonal) + lesser * height({1, 1});
}

}  // namespace Tervane
