/*
 * Paints the road around the car into a texture, turned so that the car's heading points up, and
 * shows it in the side column. `RenderMinimap` finds the road point nearest the car, cuts out the
 * stretch around it and stamps shoulder, carriageway and dots in that order. `DrawMinimap` only
 * shows the last painted texture and lays the arrow on top. The index of the nearest point is kept
 * between renders, as the place to begin the next search.
 */
#include "stagerun/hud/minimap.h"

#include <cstring>

#include "stagerun/hud/hud_look.h"
#include "stagerun/hud/painted_texture.h"

namespace Tervane {
namespace {

constexpr int TexSize = Minimap::MapTexSize;
constexpr float TexelsPerMetre = TexSize / Minimap::MapViewMeters;

// This and `RoadAhead` are measured along the road by `dist_m`, not in a straight line from the
// car.
constexpr float RoadBehind = 90.0f;  ///< m
constexpr float RoadAhead = 490.0f;  ///< m
constexpr int SearchWindow = 400;    ///< road points either way
constexpr float LostBeyond = 60.0f;  ///< m; from this far the whole road is searched

/// A car that points more nearly straight up or down has no heading, and gets north at the top.
constexpr float MinHeadingSq = 1e-4f;

constexpr Color32 ShoulderColor{98, 86, 64, 170};
constexpr Color32 CarriagewayColor{214, 220, 232, 242};
constexpr Color32 SectorEndColor{250, 206, 58, 255};
constexpr Color32 StartColor{64, 224, 96, 255};
constexpr Color32 FinishColor{242, 72, 60, 255};
constexpr int SectorEndRadius = 3;  ///< texels
constexpr int RoadEndRadius = 4;    ///< texels

constexpr Color PanelColor{0.06f, 0.08f, 0.11f, 0.8f};
constexpr Color BorderColor{0.32f, 0.36f, 0.42f, 0.9f};
constexpr float BorderWidth = 2.0f;  ///< canvas units

constexpr int ArrowTexels = 15;                          ///< on a side
// The index of the middle texel: 7 for a side of 15.
constexpr float ArrowCentre = (ArrowTexels - 1) / 2.0f;  ///< texels
constexpr float ArrowBaseHalfWidth = 6.5f;               ///< texels
constexpr float ArrowBaseOutline = 2.0f;                 ///< texels
constexpr float ArrowSideOutline = 1.4f;                 ///< texels
constexpr float ArrowDrawSize = 13.0f;                   ///< canvas units on a side

/// Stamps shapes into the map's texture, in the car's frame. Later shapes replace earlier ones.
class MapPainter {
public:
    /// Clears the texture.
    MapPainter(Texture& texture, const Transform& car) : _minimapPixels(texture.EditBytes()), _mmPos(XZ(car.position)) {
        const Vec2 forward = XZ(car.Forward());
        // The limit is on the squared length, so a ground part shorter than 0.01 counts as none.
        // Normalizing it would give a direction made of rounding errors.
        _mmF = LengthSq(forward) < MinHeadingSq ? Vec2(0.0f, 1.0f) : Normalized(forward);
        std::memset(_minimapPixels.data(), 0, _minimapPixels.size());
    }

    void StampRoad(std::span<const RoadPoint> points, float halfWidthM, Color32 color) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Each band joins two neighbouring points, so a stretch of one point paints nothing.
            StampBand(MapToTexel(points[i - 1]), MapToTexel(points[i]), halfWidthM * TexelsPerMetre, color);
        }
    }

    void StampDisc(const RoadPoint& point, int radius, Color32 color) {
        const Int2 centre = MapToTexel(point);
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                if (x * x + y * y <= radius * radius) SetTexel(centre + Int2(x, y), color);
            }
        }
    }

private:
    // Splits the offset from the car into parts along its right and its heading. With a heading of
    // (0, 1) the right is (1, 0), so a point 10 m ahead lands 10 * `TexelsPerMetre` rows above the
    // anchor. The result may lie outside the texture.
    Int2 MapToTexel(const RoadPoint& point) const {
        constexpr Vec2 Anchor{TexSize * 0.5f, TexSize * Minimap::MapCarFromBottom};
        const Vec2 offset = XZ(point.Position()) - _mmPos;
        const Vec2 right{_mmF.y, -_mmF.x};
        const Vec2 texel = Anchor + Vec2(dot(offset, right), dot(offset, _mmF)) * TexelsPerMetre;
        return {RoundToInt(texel.x), RoundToInt(texel.y)};
    }

    void StampBand(Int2 from, Int2 to, float halfWidth, Color32 color) {
        // Texel centres lie half a texel off the whole numbers, hence the rounding and the -1
        // below. For a half width of 2.3 around x = 10, the reach is 2 and the columns are 8 to
        // 11, with centres at most 1.5 away; the next ones out, at 2.5, are too far.
        const int reach = FloorToInt(halfWidth + 0.5f);
        // Clamped to the texture because `TexelAt` checks nothing. A band wholly outside ends up
        // with `low` above `high`, and the loops do not run.
        const Int2 low = glm::max(glm::min(from, to) - reach, 0);
        const Int2 high = glm::min(glm::max(from, to) + reach - 1, TexSize - 1);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                // Most texels were covered by the band before this one.
                if (std::memcmp(TexelAt({x, y}), &color, sizeof color) == 0) continue;
                const Vec2 centre = Vec2(x, y) + 0.5f;
                if (DistanceToSegmentSq(centre, Vec2(from), Vec2(to)) <= Square(halfWidth)) SetTexel({x, y}, color);
            }
        }
    }

    // Rows follow one another without gaps. Both coordinates must be within 0 to `TexSize` - 1.
    std::uint8_t* TexelAt(Int2 texel) {
        return &_minimapPixels[(texel.y * TexSize + texel.x) * Texture::BytesPerPixel];
    }

    void SetTexel(Int2 texel, Color32 color) {
        // Lets a disc hang over the edge of the map.
        if (texel.x < 0 || texel.y < 0 || texel.x >= TexSize || texel.y >= TexSize) return;
        std::memcpy(TexelAt(texel), &color, sizeof color);
    }

    std::span<std::uint8_t> _minimapPixels;
    Vec2 _mmPos;      ///< m, the car's world (x, z)
    Vec2 _mmF{0.0f};  ///< the car's heading on the ground, unit length
};

/// An outlined triangle on the arrow's square of texels, its point at the top.
Color CarArrowTexel(Vec2 texel) {
    constexpr Color Fill = ToColor({255, 132, 34, 255});
    constexpr Color Outline = ToColor({16, 13, 10, 235});
    // Narrows evenly from 6.5 at y = 0 to 0 at y = 14. At y = 7 it is 3.25: texels up to 1 from
    // the middle are filled, those 2 and 3 away are outline, and from 4 on they are clear.
    const float halfWidth = (1.0f - texel.y / (ArrowTexels - 1)) * ArrowBaseHalfWidth;
    const float aside = std::abs(texel.x - ArrowCentre);
    if (aside > halfWidth + 0.5f) return Colors::Clear;
    return texel.y < ArrowBaseOutline || aside > halfWidth - ArrowSideOutline ? Outline : Fill;
}

float SqrDistXZ(const RoadPoint& point, Vec3 position) { return LengthSq(XZ(point.Position() - position)); }

/// The nearest of the points `first` to `last`, unless `best` is at least as near.
int NearestAmong(std::span<const RoadPoint> points, int first, int last, int best, Vec3 position) {
    for (int i = first; i <= last; ++i) {
        // On a tie the earlier choice stays. `best` may lie outside the range, but must be a valid
        // index.
        if (SqrDistXZ(points[i], position) < SqrDistXZ(points[best], position)) best = i;
    }
    return best;
}

// Relies on `dist_m` rising along the road, as each walk stops at the first point too far off.
// Around a point at 1000 m it takes those from 910 to 1490 m. The centre is included, so the
// result is never empty.
std::span<const RoadPoint> StretchAround(std::span<const RoadPoint> points, std::size_t centre) {
    std::size_t first = centre;
    std::size_t last = centre;
    while (first > 0 && points[first - 1].dist_m >= points[centre].dist_m - RoadBehind) --first;
    while (last + 1 < points.size() && points[last + 1].dist_m <= points[centre].dist_m + RoadAhead) ++last;
    return points.subspan(first, last - first + 1);
}

/// The last sector's end is the finish, which has a dot of its own.
void StampSectorEnds(MapPainter& painter, std::span<const RoadPoint> stretch, const SectorPlan& sectors) {
    // With three sectors, only the ends of sectors 0 and 1 get a dot.
    for (int sector = 0; sector + 1 < sectors.count; ++sector) {
        const float end = sectors.endDistances[sector];
        // Without this, an end behind the stretch would be marked at the stretch's first point.
        if (end < stretch.front().dist_m || end > stretch.back().dist_m) continue;
        const auto point = std::ranges::find_if(stretch, [&](const RoadPoint& p) { return p.dist_m >= end; });
        if (point != stretch.end()) painter.StampDisc(*point, SectorEndRadius, SectorEndColor);
    }
}

void StampRoadEnd(MapPainter& painter, const RoadPoint& point, float centreD, float reach, Color32 color) {
    // The distance is taken from the road point nearest the car, so a dot appears only where the
    // stretch can reach that end.
    if (std::abs(point.dist_m - centreD) <= reach) painter.StampDisc(point, RoadEndRadius, color);
}

}  // namespace

// The arrow is painted just once: the map turns around the car, so the arrow never has to.
Minimap::Minimap()
    : _minimapTex(std::make_shared<Texture>(TexSize, TexSize)),
      _carArrowTex(PaintTexture(Int2(ArrowTexels), CarArrowTexel)) {}

void Minimap::RenderMinimap(const StagePayload& stage, const SectorPlan& sectors, const Transform& car) {
    const std::span<const RoadPoint> points = stage.road_points;
    // Also protects the search, which needs at least one point. The texture keeps its last
    // picture.
    if (points.size() < 2) return;

    const int centre = FindNearestRoadIndex(points, car.position);
    const std::span<const RoadPoint> stretch = StretchAround(points, centre);
    // The road counts as at least 1 m wide, and a negative shoulder as none.
    const float halfRoad = std::max(stage.road_width_m, 1.0f) * 0.5f;

    MapPainter painter(*_minimapTex, car);
    // The wider shoulder goes first; the other way round it would cover the carriageway.
    painter.StampRoad(stretch, halfRoad + std::max(stage.shoulder_width_m, 0.0f), ShoulderColor);
    painter.StampRoad(stretch, halfRoad, CarriagewayColor);
    StampSectorEnds(painter, stretch, sectors);
    StampRoadEnd(painter, points.front(), points[centre].dist_m, RoadBehind, StartColor);
    StampRoadEnd(painter, points.back(), points[centre].dist_m, RoadAhead, FinishColor);
}

void Minimap::DrawMinimap(Gui& gui, const VirtualCanvas& canvas) const {
    const Rect panel = InSideColumn(canvas, 98, MapSize);
    gui.Fill(panel, PanelColor);
    gui.DrawTexture(panel, _minimapTex);
    gui.DrawBorder(panel, BorderColor, BorderWidth);

    // Canvas y grows downwards while the map is measured from its bottom, hence the subtraction.
    // The fraction must be the one `MapToTexel` uses, or the arrow would stand beside the car's
    // place on the road.
    const Vec2 car{panel.Center().x, panel.YMax() - MapSize * MapCarFromBottom};
    gui.DrawTexture({car.x - ArrowDrawSize / 2, car.y - ArrowDrawSize / 2, ArrowDrawSize, ArrowDrawSize}, _carArrowTex);
}

int Minimap::FindNearestRoadIndex(std::span<const RoadPoint> points, Vec3 position) {
    const int last = static_cast<int>(points.size()) - 1;
    // Clamped because the index may come from a longer road.
    const int known = Clamp(_minimapRoadIdx, 0, last);
    int nearest =
        NearestAmong(points, std::max(known - SearchWindow, 0), std::min(known + SearchWindow, last), known, position);
    // The window is enough while the car moves along the road: from index 1000 it covers 600 to
    // 1400. If the best point there is over 60 m away, as after a jump to another place, every
    // point is tried.
    if (SqrDistXZ(points[nearest], position) > Square(LostBeyond)) {
        nearest = NearestAmong(points, 0, last, nearest, position);
    }
    _minimapRoadIdx = nearest;
    return nearest;
}

}  // namespace Tervane
