/// A square of a terrain's ground, and through its quarters all the finer versions of it.
///
/// Every patch has the same number of cells, so a quarter is twice as fine as its parent. A patch is drawn when the
/// most it strays from the true heights is too little to see from the camera; otherwise its quarters are. Quarters and
/// meshes are made when first needed, so land that nobody comes near costs nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/assets/terrain.h"
#include "platform/render/terrain/terrain_view.h"

namespace Tervane {

class TerrainPatch {
public:
    /// The whole terrain. The data must have heights, and outlive the patch unchanged.
    TerrainPatch(const TerrainData& data, Vec3 corner);

    void Show(const TerrainView& view, const Material& material, const DrawCopies& draw);

private:
    TerrainPatch(const TerrainData& data, Vec3 corner, Int2 first, int stride);

    /// The terrain's sample under one of this patch's vertices. Those past its edge gather on the edge.
    Int2 SampleAt(int column, int row) const;
    Vec3 VertexAt(int column, int row) const;
    float SkirtDepth() const;

    void MeasureCell(int column, int row);
    bool IsTooCoarseFor(const TerrainView& view) const;
    void Divide();
    Mesh BuildMesh() const;

    const TerrainData* _data;
    Vec3 _corner;         ///< m, world space: the terrain's
    Int2 _first;          ///< the sample at the south-west corner
    int _stride;          ///< samples from one vertex to the next
    Bounds _bounds;       ///< world space
    float _error = 0.0f;  ///< m between the mesh and the true heights, at most
    std::vector<TerrainPatch> _quarters;
    std::optional<Mesh> _mesh;  ///< m from the terrain's corner
};

}  // namespace Tervane
