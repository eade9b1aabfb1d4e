#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/revision.h"
#include "platform/core/maths.h"
#include "platform/scene/component.h"

namespace Tervane {

class Texture;
struct ObjectTemplate;

/// One of the ground coverings painted on a terrain.
struct TerrainLayer {
    std::string name;
    std::shared_ptr<const Texture> diffuseTexture;    ///< may be null
    std::shared_ptr<const Texture> normalMapTexture;  ///< may be null; the renderer does without
    float tileSize = 8.0f;                            ///< m covered by one repeat of the textures
};

/// All the copies of one model that grow on a terrain. They are scenery: nothing collides with them.
struct TerrainTrees {
    std::shared_ptr<const ObjectTemplate> model;  ///< may be null
    std::vector<Transform> places;                ///< m from the terrain's corner
};

/// The height on a cell's two triangles, from those of its corners; `within` runs 0..1 along x and z.
inline float HeightInCell(float southWest, float southEast, float northWest, float northEast, Vec2 within) {
    const float side = within.x > within.y ? southEast : northWest;
    return southWest + (side - southWest) * std::max(within.x, within.y) +
           (northEast - side) * std::min(within.x, within.y);
}

/// A height field, its paint and its trees. Plain data, shared by a Terrain and its TerrainCollider.
///
/// Both grids span the whole terrain, in rows of ascending z, each row in ascending x. Every cell of the height grid
/// is two triangles, split from its (x, z) corner to its (x + 1, z + 1) corner.
struct TerrainData {
    Vec3 size{0.0f};              ///< m: width, the height that 1 stands for, length
    int heightmapResolution = 0;  ///< samples along either side
    std::vector<float> heights;   ///< 0..1, heightmapResolution² of them

    std::vector<std::shared_ptr<const TerrainLayer>> terrainLayers;  ///< an entry may be null
    int alphamapWidth = 0;                                           ///< cells along x
    int alphamapHeight = 0;                                          ///< cells along z
    std::vector<float> alphamaps;                                    ///< for each cell, a weight for each layer

    std::vector<TerrainTrees> trees;

    Revision revision;  ///< advance it after changing a terrain that may have been drawn

    /// Whether `heights` holds the grid that the resolution promises.
    bool HasHeights() const;

    /// Sample (ix, iz) in metres from the terrain's corner.
    Vec3 Vertex(int ix, int iz) const;

    /// The surface's normal at sample (ix, iz), from the samples `reach` steps to either side.
    Vec3 Normal(int ix, int iz, int reach = 1) const;

    /// m above the terrain's corner, on the triangles; u and v run 0..1 along x and z, and are clamped.
    float GetInterpolatedHeight(float u, float v) const;

    /// The layers' weights in one cell; empty outside the map.
    std::span<const float> LayerWeights(int ix, int iz) const;
};

/// A height field in the scene, with its lowest corner at the object's position; rotation and scale are ignored.
/// A TerrainRenderer beside it shows it, and a TerrainCollider makes it solid. Main thread only.
class Terrain final : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;  ///< may be null
    bool drawTreesAndFoliage = true;

    /// World height of the surface above or below a world point, or of the nearest edge beyond the terrain.
    float SurfaceHeight(Vec3 worldPoint) const;
};

}  // namespace Tervane
