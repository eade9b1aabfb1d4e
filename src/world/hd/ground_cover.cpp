/*
 * Gives each height sample a mix of four ground layers, then scatters trees by that mix.
 * `PaintGround` must run before `GrowWoods`, because `TreeChance` reads the layer weights that the
 * painting leaves in the terrain data. Both use `Woodedness`, so the big wooded patches steer
 * scrub and trees alike. The painting runs in parallel, while the trees come from one seeded
 * sequence of draws, in which the order of the calls matters.
 */
#include "world/hd/ground_cover.h"

#include "platform/assets/packaged_assets.h"
#include "platform/core/format.h"
#include "platform/core/noise.h"
#include "platform/core/parallel.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"
#include "world/nature/plants.h"

namespace Tervane {
namespace {

// The numbers index `Weights`, `Coverings` and each sample's group in the alphamaps, so a new
// layer needs its row in `Coverings` at the same place.
enum Layer { DryGrass, Scrub, Dirt, Rock, LayerCount };
using Weights = std::array<float, LayerCount>;

struct Covering {
    std::string_view name;
    float tileSize;  ///< m
};

/// In the order of `Layer`.
constexpr Covering Coverings[] = {{"DryGrass", 7.0f}, {"Scrub", 9.0f}, {"Dirt", 6.0f}, {"Rock", 26.0f}};

/// A change from nothing to everything.
struct Ramp {
    float from;
    float to;

    // `from` may be the larger end, and the ramp then falls as the value grows: `DirtByGrowth` is
    // 0 at a growth of 0.46 and 1 at 0.26.
    float operator()(float value) const { return Smooth01(InverseLerp(from, to, value)); }
};

constexpr Ramp ScrubByGrowth{0.45f, 0.68f};
constexpr Ramp DirtByGrowth{0.46f, 0.26f};
constexpr Ramp DirtByVerge{3.2f, 0.4f};       ///< m beyond the road's edge
constexpr Ramp RockBySteepness{0.13f, 0.3f};  ///< 1 less the normal's y
constexpr float WoodsSize = 170.0f;           ///< m between the big wooded patches
constexpr float ThicketSize = 23.0f;          ///< m between the small patches within them
constexpr float WoodsShare = 0.55f;           ///< of the growth, the rest from the small patches
constexpr float ThicketShare = 0.45f;
constexpr float BareDirtCover = 0.7f;      ///< at most, where little grows
constexpr float GrowthPerHollow = 0.025f;  ///< per m that a place lies below its surroundings
constexpr int HollowReach = 10;            ///< samples

struct Species {
    Plant plant;
    float below;  ///< it is chosen by a draw below this that no earlier row took
    float scale;
};

// Each row's share is its bound less the one before it: 34, 20, 10 and 36 % of the trees. The
// bounds must rise, and the last must stay at 1 so that every draw finds a row.
constexpr Species Woodland[] = {
    {Plant::Oak, 0.34f, 1.15f},
    {Plant::MedTree, 0.54f, 1.1f},
    {Plant::Cypress, 0.64f, 1.1f},
    {Plant::BushMed, 1.0f, 2.2f},
};

constexpr std::uint32_t WoodsSeed = 58;
constexpr int TreeCandidates = 44000;
constexpr Ramp TreesByWoodedness{0.48f, 0.62f};
constexpr float LoneTreeChance = 0.04f;
constexpr float RoadClearance = 40.0f;  ///< m; these trees are not solid, so they keep out of the car's reach
constexpr float RootDepth = 0.5f;       ///< m
constexpr float MinTreeScale = 0.8f;    ///< of the species' own
constexpr float MaxTreeScale = 1.3f;

/// 0..1, with features about `size` metres apart.
float Patches(Vec3 place, float size) { return PerlinNoise(place.x / size + size, place.z / size - size); }

float Woodedness(Vec3 place) { return Patches(place, WoodsSize); }

/// m below the land around; negative on a ridge.
float Hollowness(const TerrainData& data, Int2 sample) {
    float around = 0.0f;
    for (const Int2 step : {Int2(1, 0), Int2(-1, 0), Int2(0, 1), Int2(0, -1)}) {
        // Near the terrain's border the step is cut short at the outermost sample, so that no
        // height outside the grid is read.
        const Int2 other = glm::clamp(sample + step * HollowReach, 0, data.heightmapResolution - 1);
        around += data.Vertex(other.x, other.y).y / 4.0f;
    }
    return around - data.Vertex(sample.x, sample.y).y;
}

/// m beyond the nearest road's edge.
float FromRoadEdge(const RoadCorridor& corridor, Vec3 place) {
    const NearestRoad road = MinDistSqToRoadSegIdx(corridor.carve, place.x, place.z);
    // A negative index has no entry in the profile, so the width then counts as zero. On the road
    // itself the result is negative, beyond the full end of `DirtByVerge`.
    const float halfWidth = road.nearestIdx < 0 ? 0.0f : corridor.profile.HalfRoad(road.nearestIdx, Side::Right);
    return std::sqrt(road.distSq) - halfWidth;
}

// The weights keep their sum of 1, as the old ones shrink by just what the new one gains. A cover
// of 0.4 over grass 0.5 and scrub 0.5 gives 0.3, 0.3 and 0.4.
void PaintOver(Weights& weights, Layer layer, float cover) {
    for (float& weight : weights) weight *= 1.0f - cover;
    weights[layer] += cover;
}

Weights WeightsAt(const TerrainData& data, Int2 sample, Vec3 place, const RoadCorridor& corridor) {
    // A place 4 m below its surroundings gains 0.1 of growth, and a ridge loses growth in the same
    // way.
    const float growth = WoodsShare * Woodedness(place) + ThicketShare * Patches(place, ThicketSize) +
                         GrowthPerHollow * Hollowness(data, sample);
    // Starts as pure dry grass: the one value goes to the first layer and the others are zero.
    Weights weights{1.0f};
    PaintOver(weights, Scrub, ScrubByGrowth(growth));
    PaintOver(weights, Dirt, BareDirtCover * DirtByGrowth(growth));
    PaintOver(weights, Rock, RockBySteepness(1.0f - data.Normal(sample.x, sample.y).y));
    // Each coat hides those before it, so the order matters: the dirt along the road comes last
    // and covers even steep rock.
    PaintOver(weights, Dirt, DirtByVerge(FromRoadEdge(corridor, place)));
    return weights;
}

float TreeChance(const TerrainData& data, Int2 sample, Vec3 place) {
    const std::span<const float> weights = data.LayerWeights(sample.x, sample.y);
    // The lone-tree chance is a floor for ground without scrub or woods, but rock still scales it:
    // half rock leaves 0.02, and pure rock grows nothing.
    return (1.0f - weights[Rock]) * std::max(weights[Scrub] * TreesByWoodedness(Woodedness(place)), LoneTreeChance);
}

}  // namespace

void PaintGround(Terrain& terrain, const RoadCorridor& corridor) {
    TerrainData& data = *terrain.terrainData;
    for (const auto& [name, tileSize] : Coverings) {
        data.terrainLayers.push_back(std::make_shared<TerrainLayer>(TerrainLayer{
            .name = std::string(name),
            .diffuseTexture = LoadTexture(Format("Textures/Terrain/{}", name)),
            .tileSize = tileSize,
        }));
    }

    const int side = data.heightmapResolution;
    // The vertices are relative to the terrain, whereas the noise and the road are looked up in
    // world positions.
    const Vec3 corner = terrain.Object().Position();
    data.alphamapWidth = data.alphamapHeight = side;
    // Sized before the parallel loop, in which each row writes only its own slice. `WeightsAt`
    // reads heights and never the weights being written.
    data.alphamaps.resize(data.heights.size() * LayerCount);
    ParallelFor(side, [&](int iz) {
        for (int ix = 0; ix < side; ++ix) {
            const Weights weights = WeightsAt(data, {ix, iz}, corner + data.Vertex(ix, iz), corridor);
            std::ranges::copy(weights, &data.alphamaps[(iz * side + ix) * LayerCount]);
        }
    });
}

void GrowWoods(Terrain& terrain, const RoadCorridor& corridor) {
    TerrainData& data = *terrain.terrainData;
    // One entry per row of `Woodland`, in its order, because a species' position in that table
    // later picks its entry here. The list must therefore be empty beforehand.
    for (const Species& species : Woodland) data.trees.push_back({LoadTemplate(ModelOf(species.plant).resourcePath)});

    Random random(WoodsSeed);
    for (int i = 0; i < TreeCandidates; ++i) {
        const int ix = random.Index(data.heightmapResolution);
        const int iz = random.Index(data.heightmapResolution);
        const Vec3 foot = data.Vertex(ix, iz);
        const Vec3 place = terrain.Object().Position() + foot;
        // A rejected candidate uses up three draws and an accepted one more, so moving a draw or a
        // test that skips one changes all the trees after it.
        if (random.Next() >= TreeChance(data, {ix, iz}, place)) continue;
        if (!IsRoadClear(corridor.carve, place.x, place.z, RoadClearance)) continue;

        const float draw = random.Next();
        const Species* species = std::ranges::find_if(Woodland, [&](const Species& row) { return draw < row.below; });
        const Quat rotation = AngleAxis(random.Range(0.0f, 360.0f), Axis::Up);
        const float scale = species->scale * random.Range(MinTreeScale, MaxTreeScale);
        // The place is stored relative to the terrain, hence `foot`, while the tests above used
        // the world position.
        data.trees[species - Woodland].places.push_back({foot - Axis::Up * RootDepth, rotation, Vec3(scale)});
    }
}

}  // namespace Tervane
