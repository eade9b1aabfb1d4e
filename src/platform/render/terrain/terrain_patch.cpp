/*
 * Draws a heightmap as a tree of meshes, each 32 by 32 cells, picking the fineness separately for
 * each part of the land. Constructing a patch scans the samples beneath it for its largest height
 * error and its world bounds, so both are known before a mesh exists. Show then descends from the
 * root: it drops what the view does not need, divides what is too coarse and draws the rest.
 * Neighbours may end up at different strides, so each mesh carries a skirt.
 */
#include "platform/render/terrain/terrain_patch.h"

#include <bit>

namespace Tervane {
namespace {

constexpr int Cells = 32;  ///< along a patch's side
constexpr int Side = Cells + 1;
/// The error that may show, over its distance: about five pixels in 720 rows.
constexpr float Tolerance = 0.009f;
/// Nearer than this the ground is exact, since a road may lie centimetres above it.
constexpr float ExactWithin = 70.0f;  // m
constexpr float SkirtCells = 2.0f;

// The smallest power of two whose 32 cells span the heightmap, so that halving it ends exactly at
// 1. For 513 samples, 511 / 32 + 1 is 16; for 514 it is 17, which rounds up to 32.
int CoarsestStride(const TerrainData& data) {
    return static_cast<int>(std::bit_ceil<unsigned>((data.heightmapResolution - 2) / Cells + 1));
}

void JoinGrid(Mesh& mesh) {
    for (std::uint32_t row = 0; row < Cells; ++row) {
        for (std::uint32_t south = row * Side; south < row * Side + Cells; ++south) {
            const std::uint32_t north = south + Side;
            mesh.indices.insert(mesh.indices.end(), {south, north, north + 1, south, north + 1, south + 1});
        }
    }
}

/// A curtain round the edge, which hides the cracks toward a neighbour of another fineness.
void HangSkirt(Mesh& mesh, float depth) {
    constexpr std::uint32_t RimLength = 4 * Cells;
    // The feet follow the grid's 33 * 33 vertices, so the grid must be complete, and nothing else
    // appended, before this runs.
    constexpr std::uint32_t FirstFoot = Side * Side;
    std::uint32_t top = 0;
    std::uint32_t along = 0;
    // East, north, west, then south: the walk starts at vertex 0 and returns to it after 128
    // steps. The modulo below joins the last foot to the first.
    for (const int step : {1, Side, -1, -Side}) {
        for (int i = 0; i < Cells; ++i, ++along, top += step) {
            mesh.positions.push_back(mesh.positions[top] - Axis::Up * depth);
            mesh.normals.push_back(mesh.normals[top]);
            mesh.uvs.push_back(mesh.uvs[top]);
            const std::uint32_t nextFoot = FirstFoot + (along + 1) % RimLength;
            mesh.indices.insert(mesh.indices.end(), {top, top + step, nextFoot, top, nextFoot, FirstFoot + along});
        }
    }
}

/// Where a sample lies on the map of weights, whose outermost texels are centred on the terrain's edges.
Vec2 PaintUv(const TerrainData& data, Int2 sample) {
    // At least one texel, so that an empty map does not divide by zero. With 513 samples and 512
    // texels, sample 0 lands on 0.5 / 512 and sample 512 on 511.5 / 512.
    const Vec2 texels = glm::max(Int2(data.alphamapWidth, data.alphamapHeight), 1);
    return (Vec2(sample) / static_cast<float>(data.heightmapResolution - 1) * (texels - 1.0f) + 0.5f) / texels;
}

}  // namespace

TerrainPatch::TerrainPatch(const TerrainData& data, Vec3 corner)
    : TerrainPatch(data, corner, Int2(0), CoarsestStride(data)) {}

TerrainPatch::TerrainPatch(const TerrainData& data, Vec3 corner, Int2 first, int stride)
    : _data(&data), _corner(corner), _first(first), _stride(stride) {
    for (int row = 0; row < Cells; ++row) {
        for (int column = 0; column < Cells; ++column) MeasureCell(column, row);
    }
}

void TerrainPatch::Show(const TerrainView& view, const Material& material, const DrawCopies& draw) {
    if (!view.matters(_bounds)) return;
    if (IsTooCoarseFor(view)) {
        if (_quarters.empty()) Divide();
        for (TerrainPatch& quarter : _quarters) quarter.Show(view, material, draw);
        return;
    }
    if (!_mesh) _mesh = BuildMesh();
    // Vertices are relative to the terrain's corner, not the patch's, so patches of every level
    // share this matrix. It lives only until `draw` returns.
    const Mat4 toWorld = Transform{_corner}.Matrix();
    draw(*_mesh, 0, &material, {&toWorld, 1});
}

Int2 TerrainPatch::SampleAt(int column, int row) const {
    return glm::min(_first + Int2(column, row) * _stride, _data->heightmapResolution - 1);
}

Vec3 TerrainPatch::VertexAt(int column, int row) const {
    const Int2 sample = SampleAt(column, row);
    return _data->Vertex(sample.x, sample.y);
}

float TerrainPatch::SkirtDepth() const { return SkirtCells * (VertexAt(1, 0).x - VertexAt(0, 0).x) + _error; }

void TerrainPatch::MeasureCell(int column, int row) {
    const Int2 from = SampleAt(column, row);
    const Int2 to = SampleAt(column + 1, row + 1);
    // Beyond the terrain's edge both corners clamp to one sample. Such a cell has no area, and
    // would divide by zero below.
    if (from.x == to.x || from.y == to.y) return;

    const float southWest = VertexAt(column, row).y;
    const float southEast = VertexAt(column + 1, row).y;
    const float northWest = VertexAt(column, row + 1).y;
    const float northEast = VertexAt(column + 1, row + 1).y;
    for (int iz = from.y; iz <= to.y; ++iz) {
        for (int ix = from.x; ix <= to.x; ++ix) {
            const Vec3 exact = _data->Vertex(ix, iz);
            const Vec2 within = Vec2(Int2(ix, iz) - from) / Vec2(to - from);
            const float drawn = HeightInCell(southWest, southEast, northWest, northEast, within);
            _error = std::max(_error, std::abs(drawn - exact.y));
            _bounds.Include(_corner + exact);
        }
    }
}

bool TerrainPatch::IsTooCoarseFor(const TerrainView& view) const {
    const float range = view.DistanceTo(_bounds);
    // Stride 1 has nothing finer, which ends the recursion. With a bias of 1, a patch 100 m away
    // divides once its error exceeds 0.9 m; a larger bias divides sooner.
    return _stride > 1 && (range < ExactWithin || _error * view.lodBias > Tolerance * range);
}

void TerrainPatch::Divide() {
    constexpr int Half = Cells / 2;
    const int last = _data->heightmapResolution - 1;
    for (const Int2 start : {Int2(0, 0), Int2(Half, 0), Int2(0, Half), Int2(Half, Half)}) {
        const Int2 first = SampleAt(start.x, start.y);
        // A quarter starting on the last sample would be empty. With 300 samples, a patch at 256
        // with stride 8 has its middle at 384, clamped to 299, so only its south-west quarter
        // remains.
        if (first.x < last && first.y < last) _quarters.push_back({*_data, _corner, first, _stride / 2});
    }
}

Mesh TerrainPatch::BuildMesh() const {
    Mesh mesh{.name = "TerrainPatch"};
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column) {
            const Int2 sample = SampleAt(column, row);
            mesh.positions.push_back(VertexAt(column, row));
            mesh.normals.push_back(_data->Normal(sample.x, sample.y, std::max(_stride / 2, 1)));
            mesh.uvs.push_back(PaintUv(*_data, sample));
        }
    }
    JoinGrid(mesh);
    HangSkirt(mesh, SkirtDepth());
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace Tervane
