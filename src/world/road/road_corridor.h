#pragma once

#include <memory>

#include "world/road/road_carve.h"
#include "world/road/road_profile.h"

namespace Tervane {

class Terrain;

/// The road as the whole world is built around it: the extended centreline, its cut into the terrain and its widths.
///
/// Made once for a stage and then only read. Point indices count along `Points()`, and so does the profile.
struct RoadCorridor {
    std::shared_ptr<const StagePayload> stage;
    RoadCarveContext carve;
    RoadProfile profile;
    bool highDetail;                       ///< the ground is a fine height field, not the faceted terrain mesh
    const Terrain* heightField = nullptr;  ///< that field, once the scene has it

    /// The corridor along `pts`, with the wider blend and stronger wobble of a high-detail scene if `hdMode` is set.
    RoadCorridor(std::shared_ptr<const StagePayload> source, std::vector<RoadPoint> pts, bool hdMode);

    const std::vector<RoadPoint>& Points() const { return carve.pts; }
    int PointCount() const { return static_cast<int>(carve.pts.size()); }

    /// The place `beyondEdge` metres outside the driven surface at a point, at the centreline's height.
    Vec3 Beside(int i, Side side, float beyondEdge) const;

    /// The place `lift` metres above the carved terrain, straight above or below `place`.
    Vec3 OnGround(Vec3 place, float lift = 0.0f) const;

    /// Where something stands that is dug `depth` metres into the ground: deeper still if it would otherwise hang in
    /// the air above a facet of the terrain mesh or the height field.
    Vec3 DugIn(Vec3 place, float depth) const;

    /// Whether a place keeps `extraMargin` metres from the wider half of the nearest road.
    bool IsProfileRoadClear(Vec3 place, float extraMargin) const;
    /// The same for the road outside `ignored`.
    bool IsProfileRoadClear(Vec3 place, float extraMargin, SegmentRange ignored) const;
};

}  // namespace Tervane
