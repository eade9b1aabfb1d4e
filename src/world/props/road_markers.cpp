/*
 * Puts up split boards at sector ends and signs at sharp corners. Both find a corridor point from
 * a distance along the stage, then look for a foot beside it. A taken spot costs only that one
 * marker, and the rest go on. No keep-outs are added, so later props may come close to these
 * markers.
 */
#include "world/props/road_markers.h"

#include <optional>

#include "data/rally_sector_system.h"
#include "platform/core/format.h"

namespace Tervane {
namespace {

/// Where a marker stands, in metres.
struct Spot {
    float beyondEdge;
    float roadMargin;  ///< that it must keep from any stretch of road
    float maxDrop;     ///< below the road
};

// In each spot the margin is smaller than the offset, here 0.9 m against 1.65 m. Otherwise a
// marker would be turned down by the very road it stands beside.
constexpr Spot BoardSpot{1.65f, 0.9f, 0.1f};
constexpr Spot ChevronSpot{1.85f, 1.0f, 0.15f};
constexpr Spot BarrierSpot{1.15f, 0.75f, 0.12f};

struct CornerBarrier {
    // Counted in corridor points, not metres, so the length of the row follows their spacing.
    int pointsAfterApex;
    const PropKind& kind;
};

// An apex at point 50 gets barriers at 48, 50, 52 and 54, so the row reaches farther past the
// corner than before it.
constexpr CornerBarrier CornerBarriers[] = {
    {-2, PropKinds::YellowBarrier},
    {0, PropKinds::MetalBarrier},
    {2, PropKinds::MetalBarrier},
    {4, PropKinds::YellowBarrier},
};

// A lower number is a sharper corner, so notes above this get no markers.
constexpr int MildestMarkedSeverity = 2;

/// None when the spot is taken.
std::optional<Vec3> FindFoot(const PropSite& site, int i, Side side, const Spot& spot) {
    const Vec3 place = site.corridor.Beside(i, side, spot.beyondEdge);
    if (!site.IsFree(place, spot.roadMargin)) return std::nullopt;
    // The foot may lie above the ground on a falling slope, so it must be used as it is and not be
    // put back on the ground.
    return site.InSight(place, i, spot.maxDrop);
}

void SpawnSectorSplitBoard(const PropSite& site, std::string name, Vec3 foot, Vec3 fwd) {
    SceneObject& marker = site.parent.CreateChild(std::move(name), {foot, LookRotation(fwd)});
    AddBlock(marker, "Post", {.position = {0.0f, 0.9f, 0.0f}, .scale = {0.1f, 1.8f, 0.1f}}, site.archMat);
    AddBlock(marker, "Board", {.position = {0.0f, 1.55f, 0.0f}, .scale = {0.72f, 0.48f, 0.08f}}, site.accentMat);
    AddDressing(marker, "Props/SplitBoardDressing");
}

void MarkCorner(const PropSite& site, int apex, Side outside) {
    const RoadProfile& profile = site.corridor.profile;
    if (const std::optional<Vec3> foot = FindFoot(site, apex, outside, ChevronSpot)) {
        const Transform pose{*foot + Axis::Up * 0.85f, LookRotation(profile.fwd[apex])};
        // Turned along the road, the block is 1.8 m long beside it and only 0.16 m thick across
        // it.
        AddBlock(site.parent, "CornerChevron", {pose.position, pose.rotation, {0.16f, 1.55f, 1.8f}}, site.chevronMat);
        AddDressing(site.parent, "Props/ChevronDressing", pose);
    }
    for (const CornerBarrier& barrier : CornerBarriers) {
        // Near either end the row would run off the corridor: with the apex at 1, the first
        // barrier asks for point -1 and gets 1.
        const int i = Clamp(apex + barrier.pointsAfterApex, 1, site.corridor.PointCount() - 2);
        if (const std::optional<Vec3> foot = FindFoot(site, i, outside, BarrierSpot)) {
            // Spawned directly, because `SpawnOnGround` would drop the barrier to the terrain and
            // lose the height that `FindFoot` chose.
            SpawnPropPrefab(site.parent, barrier.kind, *foot, LookRotation(-profile.Outward(i, outside)));
        }
    }
}

}  // namespace

void SpawnSplitBoards(const PropSite& site) {
    const SectorPlan plan = RallySectorSystem::Build(site.corridor.stage.get());
    // Three sectors give SplitMarker_1 and SplitMarker_2. A plan with one sector or none gives no
    // board.
    for (int sector = 0; sector < plan.count - 1; ++sector) {
        const int i = site.InnerPointAt(plan.endDistances[sector]);
        if (const std::optional<Vec3> foot = FindFoot(site, i, Side::Right, BoardSpot)) {
            SpawnSectorSplitBoard(site, Format("SplitMarker_{}", sector + 1), *foot, site.corridor.profile.fwd[i]);
        }
    }
}

void SpawnCornerMarkers(const PropSite& site) {
    const StagePayload& stage = *site.corridor.stage;
    for (std::size_t i = 0; i < stage.pacenotes.size(); ++i) {
        const PacenoteData& note = stage.pacenotes[i];
        // Goes by the note's place in the whole list, not among the mild ones: of four mild notes
        // at 0 to 3, a long stage marks 0 and 2. Sharper corners are never thinned out.
        const bool thinnedOut = IsLongStage(stage) && note.severity == MildestMarkedSeverity && i % 2 == 1;
        if (note.severity > MildestMarkedSeverity || thinnedOut) continue;

        const int apex = FindPointIndexAtDist(site.corridor.Points(), note.peak_distance_m);
        // Skipped, not clamped as split boards are, since a chevron moved to another point would
        // no longer mark its corner.
        if (apex < 1 || apex > site.corridor.PointCount() - 2) continue;
        MarkCorner(site, apex, OutsideOf(note));
    }
}

}  // namespace Tervane
