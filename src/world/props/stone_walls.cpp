#include "world/props/stone_walls.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/assets/packaged_assets.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "world/props/gates.h"
#include "world/props/wall_segment_mesh.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

constexpr float WallCoverage = 0.7f;   ///< share of the sections in which a wall may begin
constexpr float WallSectionM = 24.0f;  ///< m
constexpr float RunOnChance = 0.85f;   ///< that a wall goes on into one of the other sections
constexpr float GapStepM = 6.0f;       ///< m
constexpr float GapChance = 0.1f;
constexpr float BeyondVerge = 0.45f;  ///< m
constexpr float DugIn = 0.3f;         ///< m below the centreline
constexpr float YawSpread = 6.0f;     ///< degrees
constexpr float GateGapM = 6.0f;      ///< m along the road on either side of a gate, for its arch's feet and barriers
constexpr std::uint32_t SegmentSeeds[] = {11, 27, 43};  ///< one mesh each, used in turn along the road
constexpr Vec3 ColliderSize{WallSegStepM, 0.9f, 0.5f};  ///< m, standing on the segment's origin

/// One of a family of hashes into [0, 1).
struct Hash {
    std::uint32_t multiplier;
    std::uint32_t offset;

    float operator()(int n) const {
        std::uint32_t x = static_cast<std::uint32_t>(n) * multiplier + offset;
        x ^= x >> 13;
        x *= 1274126177u;
        return static_cast<float>((x & 0xffffffu) ^ (x >> 16)) * 0x1p-24f;
    }
};

constexpr Hash CoverageHash{2243389215, 2527162316};
constexpr Hash RunOnHash{3738982025, 3830943992};
constexpr Hash GapHash{1131418673, 839758372};
constexpr Hash SideHash{939607539, 2335351182};
constexpr Hash YawHash{4122604293, 3639132858};
constexpr Hash LengthHash{19448131, 91961967};
constexpr Hash HeightHash{211259265, 839758372};

/// The side that has a wall at this distance, if any, given the side that had one at the point before.
std::optional<Side> WallSideAt(float distM, std::optional<Side> running) {
    const int section = FloorToInt(distM / WallSectionM);
    const bool covered = CoverageHash(section) <= WallCoverage || (running && RunOnHash(section) < RunOnChance);
    if (!covered || GapHash(FloorToInt(distM / GapStepM)) < GapChance) return std::nullopt;
    return running.value_or(SideHash(section) < 0.5f ? Side::Right : Side::Left);
}

/// m along the stage at which its gates stand.
std::vector<float> GateDistances(const StagePayload& stage) {
    std::vector<float> distances;
    if (stage.road_points.size() < 2) return distances;
    for (const int point : GatePoints(stage)) distances.push_back(stage.road_points[point].dist_m);
    return distances;
}

bool IsAtAGate(float distM, std::span<const float> gates) {
    return std::ranges::any_of(gates, [&](float gate) { return std::abs(distM - gate) < GateGapM; });
}

Transform SegmentPose(const RoadCorridor& corridor, int i, Side side) {
    const Vec3 fwd = corridor.profile.fwd[i];
    const float yaw = std::atan2(-fwd.z, fwd.x) * RadToDeg + YawSpread * (YawHash(i) - 0.5f);
    return {corridor.Beside(i, side, corridor.profile.Verge(i, side) + BeyondVerge) - Axis::Up * DugIn,
            Euler(0.0f, yaw, 0.0f),
            {0.92f + 0.22f * LengthHash(i), 0.9f + 0.25f * HeightHash(i), 1.0f}};
}

const Material* FindTexturedNatureMaterial() {
    for (const char* path : {"Nature/Rock1", "Nature/Rock2", "Nature/BushMed"}) {
        const std::shared_ptr<const ObjectTemplate> model = LoadTemplate(path);
        if (!model) continue;
        for (const ObjectTemplate::Part& part : model->Parts()) {
            for (const std::shared_ptr<Material>& material : part.node->materials) {
                if (material && material->HasProperty("_BaseMap")) return material.get();
            }
        }
    }
    return nullptr;
}

/// A pale copy of the rocks' material, so that walls and rocks are lit alike. Null when there is none to copy.
std::shared_ptr<Material> FindStoneWallMaterial() {
    const Material* rock = FindTexturedNatureMaterial();
    if (!rock) return nullptr;

    auto stone = std::make_shared<Material>(*rock);
    stone->name = "HD_WallLimestone";
    if (const auto albedo = LoadTexture("Textures/Environment/concrete_albedo")) stone->SetMainTexture(albedo);
    if (const auto bumps = LoadTexture("Textures/Environment/concrete_normal")) stone->SetTexture("_BumpMap", bumps);
    stone->SetColor("_BaseColor", {0.86f, 0.85f, 0.82f});
    return stone;
}

}  // namespace

void BuildRoadsideWalls(SceneObject& world, const RoadCorridor& corridor) {
    DiscardChild(world, WorldObjects::Walls);
    if (!corridor.stage->roadside_walls) return;
    const std::shared_ptr<Material> material = FindStoneWallMaterial();
    if (!material) return Log::Warning("[WALLS] no stone material on Rock/Bush prefabs - skipping walls");

    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const std::uint32_t seed : SegmentSeeds) meshes.push_back(BuildWallSegmentMesh(seed));
    SceneObject& walls = world.CreateChild(WorldObjects::Walls);
    const std::vector<float> gates = GateDistances(*corridor.stage);
    std::size_t count = 0;
    std::optional<Side> side;
    for (int i = 1; i < corridor.PointCount() - 1; ++i) {
        const float distM = corridor.Points()[i].dist_m;
        side = WallSideAt(distM, side);
        // A wall opens for a gate and goes on beyond it on the same side.
        if (!side || IsAtAGate(distM, gates)) continue;
        SceneObject& segment = CreateMeshObject(walls, Format("WallSeg_{}", count), meshes[count % meshes.size()],
                                                material, SegmentPose(corridor, i, *side));
        BoxCollider& box = segment.AddComponent<BoxCollider>();
        box.center = Axis::Up * (ColliderSize.y / 2.0f);
        box.size = ColliderSize;
        ++count;
    }
    Log::Info("[WALLS] placed {} dry-stone wall segments (coverage {:.1f})", count, WallCoverage);
}

float Hash01(int n) { return Hash{747796405, 2891336453}(n); }

}  // namespace Tervane
