/*
 * Walks the road at a near-even pace, finds the segment beside each stop and dresses both edges by
 * what it names. Fence posts, rails and wall blocks are gathered in two buffers, which become
 * scene objects only after the walk has ended, while barriers, bales and wall dressing are spawned
 * along the way. One seeded generator feeds each draw, so adding, dropping or swapping a draw
 * shifts all that comes after it. The keep-outs are only read here, so they must be complete
 * before the walk begins.
 */
#include "world/props/edge_walk.h"

#include <optional>

#include "platform/core/random.h"
#include "world/low_poly_mesh_buffer.h"
#include "world/world_objects.h"

namespace Tervane {
namespace {

constexpr std::uint32_t Seed = 42;
constexpr float FirstStop = 8.0f;              ///< m along the stage
constexpr float StopStep = 12.0f;              ///< m
constexpr float LongStageStopStep = 22.0f;     ///< m
constexpr float BlockSpacing = 3.1f;           ///< m between the three blocks of a wall
constexpr Vec3 PostSize{0.15f, 1.05f, 0.15f};  ///< m
constexpr float PostCenterY = 0.52f;           ///< m above its foot
constexpr float BlockCenterY = 0.44f;          ///< m above its foot
constexpr Color PostColor{0.44f, 0.33f, 0.21f};
constexpr Color StoneColor{0.58f, 0.55f, 0.49f};

struct Rail {
    float height;  ///< m above a post's foot
    float shade;
};

// Each shade multiplies PostColor, so the upper rail comes out lighter than the posts (red 0.44 *
// 1.1 = 0.484) and the lower one darker (0.418).
constexpr Rail Rails[] = {{0.82f, 1.1f}, {0.45f, 0.95f}};

/// A loose prop that a segment scatters along one side.
struct Scattered {
    std::string_view word;
    float chance;  ///< at each stop
    Side side;
    float beyondEdge;  ///< m
    const PropKind& kind;
};

// With stops 12 m apart, a chance of 0.3 means about one barrier per 40 m of a segment that names
// the word, before blocked places are taken off.
constexpr Scattered ScatteredProps[] = {
    {"spectator_tape", 0.3f, Side::Right, 2.5f, PropKinds::TrafficBarrier},
    {"hay_bales", 0.24f, Side::Left, 2.1f, PropKinds::HayBale},
};

/// Stops every few metres along the road. The order of its draws fixes the layout.
class EdgeWalk {
public:
    LowPolyMeshBuffer foliageBuf;   ///< rails
    LowPolyMeshBuffer colliderBuf;  ///< posts and wall blocks

    // Keeps references to the site and its corridor, so both must outlive the walk.
    explicit EdgeWalk(const PropSite& site)
        : _site(site), _corridor(site.corridor), _step(IsLongStage(*_corridor.stage) ? LongStageStopStep : StopStep) {}

    void Run() {
        float nextStop = FirstStop;
        for (int i = 1; i < _corridor.PointCount() - 1; ++i) {
            const RoadPoint& point = _corridor.Points()[i];
            if (point.dist_m < nextStop) continue;
            // Counted from the point reached, not from the distance aimed at, so stops are never
            // closer than a step. With points every 5 m and a step of 12 m, the first stop is at
            // 10 m, the next threshold is 22 m and the second stop is at 25 m. A stop with no
            // segment beside it still uses up its step.
            nextStop = point.dist_m + _step;
            if (const VideoSegment* segment = SegmentBeside(*_corridor.stage, point)) StopAt(i, *segment);
        }
    }

private:
    void StopAt(int i, const VideoSegment& segment) {
        // Two statements, because they fix which side draws first. As arguments of one call, the
        // compiler could choose the order and so the layout.
        const Vec3 left = DrawPlace(i, Side::Left);
        const Vec3 right = DrawPlace(i, Side::Right);
        const Vec3 fwd = _corridor.profile.fwd[i];
        _lastLeftPost = LineEdge(segment.left_edge, left, fwd, _lastLeftPost);
        _lastRightPost = LineEdge(segment.right_edge, right, fwd, _lastRightPost);
        for (const std::string& word : segment.landmarks) Scatter(word, i);
    }

    // A draw of 0.5 puts the foot 3.4 + 4.2 * 0.5 = 5.5 m from the road's edge. Each stop draws
    // afresh, so a fence wanders in and out instead of running parallel to the road.
    Vec3 DrawPlace(int i, Side side) {
        constexpr float Nearest = 3.4f;  // m from the road's edge
        constexpr float Spread = 4.2f;   // m
        constexpr float Sink = 0.24f;    // m
        return _corridor.DugIn(_corridor.Beside(i, side, Nearest + Spread * _rng.Next()), Sink);
    }

    // The wall is straight even where the road bends, so the middles of its two outer blocks are
    // tested against the road as well. The keep-outs are tested at the centre only, with extra
    // metres to make up for the length. Fence posts go through the same test.
    bool HasRoomForWall(Vec3 place, Vec3 fwd) const {
        constexpr float RoadMargin = 2.6f;    // m
        constexpr float KeepoutExtra = 3.5f;  // m
        return _site.IsFree(place, RoadMargin, KeepoutExtra) &&
               _corridor.IsProfileRoadClear(place + fwd * BlockSpacing, RoadMargin) &&
               _corridor.IsProfileRoadClear(place - fwd * BlockSpacing, RoadMargin);
    }

    /// Returns the post that a fence can go on from, if it set one.
    std::optional<Vec3> LineEdge(std::string_view edgeType, Vec3 foot, Vec3 fwd, std::optional<Vec3> lastPost) {
        // An empty result also breaks the fence: the next post on this side gets no rails back
        // across the blocked stop.
        if (!HasRoomForWall(foot, fwd)) return std::nullopt;
        if (edgeType != "fence") {
            AddBatchedEdgeProp(edgeType, foot, fwd);
            return std::nullopt;
        }
        colliderBuf.AddBox(foot + Axis::Up * PostCenterY, fwd, PostSize, PostColor);
        if (lastPost && CanBeRailed(*lastPost, foot)) AddRails(*lastPost, foot);
        return foot;
    }

    bool CanBeRailed(Vec3 from, Vec3 to) const {
        constexpr float MinSpan = 1.5f;  // m
        constexpr float MaxSpanInSteps = 1.9f;
        constexpr float RoadMargin = 2.2f;    // m; a rail must not cut across a bend
        constexpr float KeepoutExtra = 2.0f;  // m
        const float span = distance(from, to);
        // With 12 m steps the limit is 22.8 m: a post 15 m on is joined, but one two stops away on
        // a straight is at least 24 m off and is not. Only the middle of the span is tested for
        // room.
        return span >= MinSpan && span <= MaxSpanInSteps * _step &&
               _site.IsFree((from + to) / 2.0f, RoadMargin, KeepoutExtra);
    }

    // Rails go into the buffer that does not collide, so only the posts can stop a car.
    void AddRails(Vec3 from, Vec3 to) {
        constexpr float Width = 0.07f;   // m
        constexpr float Height = 0.09f;  // m
        for (const Rail& rail : Rails) {
            const Vec3 lift = Axis::Up * rail.height;
            foliageBuf.AddBeam(from + lift, to + lift, Width, Height, PostColor * rail.shade);
        }
    }

    void AddBatchedEdgeProp(std::string_view edgeType, Vec3 foot, Vec3 fwd) {
        // Leaves before any draw, so an edge type without a batched form does not disturb the
        // layout further on.
        if (edgeType != "stone_wall") return;
        // Blocks 3.05 m long at a spacing of 3.1 m leave gaps of 5 cm, and the whole wall is 9.25
        // m long.
        for (const float along : {-BlockSpacing, 0.0f, BlockSpacing}) {
            const float shade = 0.92f + 0.16f * _rng.Next();
            // The centre stays at 0.44 m whatever the height, so a block of 0.88 m just reaches
            // the foot, and a taller one grows down as well as up.
            const float height = 0.88f + 0.16f * _rng.Next();
            const Vec3 size{0.68f, height, 3.05f};
            colliderBuf.AddBox(foot + fwd * along + Axis::Up * BlockCenterY, fwd, size, StoneColor * shade);
        }
        AddDressing(_site.parent, "Props/FieldWallDressing", {foot, LookRotation(fwd)});
    }

    void Scatter(std::string_view word, int i) {
        constexpr float RoadMargin = 1.5f;  // m
        for (const Scattered& prop : ScatteredProps) {
            // The draw comes after the word test and before the test for room. Words without a
            // prop cost no draw, and a blocked place costs the same one as a free place.
            if (prop.word != word || _rng.Next() >= prop.chance) continue;
            const Vec3 place = _corridor.Beside(i, prop.side, prop.beyondEdge);
            if (!_site.IsFree(place, RoadMargin)) continue;
            _site.SpawnOnGround(prop.kind, place, LookRotation(-_corridor.profile.Outward(i, prop.side)));
        }
    }

    const PropSite& _site;
    const RoadCorridor& _corridor;
    float _step;  ///< m between stops
    Random _rng{Seed};
    // The post set at the last stop on each side. Empty at the start, after a blocked stop and
    // after any edge that is not a fence.
    std::optional<Vec3> _lastLeftPost;
    std::optional<Vec3> _lastRightPost;
};

}  // namespace

void WalkRoadEdges(const PropSite& site, const std::shared_ptr<Material>& vertexColorMat) {
    EdgeWalk walk(site);
    walk.Run();
    // A stage without fences or walls leaves a buffer empty, and then no object is made for it.
    if (walk.foliageBuf.HasGeometry()) {
        CreateMeshObject(site.parent, "RoadsideFoliageBatch", walk.foliageBuf.ToMesh("RoadsideFoliage"),
                         vertexColorMat);
    }
    if (walk.colliderBuf.HasGeometry()) {
        CreateSolidMeshObject(site.parent, "RoadsideColliderBatch", walk.colliderBuf.ToMesh("RoadsideObstacles"),
                              vertexColorMat);
    }
}

}  // namespace Tervane
