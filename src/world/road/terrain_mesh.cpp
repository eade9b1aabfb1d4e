#include "world/road/terrain_mesh.h"

#include <cstdint>

#include "platform/core/parallel.h"
#include "platform/core/system_info.h"
#include "world/road/terrain_cells.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

struct Palette {
    Color valley;  ///< low ground
    Color grass;   ///< higher ground
    Color scrub;   ///< patches
    Color rock;    ///< steep faces
};

constexpr Palette GravelPalette{
    {0.66f, 0.54f, 0.36f}, {0.58f, 0.56f, 0.34f}, {0.38f, 0.46f, 0.25f}, {0.49f, 0.45f, 0.40f}};
constexpr Palette TarmacPalette{
    {0.24f, 0.35f, 0.20f}, {0.28f, 0.40f, 0.22f}, {0.18f, 0.29f, 0.16f}, {0.47f, 0.49f, 0.48f}};
constexpr Color Frost{0.82f, 0.86f, 0.90f};
constexpr float FrostRelief = 260.0f;     ///< m; a tarmac stage with more between valley and summit is alpine
constexpr float DesktopReach = 560.0f;    ///< m from the road within which land is built
constexpr float MobileReach = 380.0f;     ///< m
constexpr float MinReachCellSize = 8.0f;  ///< m

/// Chooses a facet's colour.
struct GroundPaint {
    Palette palette;
    float minY;   ///< m
    float ySpan;  ///< m
    bool allowAlpineFrost;

    GroundPaint(const TerrainGrid& grid, bool isTarmac)
        : palette(isTarmac ? TarmacPalette : GravelPalette),
          minY(grid.min_y),
          ySpan(std::max(grid.max_y - grid.min_y, 1.0f)),
          allowAlpineFrost(isTarmac && ySpan > FrostRelief) {}

    Color At(float y, Vec3 normal, std::uint32_t hashSeed) const {
        // Heights are shares of the span; steepness runs from 0 on the level to 1 on a wall.
        constexpr float ScrubLine = 0.22f;
        constexpr float FrostLine = 0.78f;
        constexpr float FrostFade = 0.18f;
        constexpr float FrostMaxSteep = 0.28f;
        constexpr float RockSteep = 0.14f;
        constexpr float RockFade = 0.22f;
        constexpr float GrassGain = 1.4f;        // grass has replaced the valley colour by 1 / 1.4 of the span
        constexpr std::uint32_t ScrubEvery = 3;  // about one facet in this many above the scrub line is scrub
        constexpr float ScrubCover = 0.55f;
        constexpr float FrostCover = 0.75f;   // at most, on the summits
        constexpr float JitterStep = 0.008f;  // in each channel

        const float steep = 1.0f - Clamp01(normal.y);
        const float height = Clamp01((y - minY) / ySpan);

        Color color = Lerp(palette.valley, palette.grass, GrassGain * height);
        if (hashSeed % ScrubEvery == 0 && height > ScrubLine) color = Lerp(color, palette.scrub, ScrubCover);
        color = Lerp(color, palette.rock, (steep - RockSteep) / RockFade);
        if (allowAlpineFrost && steep < FrostMaxSteep) {
            color = Lerp(color, Frost, FrostCover * Clamp01((height - FrostLine) / FrostFade));
        }

        // The remainder is signed, so about half of the facets come out darker still.
        const float jitter = static_cast<float>(static_cast<std::int32_t>(hashSeed * 37) % 11 - 5) * JitterStep;
        return {Clamp01(color.r + jitter), Clamp01(color.g + jitter), Clamp01(color.b + jitter)};
    }
};

/// Which land lies within sight of the road, on a coarse raster that covers the grid.
class LandInReach {
public:
    explicit LandInReach(const RoadCarveContext& ctx) : _cellSize(std::max(MinReachCellSize, ctx.grid->step_m)) {
        const TerrainGrid& grid = *ctx.grid;
        _first = CellAt(grid.origin_x, grid.origin_z);
        _size = CellAt(grid.origin_x + grid.step_m * static_cast<float>(grid.nx),
                       grid.origin_z + grid.step_m * static_cast<float>(grid.nz)) -
                _first + 1;
        _inReach.assign(static_cast<std::size_t>(_size.x) * _size.y, ctx.pts.empty());

        const int reach = CeilToInt((IsMobilePlatform() ? MobileReach : DesktopReach) / _cellSize);
        for (std::size_t i = 0; i < ctx.pts.size(); i += 2) {
            const Int2 center = CellAt(ctx.pts[i].x, ctx.pts[i].z) - _first;
            Mark(glm::max(center - reach, 0), glm::min(center + reach + 1, _size));
        }
    }

    /// The point must lie on the grid.
    bool Contains(Vec2 place) const {
        const Int2 cell = CellAt(place.x, place.y) - _first;
        return _inReach[cell.y * _size.x + cell.x] != 0;
    }

private:
    Int2 CellAt(float x, float z) const { return {CellOf(x, _cellSize), CellOf(z, _cellSize)}; }

    void Mark(Int2 begin, Int2 end) {
        if (begin.x >= end.x) return;
        for (int row = begin.y; row < end.y; ++row) std::fill_n(&_inReach[row * _size.x + begin.x], end.x - begin.x, 1);
    }

    float _cellSize;  ///< m
    Int2 _first{};
    Int2 _size{};
    std::vector<std::uint8_t> _inReach;
};

/// The cells of one row that are to be built. Rows are built in parallel, each into its own stretch of the mesh.
struct GridRow {
    std::vector<GridCell> cells;
    std::size_t vertexCount = 0;
    std::size_t firstVertex = 0;
};

constexpr int VerticesPerQuad = 6;

GridRow PlanRow(const RoadCarveContext& ctx, const LandInReach& land, int iz) {
    GridRow row;
    for (int ix = 0; ix < ctx.grid->nx - 1; ++ix) {
        if (!land.Contains(CellCenter(*ctx.grid, ix, iz))) continue;
        const GridCell& cell = row.cells.emplace_back(DescribeCell(ctx, ix, iz));
        row.vertexCount += VerticesPerQuad * cell.divisions * cell.divisions;
    }
    return row;
}

/// Writes cells into a mesh whose arrays already have their full size.
class FacetWriter {
public:
    FacetWriter(Mesh& mesh, std::size_t firstVertex, const RoadCarveContext& ctx, const GroundPaint& paint)
        : _mesh(mesh), _next(firstVertex), _ctx(ctx), _paint(paint) {}

    void AddCell(const GridCell& cell) {
        const int n = cell.divisions;
        _corners.clear();
        for (int row = 0; row <= n; ++row) {
            for (int column = 0; column <= n; ++column) _corners.push_back(CellCorner(_ctx, cell, column, row));
        }
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                const int south = row * (n + 1) + column;
                const int north = south + n + 1;
                const std::uint32_t hash = static_cast<std::uint32_t>(cell.iz * n + row) * RowHash ^
                                           static_cast<std::uint32_t>(cell.ix * n + column) * ColumnHash;
                AddFlatTriangle(_corners[south], _corners[north], _corners[north + 1], hash & SeedMask);
                AddFlatTriangle(_corners[south], _corners[north + 1], _corners[south + 1], (hash + 17) & SeedMask);
            }
        }
    }

private:
    static constexpr std::uint32_t ColumnHash = 73856093;
    static constexpr std::uint32_t RowHash = 19349663;
    static constexpr std::uint32_t SeedMask = 0x7fffffff;

    void AddFlatTriangle(Vec3 a, Vec3 b, Vec3 c, std::uint32_t hashSeed) {
        const Vec3 normal = Normalized(cross(b - a, c - a));
        const Color color = _paint.At((a.y + b.y + c.y) / 3.0f, normal, hashSeed);
        for (const Vec3& corner : {a, b, c}) {
            _mesh.positions[_next] = corner;
            _mesh.normals[_next] = normal;
            _mesh.colors[_next] = color;
            _mesh.indices[_next] = static_cast<std::uint32_t>(_next);
            ++_next;
        }
    }

    Mesh& _mesh;
    std::size_t _next;
    const RoadCarveContext& _ctx;
    const GroundPaint& _paint;
    std::vector<Vec3> _corners;
};

std::shared_ptr<Mesh> MakeRoomFor(std::span<GridRow> rows) {
    std::size_t vertexCount = 0;
    for (GridRow& row : rows) {
        row.firstVertex = vertexCount;
        vertexCount += row.vertexCount;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "LowPolyTerrain";
    mesh->positions.resize(vertexCount);
    mesh->normals.resize(vertexCount);
    mesh->colors.resize(vertexCount);
    mesh->indices.resize(vertexCount);
    return mesh;
}

}  // namespace

void BuildTerrainMesh(SceneObject& world, const RoadCarveContext& ctx, std::shared_ptr<Material> mat, bool isTarmac) {
    const LandInReach land(ctx);
    const GroundPaint paint(*ctx.grid, isTarmac);
    const int rowCount = ctx.grid->nz - 1;

    std::vector<GridRow> rows(rowCount);
    ParallelFor(rowCount, [&](int iz) { rows[iz] = PlanRow(ctx, land, iz); });
    const std::shared_ptr<Mesh> mesh = MakeRoomFor(rows);
    ParallelFor(rowCount, [&](int iz) {
        FacetWriter writer(*mesh, rows[iz].firstVertex, ctx, paint);
        for (const GridCell& cell : rows[iz].cells) writer.AddCell(cell);
    });
    mesh->RecalculateBounds();
    mesh->coarserAfar = true;

    CreateSolidMeshObject(world, WorldObjects::Terrain, mesh, std::move(mat));
}

}  // namespace Tervane
