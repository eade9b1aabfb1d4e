/*
 * Builds both gates from the stage's own road points instead of the corridor's. For each, the tent
 * picks its side first, then the arch goes up over the road, and cones and barriers follow at the
 * edges. Tent and arch leave keep-out circles in the site, which the later steps of the pass
 * respect. The gate's own furniture is tested against them too, but with the circles shrunk.
 */
#include "world/props/gates.h"

#include "platform/assets/packaged_assets.h"
#include "platform/physics/collider.h"
#include "platform/render/instantiate.h"

namespace Tervane {
namespace {

struct Gate {
    const char* archName;
    std::string_view archModel;
    const char* tentName;
    Side tentSide;  ///< where there is room for it
};

constexpr Gate StartGate{"StartArch", "Props/StartGate", "OrganizerTent_Start", Side::Right};
constexpr Gate FinishGate{"FinishArch", "Props/FinishGate", "OrganizerTent_Finish", Side::Left};

constexpr int StartGatePoint = 5;
constexpr float ArchClearance = 0.9f;  ///< m from the road's edge to a leg

void SpawnStageTent(PropSite& site, const RoadFrame& frame, const Gate& gate) {
    constexpr float Behind = 3.8f;      // m before the arch
    constexpr float Aside = 5.0f;       // m from the road's edge
    constexpr float RoadMargin = 2.5f;  // m from any other stretch of road

    // Tries the preferred side, then the other, and sets no tent if the road comes too near on
    // both.
    for (const Side side : {gate.tentSide, Opposite(gate.tentSide)}) {
        const Vec3 place = frame.At(side, site.halfRoad + Aside, -Behind);
        // On a 6 m road the tent stands 3 + 5 = 8 m from the centreline and asks for 5.5 m, so its
        // own straight stretch leaves room and it is a returning bend that turns a side down.
        if (!IsRoadClear(site.corridor.carve, place.x, place.z, site.halfRoad + RoadMargin)) continue;
        if (SceneObject* tent = site.SpawnOnGround(PropKinds::DisplayTent, place, frame.FacingRoadFrom(side))) {
            tent->name = gate.tentName;
            // Added only for a tent that was really spawned, so a missing model does not keep
            // later props off empty ground.
            site.keepouts.push_back({place.x, place.z, TentKeepoutRadius});
        }
        // The side was free, so the search ends here even if the model was missing.
        return;
    }
}

/// Stands in for a missing model. It does not collide.
void SpawnPlainArch(const PropSite& site, const RoadFrame& frame, const Gate& gate, float spanWidth) {
    SceneObject& arch = site.parent.CreateChild(gate.archName, {frame.origin, frame.AlongRoad()});
    for (const Side side : BothSides) {
        AddBlock(arch, "Leg", {.position = {Sign(side) * spanWidth / 2.0f, 2.2f, 0.0f}, .scale = {0.45f, 4.4f, 0.45f}},
                 site.archMat);
    }
    constexpr Vec3 Overhead{0.0f, 4.2f, 0.0f};
    AddBlock(arch, "Beam", {.position = Overhead, .scale = {spanWidth + 0.5f, 0.9f, 0.35f}}, site.archMat);
    // The banner is 0.4 m deep against the beam's 0.35 m, so it stands out 2.5 cm on both faces
    // instead of vanishing inside.
    AddBlock(arch, "Banner", {.position = Overhead, .scale = {spanWidth * 0.55f, 0.42f, 0.4f}}, site.accentMat);
}

void SpawnArch(const PropSite& site, const RoadFrame& frame, const Gate& gate, float spanWidth) {
    constexpr float ModelSpan = 0.94f;
    constexpr float MinScale = 6.5f;  // any lower and the car would not fit under it
    constexpr float DugIn = 0.04f;    // m

    const std::shared_ptr<const ObjectTemplate> model = LoadTemplate(gate.archModel);
    if (!model) return SpawnPlainArch(site, frame, gate, spanWidth);

    SceneObject& arch = Instantiate(*model, &site.parent);
    arch.name = gate.archName;
    // The scale is uniform, so a wider road also gets a taller arch. A 6 m road asks for a span of
    // 7.8 m and a scale of about 8.3. Below a span of 6.11 m the minimum takes over, and the arch
    // is wider than asked.
    arch.SetLocal(
        {frame.origin - Axis::Up * DugIn, frame.AlongRoad(), Vec3(std::max(MinScale, spanWidth / ModelSpan))});
    for (const Side side : BothSides) {
        // Position and size are in the model's units and grow with the arch: at a scale of 8.3 the
        // leg's collider sits about 3.8 m from the middle and is 4.6 m high. Only the legs
        // collide, so the opening stays free.
        SceneObject& leg = arch.CreateChild("GateLegCol", {.position = {Sign(side) * 0.455f, 0.28f, 0.0f}});
        leg.AddComponent<BoxCollider>().size = {0.08f, 0.56f, 0.36f};
    }
}

void SpawnGateWithEdgeProps(PropSite& site, int idx, const Gate& gate) {
    constexpr float OwnKeepout = -2.0f;    // m; the gate's furniture may stand in the outer part of its circles
    constexpr float ConeAside = 1.15f;     // m from the road's edge
    constexpr float BarrierAside = 1.35f;  // m from the road's edge
    constexpr float BarrierAhead = 3.0f;   // m after the arch

    const std::vector<RoadPoint>& road = site.corridor.stage->road_points;
    // The heading is that of the segment after the point, so `idx` may be at most the last point
    // but one.
    const RoadFrame frame(road[idx], road[idx], road[idx + 1]);
    SpawnStageTent(site, frame, gate);
    SpawnArch(site, frame, gate, 2.0f * (site.halfRoad + ArchClearance));
    site.keepouts.push_back({frame.origin.x, frame.origin.z, GateKeepoutRadius});

    for (const Side side : BothSides) {
        const Vec3 cone = frame.At(side, site.halfRoad + ConeAside);
        const Vec3 barrier = frame.At(side, site.halfRoad + BarrierAside, BarrierAhead);
        site.SpawnUnlessKeptOut(PropKinds::RallyCone, cone, NoRotation, OwnKeepout);
        site.SpawnUnlessKeptOut(PropKinds::TrafficBarrier, barrier, frame.FacingRoadFrom(side), OwnKeepout);
    }
}

}  // namespace

// A stage of 100 points gives 5 and 98. On a short one the start is pulled back to the last
// segment: with 4 points both gates stand at 2.
std::array<int, 2> GatePoints(const StagePayload& stage) {
    const int lastSegment = static_cast<int>(stage.road_points.size()) - 2;
    return {std::min(StartGatePoint, lastSegment), lastSegment};
}

void SpawnGates(PropSite& site) {
    const auto [start, finish] = GatePoints(*site.corridor.stage);
    // The start goes first, so its keep-outs already count when the finish gate's cones and
    // barriers are placed.
    SpawnGateWithEdgeProps(site, start, StartGate);
    SpawnGateWithEdgeProps(site, finish, FinishGate);
}

}  // namespace Tervane
