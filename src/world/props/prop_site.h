#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/material.h"
#include "world/keepout_zones.h"
#include "world/props/prop_kinds.h"
#include "world/road/road_corridor.h"

namespace Tervane {

/// What the steps of the props pass share: where things go, what they must keep clear of and what they are painted
/// with. It lives for one pass.
struct PropSite {
    SceneObject& parent;
    const RoadCorridor& corridor;
    std::vector<KeepoutZone> keepouts;
    float halfRoad;  ///< m, by the stage's nominal width

    std::shared_ptr<Material> archMat;
    std::shared_ptr<Material> accentMat;
    std::shared_ptr<Material> chevronMat;
    std::shared_ptr<Material> houseMat;
    std::shared_ptr<Material> roofMat;

    PropSite(SceneObject& props, const RoadCorridor& road);

    /// Whether a place keeps `roadMargin` metres from the road's edge and `keepoutExtra` from the keep-outs.
    bool IsFree(Vec3 place, float roadMargin, float keepoutExtra = 0.0f) const;

    /// The ground at a place beside point `i`, but at most `maxDrop` metres below the road, so that a marker on a
    /// falling slope stays in the driver's sight.
    Vec3 InSight(Vec3 place, int i, float maxDrop) const;

    /// The point at a distance along the stage, kept off both ends. The corridor must have three points.
    int InnerPointAt(float distM) const;

    SceneObject* SpawnOnGround(const PropKind& kind, Vec3 place, Quat rotation) const;
    /// Does nothing inside a keep-out that has grown by `keepoutExtra` metres.
    void SpawnUnlessKeptOut(const PropKind& kind, Vec3 place, Quat rotation, float keepoutExtra = 0.0f) const;
    /// The same for a prop that stands at the edge of the stretch `own` on purpose. It is left out too where any other
    /// stretch of road would reach its footprint.
    void SpawnBeside(const PropKind& kind, Vec3 place, Quat rotation, SegmentRange own) const;
};

/// A place on the centreline with its level directions.
struct RoadFrame {
    Vec3 origin;
    Vec3 fwd;

    /// At `point`, heading from `from` to `to`.
    RoadFrame(const RoadPoint& point, const RoadPoint& from, const RoadPoint& to)
        : origin(point.Position()), fwd(HeadingOf(FlatStep(from, to), 1e-5f)) {}

    /// `aside` metres from the centreline and `ahead` metres along it.
    Vec3 At(Side side, float aside, float ahead = 0.0f) const {
        return origin + fwd * ahead + RightOf(fwd) * (Sign(side) * aside);
    }
    Quat AlongRoad() const { return LookRotation(fwd); }
    Quat FacingRoadFrom(Side side) const { return LookRotation(RightOf(fwd) * -Sign(side)); }
};

/// A painted cube that does not collide.
SceneObject& AddBlock(SceneObject& parent, std::string name, const Transform& local,
                      std::shared_ptr<Material> material);

/// Lays a packaged model over plain blocks. It does not collide; when it is missing, the blocks stay bare.
void AddDressing(SceneObject& parent, std::string_view resourcePath, const Transform& local = {});

}  // namespace Tervane
