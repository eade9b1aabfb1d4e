/*
 * Builds the road ribbon in two passes: first a row of five vertices for each point of the
 * corridor, then the triangles between successive rows. Two `Shoulder` objects carry the left and
 * right edges along the road, each correcting a new position against the one before. The second
 * pass relies on nothing but the order in which the first has appended its vertices.
 */
#include "world/road/road_mesh.h"

#include "world/world_objects.h"

namespace Tervane {
namespace {

constexpr float Lift = 0.04f;           ///< m above the centreline
constexpr float HdLift = 0.3f;          ///< m
constexpr float CrownRise = 0.02f;      ///< m
constexpr float MinAdvance = 0.04f;     ///< m from one point's edge to the next's
constexpr float MinVergeWidth = 0.06f;  ///< m
constexpr float MinVergeDrop = 0.06f;   ///< m
constexpr float MaxVergeDrop = 0.55f;   ///< m
constexpr float VergeBurial = 0.04f;    ///< m below the terrain, so that no gap shows
// The triangle indices are computed from this, so it must equal the number of vertices that
// `AddCrossSections` adds for each point.
constexpr int VerticesAcross = 5;

struct RoadColors {
    Color verge;
    Color edge;
    Color crown;
};

constexpr RoadColors GravelColors{{0.52f, 0.41f, 0.26f}, {0.70f, 0.49f, 0.30f}, {0.75f, 0.54f, 0.34f}};
constexpr RoadColors TarmacColors{{0.36f, 0.35f, 0.32f}, {0.19f, 0.20f, 0.22f}, {0.22f, 0.23f, 0.25f}};

/// Follows one side of the road from point to point.
class Shoulder {
public:
    Vec3 edge{};   ///< of the driven surface
    Vec3 verge{};  ///< the verge's outer edge

    Shoulder(const RoadCorridor& corridor, Side side) : _corridor(corridor), _side(side) {}

    // Call it for each point in turn, starting at 0: `edge` and `verge` still hold the previous
    // point's result, which the new one is measured against.
    void AdvanceTo(int i, float roadY) {
        const RoadProfile& profile = _corridor.profile;
        Vec3 nextEdge = _corridor.Beside(i, _side, 0.0f);
        Vec3 nextVerge = _corridor.Beside(i, _side, profile.Verge(i, _side));
        if (i > 0) {
            // The inside of a tight turn would otherwise run backward and fold the ribbon over.
            nextEdge = EnforceForwardEdge(nextEdge, edge, profile.fwd[i], MinAdvance);
            nextVerge = EnforceForwardEdge(nextVerge, verge, profile.fwd[i], MinAdvance);
            // This comes after both forward pushes, because they move edge and verge by different
            // amounts and can leave the verge too close to the edge or inside it.
            nextVerge = EnsureOuterSide(nextVerge, nextEdge, profile.Outward(i, _side), MinVergeWidth);
        }
        // With the road at 10.04 and the terrain at 9.90, the verge aims for 9.86, a drop of 0.18.
        // Terrain above the road still gives a drop of 0.06, and a deep hollow no more than 0.55.
        const float drop = Clamp(roadY - _corridor.OnGround(nextVerge, -VergeBurial).y, MinVergeDrop, MaxVergeDrop);
        edge = {nextEdge.x, roadY, nextEdge.z};
        verge = {nextVerge.x, roadY - drop, nextVerge.z};
    }

private:
    const RoadCorridor& _corridor;
    Side _side;
};

void AddCrossSections(Mesh& mesh, const RoadCorridor& corridor, float lift) {
    const RoadColors& colors = corridor.stage->IsTarmac() ? TarmacColors : GravelColors;
    const RoadProfile& profile = corridor.profile;
    Shoulder left(corridor, Side::Left);
    Shoulder right(corridor, Side::Right);

    for (int i = 0; i < corridor.PointCount(); ++i) {
        const RoadPoint& point = corridor.Points()[i];
        const auto addVertex = [&](Vec3 position, Color color, float across) {
            mesh.positions.push_back(position);
            mesh.colors.push_back(color);
            mesh.uvs.emplace_back(across, point.dist_m);
        };
        const float roadY = point.y + lift;
        left.AdvanceTo(i, roadY);
        right.AdvanceTo(i, roadY);
        // Left to right, as `JoinCrossSections` expects. The texture coordinate across comes from
        // the profile's widths, so it ignores any push that the shoulders have applied.
        addVertex(left.verge, colors.verge, -(profile.leftHalfRoad[i] + profile.leftVerge[i]));
        addVertex(left.edge, colors.edge, -profile.leftHalfRoad[i]);
        addVertex({point.x, roadY + CrownRise, point.z}, colors.crown, 0.0f);
        addVertex(right.edge, colors.edge, profile.rightHalfRoad[i]);
        addVertex(right.verge, colors.verge, profile.rightHalfRoad[i] + profile.rightVerge[i]);
    }
}

void JoinCrossSections(Mesh& mesh) {
    // Stops before the last row, which has none ahead of it: with two rows, ten vertices, only
    // `first` = 0 passes. Adding on the left, rather than subtracting from the size, keeps an
    // empty mesh from wrapping round.
    for (std::uint32_t first = 0; first + VerticesAcross < mesh.positions.size(); first += VerticesAcross) {
        for (std::uint32_t here = first; here < first + VerticesAcross - 1; ++here) {
            const std::uint32_t ahead = here + VerticesAcross;
            mesh.indices.insert(mesh.indices.end(), {here, ahead, ahead + 1, here, ahead + 1, here + 1});
        }
    }
}

}  // namespace

SceneObject* BuildRoadMesh(SceneObject& world, const RoadCorridor& corridor, std::shared_ptr<Material> mat,
                           bool hdMode) {
    // The profile is empty for so short a road, so its arrays must not be indexed.
    if (corridor.PointCount() < 2) return nullptr;

    const auto mesh = std::make_shared<Mesh>();
    mesh->name = "GravelRoad";
    AddCrossSections(*mesh, corridor, hdMode ? HdLift : Lift);
    JoinCrossSections(*mesh);
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return &CreateSolidMeshObject(world, WorldObjects::Road, mesh, std::move(mat));
}

Vec3 EnforceForwardEdge(Vec3 curr, Vec3 prev, Vec3 fwd, float minAdvance) {
    const Vec3 along = Horizontal(fwd);
    // Only the shortfall is added: a point 0.1 m behind `prev` with a minimum of 0.04 moves 0.14
    // m, and one already far enough ahead stays put.
    return curr + along * std::max(minAdvance - dot(curr - prev, along), 0.0f);
}

Vec3 EnsureOuterSide(Vec3 outer, Vec3 inner, Vec3 outDir, float minLat) {
    return EnforceForwardEdge(outer, inner, outDir, minLat);
}

}  // namespace Tervane
