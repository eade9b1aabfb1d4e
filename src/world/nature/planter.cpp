/*
 * Scatters plants along the road and around the stage's listed trees, and collects a world matrix
 * for each one in a list per kind. Control runs from a strip or a listed tree to a drawn spot,
 * then a test against road and keep-outs, then scale, yaw and kind. Both passes share one
 * generator and add to the same lists, so the order of the passes, the strips and the draws
 * decides the landscape. Rocks, and trees near the road, spawn colliders as they are placed.
 */
#include "world/nature/planter.h"

#include <algorithm>

#include "platform/assets/packaged_assets.h"
#include "world/nature/nature_colliders.h"

namespace Tervane {
namespace {

constexpr std::uint32_t Seed = 777;
constexpr float HdSetBack = 5.1f;     ///< m
constexpr float SolidWithin = 28.0f;  ///< m from the road's edge; no car gets to the trees beyond
constexpr float TuftChance = 0.66f;
constexpr float FarMaquisChance = 0.6f;
constexpr Vec3 StandInRockCenter{0.0f, 0.45f, 0.0f};  ///< m above its foot, for a rock whose model is missing or empty
constexpr Vec3 StandInRockSize{1.4f};                 ///< m

float RockChance(std::string_view edge) { return edge == "rock_bank" ? 0.72f : edge == "scrub" ? 0.28f : 0.15f; }

}  // namespace

// Conifers are tested first, so they win if both flags are set. The span points at constant tables
// and stays valid after the call.
TreeMix Climate::Trees() const {
    if (alpineConifers) return AlpineTrees;
    return mediterranean ? MediterraneanTrees : BroadleafTrees;
}

// The corridor and the collider parent are held by reference and must outlive the planter.
Planter::Planter(const RoadCorridor& corridor, std::vector<KeepoutZone> keepouts, SceneObject& colliders,
                 Climate climate, const VegetationDensity& density)
    : _corridor(corridor),
      _keepouts(std::move(keepouts)),
      _colliders(colliders),
      _climate(climate),
      _density(density),
      _hdExtra(corridor.highDetail ? HdSetBack : 0.0f),
      _rng(Seed) {
    const Bounds anyRock = Bounds::Around(StandInRockCenter, StandInRockSize);
    // Bounds are measured once and kept in the order of `RockKinds`, so the one index that
    // `PlantRock` draws picks both a model and its bounds.
    for (std::size_t k = 0; k < RockKinds.size(); ++k) {
        _rockBounds[k] = ComputePrefabRootBounds(LoadTemplate(ModelOf(RockKinds[k]).resourcePath).get(), anyRock);
    }
}

void Planter::PlantRoadside() {
    struct Strip {
        void (Planter::*plant)(const Verge&);
        float spacing;  // m
        bool grows;
        float next;  // m along the stage at which it is due
    };
    // The corridor needs at least one point, since the start is read from the first.
    const float start = _corridor.Points().front().dist_m;
    // Strips due at the same point draw from the generator in this order, so moving a row changes
    // the plants that follow.
    Strip strips[] = {
        {&Planter::PlantGrass, _density.grassSpacing, true, start},
        {&Planter::PlantTufts, _density.tuftSpacing, _corridor.highDetail, start},
        {&Planter::PlantMaquis, _density.maquisSpacing, _climate.mediterranean, start},
        {&Planter::PlantBushes, _density.bushSpacing, true, start},
        {&Planter::PlantRock, _density.rockSpacing, true, start},
        {&Planter::PlantTreeRows, _density.treeSpacing, true, start},
    };

    for (int i = 1; i < _corridor.PointCount() - 1; ++i) {
        const RoadPoint& point = _corridor.Points()[i];
        const VideoSegment* segment = SegmentBeside(*_corridor.stage, point);
        // Due distances stand still over an uncovered stretch, so a strip that fell due there
        // plants at the first covered point after it.
        if (!segment) continue;
        for (Strip& strip : strips) {
            if (!strip.grows || point.dist_m < strip.next) continue;
            // The next distance counts from this point, not from the one that was due, so gaps
            // round up to a road point. With points 2 m apart and a spacing of 3.2 m, planting at
            // 10 m sets 13.2 m, and the next planting falls at 14 m.
            strip.next = point.dist_m + strip.spacing;
            for (const Side side : BothSides) (this->*strip.plant)({i, side, EdgeOf(*segment, side)});
        }
    }
}

Planter::ForestCount Planter::PlantForest() {
    ForestCount count;
    for (const ForestTree& tree : _corridor.stage->forest_trees) {
        // Candidate 0 is the tree where the stage put it; the others are copies scattered about
        // it. Ten trees with three candidates make 30 attempts, which placed and rejected add up
        // to.
        for (int candidate = 0; candidate < _density.forestCandidates; ++candidate) {
            ++(PlantForestTree(tree, candidate > 0) ? count.placed : count.rejected);
        }
    }
    return count;
}

void Planter::PlantGrass(const Verge& verge) { PlantUndergrowth(verge, Strips::Grass, _density.grassSpacing); }

void Planter::PlantTufts(const Verge& verge) {
    if (_rng.Next() <= TuftChance) PlantUndergrowth(verge, Strips::Tufts, _density.tuftSpacing);
}

void Planter::PlantMaquis(const Verge& verge) {
    // Drawn before the near strip takes its own draws; moving it below would shift the sequence
    // for everything after it.
    const bool alsoFar = _rng.Next() < FarMaquisChance;
    PlantUndergrowth(verge, Strips::NearMaquis, _density.maquisSpacing);
    if (alsoFar) PlantUndergrowth(verge, Strips::FarMaquis, _density.maquisSpacing);
}

void Planter::PlantBushes(const Verge& verge) {
    const int rows = DrawBushRows(verge.edge);
    for (int row = 0; row < rows; ++row) PlantUndergrowth(verge, Strips::BushRows[row], _density.bushSpacing);
}

void Planter::PlantRock(const Verge& verge) {
    constexpr float MinScale = 0.75f;
    constexpr float ScaleSpread = 0.85f;
    constexpr float Sink = 0.45f;  // m at scale 1

    if (_rng.Next() >= RockChance(verge.edge)) return;
    const std::optional<Spot> spot = DrawSpot(verge, Strips::Rocks, _density.rockSpacing);
    if (!spot) return;

    const float scale = MinScale + ScaleSpread * _rng.Next();
    const Quat rotation = DrawYaw();
    const int kind = _rng.Index(RockKinds.size());
    // The sink grows with the rock: at scale 1.2 its foot goes 0.54 m down. Model and collider
    // take the same foot, rotation and scale, so they coincide.
    const Vec3 foot = _corridor.DugIn(spot->place, Sink * scale);
    AddInstance(RockKinds[kind], foot, rotation, scale);
    SpawnRockCollider(_colliders, foot, rotation, scale, _rockBounds[kind]);
}

void Planter::PlantTreeRows(const Verge& verge) {
    constexpr float ScaleSpread = 0.52f;
    constexpr float Sink = 0.34f;  // m

    for (int row = 0; row < _density.treeRows; ++row) {
        // A row that fails its draw or its spot does not stop the rows behind it.
        if (_rng.Next() >= (row == 0 ? FirstRowTreeChance(verge.edge) : _density.backRowTreeChance)) continue;
        const std::optional<Spot> spot = DrawSpot(verge, Strips::TreeRows[row].band, _density.treeSpacing);
        if (!spot) continue;

        const float scale = Strips::TreeRows[row].minScale + ScaleSpread * _rng.Next();
        const Quat rotation = DrawYaw();
        const Vec3 foot = _corridor.DugIn(spot->place, Sink);
        const float trunkRadius = AddStageTreeInstance(foot, rotation, scale);
        // Depth leaves out the high-detail set-back, so a first-row tree at 13 m is solid though
        // it then stands 18.1 m out. Row 0 ends at 13.5 m and is solid throughout, row 1 is solid
        // from 14 to 28 m, and row 2 starts at 38 m, beyond the limit.
        if (spot->depth <= SolidWithin) SpawnTreeTrunkCollider(_colliders, foot, scale, trunkRadius);
    }
}

bool Planter::PlantForestTree(const ForestTree& tree, bool isCopy) {
    constexpr float CopySpread = 28.0f;  // m each way
    constexpr float RoadMargin = 4.2f;   // m
    constexpr float NoScale = 0.15f;     // a tree's own scale up to this counts as not given
    constexpr float MinScale = 0.82f;
    constexpr float ScaleSpread = 0.44f;
    constexpr float Sink = 0.35f;  // m

    Vec3 place{tree.x, 0.0f, tree.z};
    if (isCopy) {
        // Maps a draw from 0 to 1 onto -28 to 28 m: 0.75 gives 14 m.
        place.x += (2.0f * _rng.Next() - 1.0f) * CopySpread;
        place.z += (2.0f * _rng.Next() - 1.0f) * CopySpread;
    }
    // A refused place costs no scale, yaw or kind draws, so a changed keep-out also alters the
    // trees planted after it.
    if (!IsFree(place, _hdExtra + RoadMargin, Strips::TreeKeepout)) return false;

    // A given scale multiplies the random one: 2 with a draw of 0.5 gives 2 × 1.04 = 2.08, while
    // 0.1 counts as 1 and gives 1.04.
    const float scale = (tree.scale > NoScale ? tree.scale : 1.0f) * (MinScale + ScaleSpread * _rng.Next());
    const Quat rotation = DrawYaw();
    const Vec3 foot = _corridor.DugIn(place, Sink);
    const float trunkRadius = AddStageTreeInstance(foot, rotation, scale);
    // A place that is not clear by 28 m has road within that distance, so its trunk must be solid.
    // Copies get no collider however near they stand.
    if (!isCopy && !_corridor.IsProfileRoadClear(place, SolidWithin)) {
        SpawnTreeTrunkCollider(_colliders, foot, scale, trunkRadius);
    }
    return true;
}

// Takes a draw only for `open_field` and `rock_bank`, so changing a segment's edge also shifts
// later draws.
int Planter::DrawBushRows(std::string_view edge) {
    if (edge == "scrub" || edge == "dense_trees") return _density.bushRows;
    if (edge == "open_field") return _rng.Next() < _density.openFieldBushChance ? 1 : 0;
    if (edge == "rock_bank") return _rng.Next() < _density.rockBankBushChance ? 1 : 0;
    return 0;
}

float Planter::FirstRowTreeChance(std::string_view edge) const {
    if (edge == "dense_trees") return _density.denseTreeChance;
    return edge == "scrub" ? _density.scrubTreeChance : _density.plainTreeChance;
}

void Planter::PlantUndergrowth(const Verge& verge, const Undergrowth& kind, float spacing) {
    const std::optional<Spot> spot = DrawSpot(verge, kind.band, spacing);
    if (!spot) return;
    // Separate statements fix the order of these draws. C++ leaves the order of argument
    // evaluation open, so drawing inside the `AddInstance` call could give different plants from
    // one compiler to another.
    const float scale = kind.minScale + kind.scaleSpread * _rng.Next();
    const Quat rotation = DrawYaw();
    const Plant plant = kind.kinds[_rng.Next() < kind.firstShare ? 0 : 1];
    AddInstance(plant, _corridor.DugIn(spot->place, kind.sink), rotation, scale);
}

std::optional<Planter::Spot> Planter::DrawSpot(const Verge& verge, const Band& band, float spacing) {
    const float depth = band.from + band.width * _rng.Next();
    // Centred on the road point: a spread of 0.9 with a spacing of 3.4 m reaches 1.53 m either
    // way.
    const float along = band.alongSpread > 0.0f ? (_rng.Next() - 0.5f) * spacing * band.alongSpread : 0.0f;
    const Vec3 place = _corridor.Beside(verge.point, verge.side, depth + (band.inHd != InHd::Same ? _hdExtra : 0.0f)) +
                       _corridor.profile.fwd[verge.point] * along;
    // The set-back above moves the place away from its own stretch only. `KeptBack` widens the
    // margin to other stretches too, from 3.8 to 8.9 m for the first tree row.
    if (!IsFree(place, band.roadMargin + (band.inHd == InHd::KeptBack ? _hdExtra : 0.0f), band.keepoutExtra)) {
        return std::nullopt;
    }
    return Spot{place, depth};
}

bool Planter::IsFree(Vec3 place, float roadMargin, float keepoutExtra) const {
    return _corridor.IsProfileRoadClear(place, roadMargin) && !IsInsideKeepout(_keepouts, place, keepoutExtra);
}

Quat Planter::DrawYaw() { return AngleAxis(360.0f * _rng.Next(), Axis::Up); }

float Planter::AddStageTreeInstance(Vec3 pos, Quat rot, float baseScale) {
    const float draw = _rng.Next();
    const TreeMix mix = _climate.Trees();
    // Takes the first row whose limit exceeds the draw: 0.5 among the alpine trees passes 0.3 and
    // stops at 0.68, `ConiferMedium`. Limits must rise and end at 1, or a high draw would find no
    // row to dereference.
    const TreeShare& kind = *std::ranges::find_if(mix, [&](const TreeShare& share) { return draw < share.below; });
    AddInstance(kind.plant, pos, rot, baseScale * kind.scale);
    return kind.trunkRadius;
}

void Planter::AddInstance(Plant plant, Vec3 pos, Quat rot, float scale) {
    _instances[static_cast<int>(plant)].push_back(Transform{pos, rot, Vec3(scale)}.Matrix());
}

}  // namespace Tervane
