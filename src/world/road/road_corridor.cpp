/*
 * Places things beside the road and on the carved ground, and tests their clearance from the road.
 * The constructor builds the cut first and then the widths along the same points, so that the
 * index of the nearest point found in the cut also finds its width in the profile.
 */
#include "world/road/road_corridor.h"

#include <algorithm>

#include "platform/assets/terrain.h"
#include "world/road/terrain_cells.h"

namespace Tervane {
namespace {

bool ClearsHalfRoad(const NearestRoad& road, const RoadProfile& profile, float extraMargin) {
    const int i = road.nearestIdx;
    // With no road in reach the index is -1 and the distance keeps its huge default, so the arrays
    // are not touched.
    const float halfRoad = i < 0 ? 0.0f : std::max(profile.leftHalfRoad[i], profile.rightHalfRoad[i]);
    return road.distSq >= Square(halfRoad + extraMargin);
}

}  // namespace

RoadCorridor::RoadCorridor(std::shared_ptr<const StagePayload> source, std::vector<RoadPoint> pts, bool hdMode)
    : stage(std::move(source)),
      carve(CreateCarveContext(*stage, std::move(pts), hdMode ? HdBlendPad : LowPolyBlendPad)),
      profile(BuildRoadProfile(*stage, carve.pts, hdMode ? HdEdgeWobble : LowPolyEdgeWobble)),
      highDetail(hdMode) {}

Vec3 RoadCorridor::Beside(int i, Side side, float beyondEdge) const {
    return carve.pts[i].Position() + profile.Outward(i, side) * (profile.HalfRoad(i, side) + beyondEdge);
}

Vec3 RoadCorridor::OnGround(Vec3 place, float lift) const {
    return {place.x, EvaluateCarvedY(carve, place.x, place.z) + lift, place.z};
}

Vec3 RoadCorridor::DugIn(Vec3 place, float depth) const {
    const Vec3 foot = OnGround(place, -depth);
    if (highDetail && !heightField) return foot;
    const float facetY = highDetail ? heightField->SurfaceHeight(place) : FacetHeight(carve, place.x, place.z);
    // With carved ground at 10, a depth of 0.5 and the facet at 9.2, the foot at 9.5 would hang in
    // the air and goes down to 8.7. With the facet at 9.8 it stays at 9.5.
    return foot.y > facetY ? Vec3(place.x, facetY - depth, place.z) : foot;
}

bool RoadCorridor::IsProfileRoadClear(Vec3 place, float extraMargin) const {
    return ClearsHalfRoad(MinDistSqToRoadSegIdx(carve, place.x, place.z), profile, extraMargin);
}

bool RoadCorridor::IsProfileRoadClear(Vec3 place, float extraMargin, SegmentRange ignored) const {
    return ClearsHalfRoad(MinDistSqToRoadSegIdx(carve, place.x, place.z, ignored), profile, extraMargin);
}

}  // namespace Tervane
