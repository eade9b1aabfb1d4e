#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/random.h"
#include "world/keepout_zones.h"
#include "world/nature/plants.h"
#include "world/nature/strips.h"
#include "world/nature/vegetation_density.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// What a stage is planted with.
struct Climate {
    bool mediterranean = false;  ///< maquis lines the road
    bool alpineConifers = false;

    TreeMix Trees() const;
};

/// Decides where a stage's plants stand, and gives those near the road their colliders.
///
/// It lives for one pass. Every choice comes from one seeded generator, so the order of the draws fixes the landscape.
class Planter {
public:
    struct ForestCount {
        int placed = 0;
        int rejected = 0;
    };

    Planter(const RoadCorridor& corridor, std::vector<KeepoutZone> keepouts, SceneObject& colliders, Climate climate,
            const VegetationDensity& density);

    /// Strips of grass, bushes, rocks and trees along each stretch that a roadside segment covers.
    void PlantRoadside();

    /// The stage's own trees, each with a few copies around it.
    ForestCount PlantForest();

    std::span<const Mat4> Instances(Plant plant) const { return _instances[static_cast<int>(plant)]; }

private:
    /// One side of the road at one point.
    struct Verge {
        int point;
        Side side;
        std::string_view edge;  ///< what lines it
    };

    struct Spot {
        Vec3 place;
        float depth;  ///< m beyond the road's edge, not counting the high-detail set-back
    };

    void PlantGrass(const Verge& verge);
    void PlantTufts(const Verge& verge);
    void PlantMaquis(const Verge& verge);
    void PlantBushes(const Verge& verge);
    void PlantRock(const Verge& verge);
    void PlantTreeRows(const Verge& verge);
    bool PlantForestTree(const ForestTree& tree, bool isCopy);

    int DrawBushRows(std::string_view edge);
    float FirstRowTreeChance(std::string_view edge) const;
    void PlantUndergrowth(const Verge& verge, const Undergrowth& kind, float spacing);

    /// Draws a place in the band; none when it is too near the road or a keep-out.
    std::optional<Spot> DrawSpot(const Verge& verge, const Band& band, float spacing);
    bool IsFree(Vec3 place, float roadMargin, float keepoutExtra) const;
    Quat DrawYaw();

    /// Draws the kind of tree, and returns its trunk's radius at scale 1.
    float AddStageTreeInstance(Vec3 pos, Quat rot, float baseScale);
    void AddInstance(Plant plant, Vec3 pos, Quat rot, float scale);

    const RoadCorridor& _corridor;
    std::vector<KeepoutZone> _keepouts;
    SceneObject& _colliders;
    Climate _climate;
    VegetationDensity _density;
    float _hdExtra;  ///< m by which a high-detail scene sets its plants back from the road
    std::array<Bounds, RockKinds.size()> _rockBounds;
    Random _rng;
    std::array<std::vector<Mat4>, PlantModels.size()> _instances;
};

}  // namespace Tervane
