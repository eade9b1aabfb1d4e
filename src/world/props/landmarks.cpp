#include "world/props/landmarks.h"

#include "platform/physics/collider.h"

namespace Tervane {
namespace {

constexpr float HayGateAside = 0.9f;     ///< m from the road's edge
constexpr float StoneGateAside = 1.05f;  ///< m from the road's edge

void SpawnPair(const PropSite& site, const RoadFrame& frame, const PropKind& kind, float beyondEdge, Quat rotation) {
    for (const Side side : BothSides) {
        site.SpawnUnlessKeptOut(kind, frame.At(side, site.halfRoad + beyondEdge), rotation);
    }
}

void SpawnFarmhouse(const PropSite& site, const RoadFrame& frame, Side side) {
    constexpr float Aside = 14.0f;        // m from the road's edge
    constexpr float KeepoutExtra = 5.0f;  // m
    constexpr float DugIn = 0.3f;         // m

    const Vec3 place = frame.At(side, site.halfRoad + Aside);
    if (IsInsideKeepout(site.keepouts, place, KeepoutExtra)) return;

    SceneObject& house =
        site.parent.CreateChild("SardinianFarmhouse", {site.corridor.OnGround(place, -DugIn), frame.AlongRoad()});
    AddBlock(house, "Walls", {.position = {0.0f, 2.4f, 0.0f}, .scale = {8.5f, 4.8f, 11.0f}}, site.houseMat)
        .AddComponent<BoxCollider>();
    AddBlock(house, "Roof", {.position = {0.0f, 5.1f, 0.0f}, .scale = {9.2f, 0.7f, 11.8f}}, site.roofMat);
    AddDressing(house, "Props/FarmhouseDressing");
}

/// Three barriers with a cone in each gap.
void SpawnSpectatorZone(const PropSite& site, const RoadFrame& frame, Side side) {
    constexpr float Aside = 1.9f;    // m from the road's edge
    constexpr float Spacing = 3.0f;  // m

    for (int i = -2; i <= 2; ++i) {
        const Vec3 place = frame.At(side, site.halfRoad + Aside, Spacing * static_cast<float>(i));
        if (i % 2 == 0) {
            site.SpawnUnlessKeptOut(PropKinds::TrafficBarrier, place, frame.FacingRoadFrom(side));
        } else {
            site.SpawnUnlessKeptOut(PropKinds::RallyCone, place, NoRotation);
        }
    }
}

/// Other types place nothing: the arches that a file may list come with the gates.
void SpawnVideoLandmark(const PropSite& site, const VideoLandmark& landmark) {
    const std::vector<RoadPoint>& pts = site.corridor.Points();
    const int idx = site.InnerPointAt(landmark.dist_m);
    const RoadFrame frame(pts[idx], pts[idx - 1], pts[idx + 1]);
    const Side side = landmark.side == "left" ? Side::Left : Side::Right;

    if (landmark.type == "hay_gate") {
        SpawnPair(site, frame, PropKinds::HayBale, HayGateAside, frame.FacingRoadFrom(Side::Left));
    } else if (landmark.type == "stone_gate") {
        SpawnPair(site, frame, PropKinds::ConcreteBarrier, StoneGateAside, frame.AlongRoad());
    } else if (landmark.type == "farmhouse") {
        SpawnFarmhouse(site, frame, side);
    } else if (landmark.type == "spectator_zone") {
        SpawnSpectatorZone(site, frame, side);
    }
}

}  // namespace

void SpawnLandmarks(const PropSite& site) {
    for (const VideoLandmark& landmark : site.corridor.stage->video_landmarks) SpawnVideoLandmark(site, landmark);
}

}  // namespace Tervane
