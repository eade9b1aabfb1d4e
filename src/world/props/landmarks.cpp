#include "world/props/landmarks.h"

#include "platform/physics/collider.h"

namespace Tervane {
namespace {

constexpr float HayGateAside = 0.9f;     ///< m from the road's edge
constexpr float StoneGateAside = 1.05f;  ///< m from the road's edge
/// m of road each way from a landmark's point: the stretch that its gates and barriers mark. They stand at its very
/// edge, where a widened corner may reach them, so only the rest of the road is kept off their footprints.
constexpr float OwnStretchReach = 10.0f;

/// Where a landmark stands: the frame of its point, and the stretch of road it belongs to.
struct LandmarkSite {
    RoadFrame frame;
    SegmentRange own;
};

void SpawnPair(const PropSite& site, const LandmarkSite& at, const PropKind& kind, float beyondEdge, Quat rotation) {
    for (const Side side : BothSides) {
        site.SpawnBeside(kind, at.frame.At(side, site.halfRoad + beyondEdge), rotation, at.own);
    }
}

void SpawnFarmhouse(const PropSite& site, const RoadFrame& frame, Side side) {
    constexpr float Aside = 14.0f;        // m from the road's edge
    constexpr float KeepoutExtra = 5.0f;  // m
    constexpr float DugIn = 0.3f;         // m
    constexpr float HouseReach = 7.5f;    // m: half the diagonal of the roof, which overhangs the walls

    const Vec3 place = frame.At(side, site.halfRoad + Aside);
    if (IsInsideKeepout(site.keepouts, place, KeepoutExtra)) return;
    // Where the road comes back, as past a hairpin, the house would stand across it.
    if (!site.corridor.IsProfileRoadClear(place, HouseReach)) return;

    SceneObject& house =
        site.parent.CreateChild("SardinianFarmhouse", {site.corridor.OnGround(place, -DugIn), frame.AlongRoad()});
    AddBlock(house, "Walls", {.position = {0.0f, 2.4f, 0.0f}, .scale = {8.5f, 4.8f, 11.0f}}, site.houseMat)
        .AddComponent<BoxCollider>();
    AddBlock(house, "Roof", {.position = {0.0f, 5.1f, 0.0f}, .scale = {9.2f, 0.7f, 11.8f}}, site.roofMat);
    AddDressing(house, "Props/FarmhouseDressing");
}

/// Three barriers with a cone in each gap.
void SpawnSpectatorZone(const PropSite& site, const LandmarkSite& at, Side side) {
    constexpr float Aside = 1.9f;    // m from the road's edge
    constexpr float Spacing = 3.0f;  // m

    for (int i = -2; i <= 2; ++i) {
        const Vec3 place = at.frame.At(side, site.halfRoad + Aside, Spacing * static_cast<float>(i));
        if (i % 2 == 0) {
            site.SpawnBeside(PropKinds::TrafficBarrier, place, at.frame.FacingRoadFrom(side), at.own);
        } else {
            site.SpawnBeside(PropKinds::RallyCone, place, NoRotation, at.own);
        }
    }
}

/// Other types place nothing: the arches that a file may list come with the gates.
void SpawnVideoLandmark(const PropSite& site, const VideoLandmark& landmark) {
    const std::vector<RoadPoint>& pts = site.corridor.Points();
    const int idx = site.InnerPointAt(landmark.dist_m);
    const LandmarkSite at{RoadFrame(pts[idx], pts[idx - 1], pts[idx + 1]), StretchAround(pts, idx, OwnStretchReach)};
    const Side side = landmark.side == "left" ? Side::Left : Side::Right;

    if (landmark.type == "hay_gate") {
        SpawnPair(site, at, PropKinds::HayBale, HayGateAside, at.frame.FacingRoadFrom(Side::Left));
    } else if (landmark.type == "stone_gate") {
        SpawnPair(site, at, PropKinds::ConcreteBarrier, StoneGateAside, at.frame.AlongRoad());
    } else if (landmark.type == "farmhouse") {
        SpawnFarmhouse(site, at.frame, side);
    } else if (landmark.type == "spectator_zone") {
        SpawnSpectatorZone(site, at, side);
    }
}

}  // namespace

void SpawnLandmarks(const PropSite& site) {
    for (const VideoLandmark& landmark : site.corridor.stage->video_landmarks) SpawnVideoLandmark(site, landmark);
}

}  // namespace Tervane
