/*
 * Builds the whole landscape in the constructor and keeps it as one shape. Peaks and noise give
 * the wild height, the road is laid over that, and `Ground` blends the two for the terrain mesh
 * and the plants. Afterwards only the lake's level, the finished scenery and poses along the road
 * are asked for.
 */
#include "bake/scenery/valley.h"

#include "bake/scenery/cluster.h"
#include "bake/scenery/conifer.h"
#include "platform/core/noise.h"

namespace Tervane::Scenery {
namespace {

constexpr float NearEdge = 14;       // m
constexpr float FarEdge = 7000;      // m
constexpr float FanSlope = 0.85f;    // half width per m of distance
constexpr float FacetShare = 0.03f;  // facet size per m of distance
constexpr float RoadHalfWidth = 3.2f;
constexpr int RoadPointsPerWaypoint = 14;
constexpr float FarMeshDistance = 260;  // m

// Smooth noise from about -1 to 1; a longer wavelength, in m, gives broader forms.
float Swell(Vec2 place, float wavelength) {
    return 2 * PerlinNoise(place.x / wavelength + 40.3f, place.y / wavelength + 17.7f) - 1;
}

/// The point at `t` on a smooth curve from `b` to `c`.
Vec3 CatmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    // At t = 0 this is b and at t = 1 it is c. The outer points only set the direction, (c - a) /
    // 2 at b, so successive pieces join without a kink.
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

/// Level ground must reach this far from the road's middle, or the terrain's facets would cut into it.
float RoadClearance(Vec2 place) { return RoadHalfWidth + 1.1f * FacetShare * place.y; }

}  // namespace

Valley::Valley(JsonValue recipe)
    : _peaks(Required<std::vector<Vec4>>(recipe, "peaks")), _lakeLevel(Required<float>(recipe, "lake_level")) {
    Random random = SeededBy(recipe);
    // The road must be laid before the terrain and the plants, since `Ground` searches it for the
    // nearest point.
    LayRoad(Required<std::vector<Vec2>>(recipe["road"], "waypoints"));
    _scenery = Terrain(recipe, random);
    _scenery.Add(Roadway(recipe["road"]));
    // All kinds share one random sequence with the terrain, so changing one kind's tries also
    // moves the kinds after it.
    for (const JsonValue kind : recipe["scatter"].Elements()) _scenery.Add(Scattered(kind, random));
    // Clipping comes last so that it cuts everything at the water. The painter takes the gaps left
    // below as lake.
    _scenery = _scenery.Clipped(Axis::Up * _lakeLevel, Axis::Up);
}

Transform Valley::OnRoad(float progress) const {
    // Picks the road point at or before the progress, without blending: 2.5 gives point 35. The
    // upper limit leaves a next point to face toward, and progress outside the road stays at its
    // ends.
    const int index = Clamp(ToInt(progress * RoadPointsPerWaypoint), 0, int(_road.size()) - 2);
    return {_road[index], LookRotation(_road[index + 1] - _road[index])};
}

float Valley::WildHeight(Vec2 place) const {
    // The bed lies 12 m down, so the swell of up to 2.5 m does not lift open lake bed above the
    // water.
    const float lakeBed = _lakeLevel - 12;
    float rise = 0;
    for (const Vec4 peak : _peaks) {
        // 1 at the summit and 0 at the foot, so each peak starts as a plain cone.
        const float inward = 1 - distance(place, Vec2(peak)) / peak.w;
        if (inward <= 0) continue;
        // The absolute value folds the noise into creases: crests run where it crosses zero, and
        // the flanks drop to about 0.42 of the height.
        const float ridges =
            1 - 0.42f * std::abs(Swell(place, peak.w * 0.5f)) - 0.16f * std::abs(Swell(place, peak.w * 0.17f));
        const float ruggedness = InverseLerp(100, 1200, place.y);
        // The highest peak wins instead of the sum, so neighbouring mountains meet in a valley.
        // With the lake at 0 and a 900 m peak, a near place halfway in rises 456 m above the bed,
        // to 444 m before the swell. Ridges set in between 100 m and 1200 m away.
        rise = std::max(rise, (peak.z - lakeBed) * inward * Lerp(1.0f, ridges * Lerp(0.6f, 1.1f, inward), ruggedness));
    }
    return lakeBed + rise + 2.5f * Swell(place, 45);
}

// Compares distances in plan only, and returns one of the laid points, not a place between two of
// them.
Vec3 Valley::NearestRoadPoint(Vec2 place) const {
    return std::ranges::min(_road, {}, [place](Vec3 point) { return LengthSq(XZ(point) - place); });
}

Vec3 Valley::Ground(Vec2 place) const {
    constexpr float BankWidth = 12;
    constexpr float RoadBed = 0.3f;
    const Vec3 road = NearestRoadPoint(place);
    // At z = 100 the ground is level up to 6.5 m from the road's middle and fully wild from 18.5
    // m.
    const float wildness = Smooth01((distance(XZ(road), place) - RoadClearance(place)) / BankWidth);
    // The ground lies under the road by more as facets grow, 0.6 m at z = 100, so that it does not
    // poke through.
    return {place.x, Lerp(road.y - RoadBed - 0.003f * place.y, WildHeight(place), wildness), place.y};
}

void Valley::LayRoad(const std::vector<Vec2>& waypoints) {
    if (waypoints.size() < 2) throw std::runtime_error("the road needs two waypoints or more");
    // The curve needs a neighbour on both sides, so the first and last waypoints stand in for
    // those beyond the ends. Heights are taken at waypoints alone, and the road passes smoothly
    // over bumps between them.
    const auto at = [&](int i) {
        const Vec2 place = waypoints[Clamp(i, 0, int(waypoints.size()) - 1)];
        return Vec3(place.x, WildHeight(place), place.y);
    };
    for (int i = 0; i + 1 < int(waypoints.size()); ++i) {
        for (int step = 0; step < RoadPointsPerWaypoint; ++step) {
            // Each pair of waypoints gives 14 points, starting at the first of the pair. The last
            // waypoint itself is not added.
            _road.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(step) / RoadPointsPerWaypoint));
        }
    }
}

Shape Valley::Terrain(JsonValue recipe, Random& random) const {
    Shape terrain;
    std::vector<Vec3> before;
    // Each row is 3% farther than the last, which spans 14 m to 7000 m in about 211 rows with
    // facets of roughly even size in the picture.
    for (float z = NearEdge; z < FarEdge; z *= 1 + FacetShare) {
        std::vector<Vec3> row;
        for (float slope = -FanSlope; slope < FanSlope; slope += FacetShare) {
            const Vec3 stray = Jitter(random) * FacetShare * 0.3f;
            row.push_back(Ground(Vec2(slope + stray.x, 1) * z * (1 + stray.z)));
        }
        // The first row has nothing before it, so no quads are made. Later rows reuse the strayed
        // points of the row before, which leaves no cracks.
        for (size_t i = 1; i < before.size(); ++i) terrain.AddQuad(before[i - 1], row[i - 1], row[i], before[i], {});
        before = row;
    }

    const Ramp meadow(recipe, "meadow");
    const Color rock = Required<Color>(recipe, "rock");
    const Color snow = Required<Color>(recipe, "snow");
    const float snowLine = Required<float>(recipe, "snow_line");
    // Painting waits for the finished mesh because it needs each facet's slope and height.
    const Shape painted = terrain.Painted([&](const Facet& facet) {
        const Vec3 place = facet.Centre();
        // The swell moves the line by up to 45%: a snow line of 1000 m wanders between 550 m and
        // 1450 m.
        if (place.y > snowLine * (1 + 0.45f * Swell(XZ(place), 170))) return snow;
        // Rock sets in at slopes of about 28° and is full at 42°, and height adds to it. A normal
        // of 0.81 at a quarter of the snow line gives 0.5 + 0.25 = 0.75.
        const float barrenness = InverseLerp(0.88f, 0.74f, facet.Normal().y) + place.y / snowLine;
        return Lerp(meadow.At(0.5f + Swell(XZ(place), 22)), rock, barrenness);
    });
    return Mottled(painted, 0.06f, random);
}

Shape Valley::Roadway(JsonValue recipe) const {
    // Across the road: where each band ends, as a share of the half width, and how light it is.
    constexpr Vec2 Bands[] = {{-1, 0.8f},     {-0.62f, 1}, {-0.3f, 0.86f}, {0.3f, 1.03f},
                              {0.62f, 0.86f}, {1, 1},      {1.3f, 0.8f}};
    const Color gravel = Required<Color>(recipe, "color");
    const Shape post = Lathe({{0.11f, -0.6f}, {0.11f, 0.7f}, {0.11f, 0.95f}}, 4,
                             [](size_t ring, size_t) { return ring == 0 ? Rgb(0xF4EFE4) : Rgb(0xD42040); });
    const auto across = [&](size_t i, float share) {
        const Vec3 right = Normalized(cross(Axis::Up, _road[i + 1] - _road[i]));
        // Beyond the edge the verge falls away: at a share of 1.3 it is 0.3 m down, the depth of
        // the road bed.
        return _road[i] + right * share * RoadHalfWidth - Axis::Up * std::max(0.0f, std::abs(share) - 1);
    };
    Shape roadway;
    // Each strip also looks one point past its far end for the direction there, so it stops two
    // short of the end.
    for (size_t i = 0; i + 2 < _road.size(); ++i) {
        float left = -1.3f;
        for (const Vec2 band : Bands) {
            roadway.AddQuad(across(i, left), across(i + 1, left), across(i + 1, band.x), across(i, band.x),
                            Dimmed(gravel, band.y));
            left = band.x;
        }
        if (i % 4 == 0) roadway.Add(post.Moved(across(i, 1.08f)));
    }
    return roadway;
}

Shape Valley::Scattered(JsonValue recipe, Random& random) const {
    const JsonValue modelRecipe = recipe["model"];
    const Part model = modelRecipe["lumps"].Exists() ? MakeCluster(modelRecipe) : MakeConifer(modelRecipe);
    const auto planted = [&](Vec2 place, float scale) {
        // Sinking the plant by 0.3 m times its scale hides its foot on sloping ground.
        const Transform pose{Ground(place) - Axis::Up * 0.3f * scale, Euler(0, random.Range(0, 360), 0), Vec3(scale)};
        return (place.y < FarMeshDistance ? model.shape : model.farShape).Transformed(pose.Matrix());
    };

    Shape all;
    // Spots are (x, z, scale), and they skip the tests for clearings, water, road and vista below.
    for (const Vec3 spot : recipe["by_hand"].Or(std::vector<Vec3>())) all.Add(planted(Vec2(spot), spot.z));

    const Vec2 distances = Required<Vec2>(recipe, "distances");
    // Kept clear for the view: (from, to) as x over z, out to a distance.
    const Vec3 vista = recipe["vista"].Or(Vec3(0.0f));
    const float roadGap = Required<float>(recipe, "road_gap");
    // These are tries, not plants: a rejected place is not replaced. Distances are drawn evenly
    // while the fan widens, so plants thin out farther away.
    for (int tries = Required<int>(recipe, "tries"); tries > 0; --tries) {
        const float z = random.Range(distances.x, distances.y);
        const Vec2 place(random.Range(-FanSlope, FanSlope) * z, z);
        // The random threshold frays the clearings' edges, and clearings grow with distance.
        const bool inClearing = Swell(place, 20 + z / 6) < random.Range(-0.15f, 0.2f);
        if (inClearing || WildHeight(place) < _lakeLevel + 1) continue;
        if (distance(XZ(NearestRoadPoint(place)), place) < roadGap) continue;
        // A vista of (-0.1, 0.2, 300) drops a plant at x = 10, z = 100, whose ratio is 0.1. The
        // default of zeros clears nothing in front of the origin.
        if (place.x / z > vista.x && place.x / z < vista.y && z < vista.z) continue;
        all.Add(planted(place, random.Range(0.6f, 1.2f)));
    }
    return all;
}

}  // namespace Tervane::Scenery
