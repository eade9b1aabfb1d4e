/*
 * Turns a terrain's flat sample arrays into positions, normals, heights and paint weights. Vertex
 * scales one sample to metres; Normal and GetInterpolatedHeight build on it, so that they agree on
 * the surface. Vertex and Normal do not check the grid, so HasHeights must hold before they are
 * called.
 */
#include "platform/assets/terrain.h"

#include "platform/scene/scene_object.h"

namespace Tervane {

bool TerrainData::HasHeights() const {
    const auto side = static_cast<std::size_t>(heightmapResolution);
    return heightmapResolution >= 2 && heights.size() == side * side;
}

Vec3 TerrainData::Vertex(int ix, int iz) const {
    const auto cells = static_cast<float>(heightmapResolution - 1);
    return size * Vec3(ix / cells, heights[static_cast<std::size_t>(iz) * heightmapResolution + ix], iz / cells);
}

Vec3 TerrainData::Normal(int ix, int iz, int reach) const {
    const int last = heightmapResolution - 1;
    const Vec3 east = Vertex(std::min(ix + reach, last), iz) - Vertex(std::max(ix - reach, 0), iz);
    const Vec3 north = Vertex(ix, std::min(iz + reach, last)) - Vertex(ix, std::max(iz - reach, 0));
    // z cross x gives +y, so this order makes the normal point up; swapped, it would point into
    // the ground.
    return Normalized(cross(north, east));
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    if (!HasHeights()) return 0.0f;
    const int cells = heightmapResolution - 1;
    const Vec2 grid = Vec2(Clamp01(u), Clamp01(v)) * static_cast<float>(cells);
    // At u = 1 the grid position falls on the last sample, which starts no cell. With 5 samples it
    // is 4, so cell 3 is used with a fraction of 1.
    const int ix = std::min(ToInt(grid.x), cells - 1);
    const int iz = std::min(ToInt(grid.y), cells - 1);
    return HeightInCell(Vertex(ix, iz).y, Vertex(ix + 1, iz).y, Vertex(ix, iz + 1).y, Vertex(ix + 1, iz + 1).y,
                        grid - Vec2(ix, iz));
}

std::span<const float> TerrainData::LayerWeights(int ix, int iz) const {
    if (ix < 0 || ix >= alphamapWidth || iz < 0 || iz >= alphamapHeight) return {};
    const std::size_t layers = terrainLayers.size();
    const std::size_t first = (static_cast<std::size_t>(iz) * alphamapWidth + ix) * layers;
    // The weights may be fewer than the map's size and the layer count call for.
    if (first + layers > alphamaps.size()) return {};
    return std::span(alphamaps).subspan(first, layers);
}

float Terrain::SurfaceHeight(Vec3 worldPoint) const {
    const Vec3 corner = Object().Position();
    if (!terrainData) return corner.y;
    const Vec2 uv = XZ(worldPoint - corner) / XZ(terrainData->size);
    return corner.y + terrainData->GetInterpolatedHeight(uv.x, uv.y);
}

}  // namespace Tervane
