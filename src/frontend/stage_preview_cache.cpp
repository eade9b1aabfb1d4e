/*
 * Turns a stage's road and height grid into a small map picture and keeps the result by stage id.
 * A miss in the cache loads the stage file and paints in layers: shaded ground, then the road over
 * its shadow, then the sector dots, the start and the finish, each over what came before. All
 * layers share one rectangle of world ground, chosen first, which keeps the road on the right
 * terrain. A stage without a readable file, usable heights or a road still gets a picture.
 */
#include "frontend/stage_preview_cache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "data/stage_file.h"
#include "frontend/map_picture.h"
#include "platform/core/rect.h"
#include "platform/core/text.h"

namespace Tervane::StagePreviewCache {
namespace {

using Road = std::span<const RoadPoint>;

/// Terrain colours by relative height.
struct Ramp {
    Color low;
    Color mid;
    Color high;
};

constexpr Ramp TarmacRamp{{0.14f, 0.22f, 0.16f}, {0.22f, 0.28f, 0.21f}, {0.34f, 0.37f, 0.36f}};
constexpr Ramp LooseRamp{{0.24f, 0.28f, 0.14f}, {0.32f, 0.34f, 0.18f}, {0.42f, 0.39f, 0.26f}};
constexpr Color VignetteColor{0.08f, 0.11f, 0.13f};
constexpr Color MarkerOutline{0.08f, 0.09f, 0.11f};

/// A sector's end is a crimson dot in a white ring; the start is a dark dot in a white square.
constexpr float SectorRingRadius = 4.2f;  ///< texels
constexpr float SectorDotRadius = 2.8f;   ///< texels
constexpr Color SectorDotColor{0.92f, 0.10f, 0.26f};
constexpr float StartDotRadius = 3.2f;  ///< texels
constexpr Color StartDotColor{0.10f, 0.12f, 0.15f};

struct RoadPass {
    float radius;  ///< texels
    Color color;
    Vec2 offset;  ///< texels
};

/// The shadow, then the line.
constexpr RoadPass RoadPasses[] = {
    {2.6f, {0.04f, 0.05f, 0.06f, 0.72f}, {0.0f, -1.0f}},
    {1.45f, {0.97f, 0.98f, 0.99f, 0.98f}, {0.0f, 0.0f}},
};

constexpr Vec2 LastTexel{MapPicture::TexW - 1, MapPicture::TexH - 1};
constexpr Vec2 MarginShare{0.18f, 0.22f};  ///< of the road's extent, on each side
constexpr float MinMargin = 40.0f;         ///< m
constexpr float RoadlessReach = 100.0f;    ///< m each way from the origin
constexpr int RoadSamples = 450;           ///< a longer road is thinned to between this many points and twice as many
constexpr int MaxMarkedSectors = 6;

/// By upper-cased stage id.
std::map<std::string, StagePreviewInfo> Cache;

/// Null for a stage that cannot be read. The complaint is left to the stage builder.
std::shared_ptr<const StagePayload> LoadStageJson(std::string_view stageId) { return StageFile::LoadQuietly(stageId); }

/// The ground that the map shows, in world (x, z): the road with a margin, widened to the picture's shape.
Rect MappedArea(Road road) {
    Vec2 low = road.empty() ? Vec2(-RoadlessReach) : XZ(road.front().Position());
    Vec2 high = road.empty() ? Vec2(RoadlessReach) : low;
    for (const RoadPoint& point : road) {
        low = glm::min(low, XZ(point.Position()));
        high = glm::max(high, XZ(point.Position()));
    }

    constexpr float Aspect = static_cast<float>(MapPicture::TexW) / MapPicture::TexH;
    // Each side gets 40 m or its share of the extent, whichever is more. The 200 m square used
    // without a road gets 40 m in x, where 18% is only 36, and 44 m in z, so it becomes 280 by 288
    // m.
    const Vec2 padded = high - low + 2.0f * glm::max(Vec2(MinMargin), MarginShare * (high - low));
    // Only the axis that is too short for the picture's shape grows, so nothing is cropped. The
    // corner below then keeps the road's bounds centred.
    const Vec2 span = glm::max(padded, Vec2(padded.y * Aspect, padded.x / Aspect));
    const Vec2 corner = (low + high - span) * 0.5f;
    return {corner.x, corner.y, span.x, span.y};
}

Vec2 WorldToMap(const RoadPoint& point, const Rect& area) {
    // The inverse of PaintTerrain's step from texel to ground: the area's edges fall on the first
    // and last texels. Change both together, or the road slides off its terrain.
    return (XZ(point.Position()) - area.Position()) / area.Size() * LastTexel;
}

bool IsUsable(const TerrainGrid& grid) {
    // The product is taken in 64 bits, so that huge dimensions cannot overflow and let a short
    // array pass. SampleGrid relies on this check and makes none of its own.
    return grid.nx > 1 && grid.nz > 1 && std::ssize(grid.heights) >= static_cast<long long>(grid.nx) * grid.nz;
}

/// The height at fractional grid coordinates.
float SampleGrid(const TerrainGrid& grid, float gx, float gz) {
    const int ix = Clamp(FloorToInt(gx), 0, grid.nx - 1);
    const int iz = Clamp(FloorToInt(gz), 0, grid.nz - 1);
    const auto alongRow = [&](int row) {
        const float* heights = &grid.heights[static_cast<std::size_t>(row) * grid.nx];
        // In the last column both ends are the same height, so ground beyond the grid's far edge
        // runs on level. The row below does likewise.
        return Lerp(heights[ix], heights[std::min(ix + 1, grid.nx - 1)], gx - ix);
    };
    return Lerp(alongRow(iz), alongRow(std::min(iz + 1, grid.nz - 1)), gz - iz);
}

/// Grain in 0..1.
float PseudoNoise(Vec2 at) { return glm::fract(std::sin(12.9898f * at.x + 78.233f * at.y) * 43758.547f); }

Color ShadedGround(const TerrainGrid& grid, const Ramp& ramp, Vec2 world) {
    const Vec2 cell = (world - Vec2(grid.origin_x, grid.origin_z)) / std::max(0.1f, grid.step_m);
    const float height = SampleGrid(grid, cell.x, cell.y);
    const float riseEast = SampleGrid(grid, cell.x + 1.0f, cell.y) - height;
    const float riseNorth = SampleGrid(grid, cell.x, cell.y + 1.0f) - height;

    // The range counts as at least 1 m, which keeps a flat stage from dividing by zero. A level of
    // 0.75 lies halfway between the middle and high colours.
    const float level = Clamp01((height - grid.min_y) / std::max(1.0f, grid.max_y - grid.min_y));
    const Color base =
        level < 0.5f ? Lerp(ramp.low, ramp.mid, 2.0f * level) : Lerp(ramp.mid, ramp.high, 2.0f * (level - 0.5f));
    // Level ground gets 0.86. A combined rise of 4 m over one cell east and one north gives 1.04,
    // and a fall darkens, as if lit from one side.
    const float slopeShade = Clamp(0.86f + 0.045f * (riseEast + riseNorth), 0.58f, 1.25f);
    const float grain = 0.88f + 0.22f * PseudoNoise(0.035f * world);
    return base * (grain * slopeShade);
}

Color Vignetted(Color color, Vec2 uv) {
    // The weights add up to 1, so a corner takes the full 45% of the vignette colour, the middle
    // of a left or right edge about 20% and the centre none.
    const float offCenter = Clamp01(0.55f * Square(2.0f * uv.y - 1.0f) + 0.45f * Square(2.0f * uv.x - 1.0f));
    return Lerp(color, VignetteColor, 0.45f * offCenter).WithAlpha(1.0f);
}

/// `grid` is null for a stage without usable heights.
void PaintTerrain(MapPicture& picture, const TerrainGrid* grid, const Ramp& ramp, const Rect& area) {
    for (int row = 0; row < MapPicture::TexH; ++row) {
        for (int column = 0; column < MapPicture::TexW; ++column) {
            const Vec2 uv = Vec2(column, row) / LastTexel;
            const Color ground = grid ? ShadedGround(*grid, ramp, area.Position() + area.Size() * uv)
                                      : Lerp(ramp.low, ramp.mid, PseudoNoise(10.0f * uv));
            picture.At(column, row) = Vignetted(ground, uv);
        }
    }
}

void PaintRoad(MapPicture& picture, Road road, const Rect& area) {
    // 1000 points give a stride of 2 and 500 samples; fewer than 450 would give 0, and the loop
    // would not advance.
    const std::size_t stride = std::max<std::size_t>(1, road.size() / RoadSamples);
    std::vector<Vec2> line;
    for (std::size_t i = 0; i < road.size(); i += stride) line.push_back(WorldToMap(road[i], area));
    // The stride can step over the road's end, so the end is added by itself, even if that repeats
    // a point.
    line.push_back(WorldToMap(road.back(), area));

    // The whole shadow goes down before any of the line, so that it does not darken the line where
    // the road crosses itself.
    for (const RoadPass& pass : RoadPasses) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            picture.DrawLine(line[i - 1] + pass.offset, line[i] + pass.offset, pass.radius, pass.color);
        }
    }
}

void PaintSectorMarkers(MapPicture& picture, Road road, const Rect& area, int sectorCount) {
    const int sectors = Clamp(sectorCount, 2, MaxMarkedSectors);
    const int last = static_cast<int>(road.size()) - 1;
    for (int i = 1; i < sectors; ++i) {
        // Sectors are split evenly by point index, not by distance. With 4 sectors and 101 points
        // the dots fall on points 25, 50 and 75.
        const Vec2 at = WorldToMap(road[Clamp(RoundToInt(static_cast<float>(i) / sectors * last), 0, last)], area);
        picture.DrawDisc(at, SectorRingRadius, Colors::White);
        picture.DrawDisc(at, SectorDotRadius, SectorDotColor);
    }
}

Int2 NearestTexel(Vec2 at) { return {RoundToInt(at.x), RoundToInt(at.y)}; }

void PaintStartMarker(MapPicture& picture, Vec2 at) {
    picture.DrawRect(NearestTexel(at) - 8, Int2(16), MarkerOutline);
    picture.DrawRect(NearestTexel(at) - 7, Int2(14), Colors::White);
    picture.DrawDisc(at, StartDotRadius, StartDotColor);
}

void PaintFinishMarker(MapPicture& picture, Vec2 at) {
    constexpr int Cell = 4;  ///< texels
    constexpr int CellsAcross = 4;
    // One texel wider on each side than the 16-texel chequerboard, which leaves a thin dark
    // border.
    picture.DrawRect(NearestTexel(at) - 9, Int2(18), MarkerOutline);
    for (int row = 0; row < CellsAcross; ++row) {
        for (int column = 0; column < CellsAcross; ++column) {
            const Color color = (row + column) % 2 == 0 ? Colors::White : Color{0.10f, 0.11f, 0.13f};
            picture.DrawRect(NearestTexel(at) - 8 + Cell * Int2(column, row), Int2(Cell), color);
        }
    }
}

float ElevationChange(Road road) {
    // The road must not be empty, since minmax has no result for an empty range.
    const auto [lowest, highest] = std::ranges::minmax(road, {}, &RoadPoint::y);
    return std::max(0.0f, highest.y - lowest.y);
}

}  // namespace

const StagePreviewInfo* Get(std::string_view stageId, std::string_view surfaceHint) {
    if (stageId.empty()) return nullptr;
    // Map entries stay where they are when others are added, so pointers handed out earlier remain
    // valid.
    StagePreviewInfo& info = Cache[ToUpper(stageId)];
    // The texture marks a finished record. The hint and the spelling of the id therefore count
    // only on the first call, and a stage that failed to load is not tried again.
    if (!info.mapTexture) info = BuildPreview(stageId, surfaceHint, LoadStageJson(stageId).get());
    return &info;
}

StagePreviewInfo BuildPreview(std::string_view stageId, std::string_view surfaceHint, const StagePayload* stage) {
    StagePreviewInfo info{.stageId = std::string(stageId)};
    if (stage && !stage->sector_leader_times.empty()) {
        info.sectorCount = static_cast<int>(stage->sector_leader_times.size());
    }

    const bool tarmac = stage ? stage->IsTarmac() : surfaceHint == "tarmac";
    const TerrainGrid* grid = stage && IsUsable(stage->terrain) ? &stage->terrain : nullptr;
    // A single point makes no line, so it is treated as no road, and the map then shows the ground
    // around the origin.
    const Road road = stage && stage->road_points.size() >= 2 ? Road(stage->road_points) : Road();
    const Rect area = MappedArea(road);

    MapPicture picture;
    PaintTerrain(picture, grid, tarmac ? TarmacRamp : LooseRamp, area);
    if (!road.empty()) {
        info.elevationChangeM = ElevationChange(road);
        PaintRoad(picture, road, area);
        PaintSectorMarkers(picture, road, area, info.sectorCount);
        PaintStartMarker(picture, WorldToMap(road.front(), area));
        PaintFinishMarker(picture, WorldToMap(road.back(), area));
    }
    info.mapTexture = picture.ToTexture();
    return info;
}

}  // namespace Tervane::StagePreviewCache
