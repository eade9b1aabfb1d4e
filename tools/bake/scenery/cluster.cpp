#include "bake/scenery/cluster.h"

#include <algorithm>
#include <map>

namespace Tervane::Scenery {
namespace {

constexpr int TrunkSides = 6;
constexpr int MidTrunkSides = 4;
constexpr int BranchSides = 3;
/// Of a lump's corners, the share that its middle-distance hull keeps.
constexpr float MidCornerShare = 0.55f;
constexpr int LeastCorners = 6;
/// A smaller cluster has no halfway version: it would save too few triangles to be worth the change of shape.
constexpr size_t MidVersionFrom = 120;  // facets
constexpr float TextureRepeats = 0.6f;  // per m
constexpr float BuriedHeight = 0.1f;    // m; everything is planted at least this deep
constexpr float Mottle = 0.05f;

struct Lump {
    Vec3 centre{};
    Vec3 radii{1.0f};
    Vec3 tilt{};       ///< Euler degrees
    int corners = 12;  ///< it has 2 × corners − 4 facets
    float taper = 0;   ///< 0 an egg, toward 1 a flame
    float belly = 1;   ///< depth of the lower half, as a share of the upper
    float light = 0;   ///< shift along the colour ramp
    int group = 0;     ///< the far hull that takes it in
};

void ReadFields(JsonValue json, Lump& lump) {
    lump.centre = Required<Vec3>(json, "at");
    lump.radii = Required<Vec3>(json, "radii");
    json.Read("tilt", lump.tilt);
    json.Read("corners", lump.corners);
    json.Read("taper", lump.taper);
    json.Read("belly", lump.belly);
    json.Read("light", lump.light);
    json.Read("group", lump.group);
}

struct Cluster {
    std::vector<Lump> lumps;
    std::vector<std::vector<Vec4>> limbs;  ///< joints as (x, y, z, radius); the first limb is the trunk
    Ramp colors;
    Color bark;
    float roughness;   ///< how far a lump's corners stray, as a share of its radius
    float squareness;  ///< 0 rounded, 1 blocks
    int farCorners;    ///< of each far hull
};

Cluster ReadCluster(JsonValue recipe) {
    return {.lumps = Required<std::vector<Lump>>(recipe, "lumps"),
            .limbs = recipe["limbs"].Or(std::vector<std::vector<Vec4>>()),
            .colors = Ramp(recipe, "colors"),
            .bark = recipe["bark"].Or(Colors::Black),
            .roughness = recipe["roughness"].Or(0.15f),
            .squareness = recipe["squareness"].Or(0.0f),
            .farCorners = std::max(4, recipe["far_corners"].Or(8))};
}

/// Direction `index` of `count` that cover the sphere evenly, from straight up to straight down.
Vec3 SpiralDirection(int index, int count, float twist) {
    const float height = index == 0 ? 1 : 1 - 2 * (float(index) + 0.5f) / float(count);
    return Heading(twist + GoldenAngle * float(index)) * std::sqrt(1 - Square(height)) + Axis::Up * height;
}

std::vector<Vec3> CornersOf(const Lump& lump, const Cluster& cluster, Random& random) {
    std::vector<Vec3> corners;
    const float twist = random.Range(0, Tau);
    for (int i = 0; i < lump.corners; ++i) {
        Vec3 p = Normalized(SpiralDirection(i, lump.corners, twist) + Jitter(random) * cluster.roughness);
        p /= Lerp(1.0f, std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), cluster.squareness);
        p *= 1 + random.Range(-0.5f, 0.5f) * cluster.roughness;
        p = Horizontal(p) * (1 - lump.taper * p.y) + Axis::Up * p.y * (p.y < 0 ? lump.belly : 1);
        corners.push_back(lump.centre + Euler(lump.tilt) * (p * lump.radii));
    }
    return corners;
}

/// How far a point lies outside a convex solid; negative inside.
float DistanceOutside(const Shape& convex, Vec3 point) {
    float farthest = -INFINITY;
    for (const Facet& facet : convex.facets) farthest = std::max(farthest, dot(point - facet.Centre(), facet.Normal()));
    return farthest;
}

/// In the ground, or inside one of the solids.
bool IsBuried(const Facet& facet, const std::vector<Shape>& solids) {
    if (facet.Centre().y < BuriedHeight && facet.Normal().y < -0.7f) return true;
    return std::ranges::any_of(solids, [&](const Shape& solid) {
        return std::ranges::all_of(facet.corners,
                                   [&](const Corner& c) { return DistanceOutside(solid, c.position) < -1e-3f; });
    });
}

/// The share of the sky that a point of the cluster sees, and so its place on the colour ramp.
float Openness(Vec3 point, const std::vector<Shape>& solids, float reach) {
    constexpr int Directions = 40;
    constexpr int SkyDirections = 26;
    int open = 0;
    for (int i = 0; i < SkyDirections; ++i) {
        const Vec3 direction = SpiralDirection(i, Directions, 0) * reach;
        open += std::ranges::none_of(solids, [&](const Shape& solid) {
            return DistanceOutside(solid, point + direction * 0.3f) < 0 ||
                   DistanceOutside(solid, point + direction) < 0;
        });
    }
    return float(open) / SkyDirections;
}

/// The visible facets of the solids, coloured by how much sky they see and how high they lie.
Shape Merged(const std::vector<Shape>& solids, const std::vector<float>& lights, const Cluster& cluster) {
    float bottom = INFINITY;
    float top = -INFINITY;
    float reach = 0;
    for (const Lump& lump : cluster.lumps) {
        bottom = std::min(bottom, lump.centre.y - lump.radii.y * lump.belly);
        top = std::max(top, lump.centre.y + lump.radii.y);
        reach = std::max(reach, lump.radii.x);
    }
    Shape merged;
    for (size_t i = 0; i < solids.size(); ++i) {
        const Shape visible = solids[i].Without([&](const Facet& facet) { return IsBuried(facet, solids); });
        merged.Add(visible.Shaded([&](const Facet& facet, const Corner& corner) {
            const Vec3 place = Lerp(facet.Centre(), corner.position, 0.6f);
            const float height = InverseLerp(bottom, top, place.y);
            return cluster.colors.At(0.7f * Openness(place, solids, reach) + 0.3f * height + lights[i]);
        }));
    }
    return merged;
}

/// The hull of `count` of the corners that keeps the most volume, found by swapping one corner at a time.
Shape CoarseHull(const std::vector<Vec3>& corners, int count) {
    constexpr int Passes = 2;
    std::vector<Vec3> chosen;
    for (int i = 0; i < count; ++i) chosen.push_back(corners[i * corners.size() / count]);
    // The highest corner is never swapped, so that the far mesh is as tall as the near one.
    chosen[0] = std::ranges::max(corners, {}, [](Vec3 p) { return p.y; });
    for (int pass = 0; pass < Passes; ++pass) {
        for (Vec3& slot : std::span(chosen).subspan(1)) {
            slot = std::ranges::max(corners, {}, [&](Vec3 candidate) {
                slot = candidate;
                return Hull(chosen, {}).Volume();
            });
        }
    }
    return Hull(chosen, {});
}

Shape Limb(const std::vector<Vec4>& joints, int sides, Color bark) {
    if (joints.size() < 2) throw std::runtime_error("a limb needs two joints or more");
    std::vector<TubeJoint> tube;
    for (const Vec4 joint : joints) tube.push_back({Vec3(joint), joint.w});
    return Tube(tube, sides, bark, Ends::Open).Shaded([](const Facet&, const Corner& corner) {
        return Dimmed(corner.color, Lerp(0.78f, 1.0f, corner.position.y / 2));
    });
}

/// The hull of fewer of a lump's corners, grown about its centre halfway to the volume of the full one: all the way,
/// its tips would stick out.
Shape MidHull(const Lump& lump, const std::vector<Vec3>& corners) {
    const int kept = std::max(LeastCorners, static_cast<int>(std::lround(MidCornerShare * corners.size())));
    const Shape full = Hull(corners, {});
    if (kept >= std::ssize(corners)) return full;
    const Shape coarse = CoarseHull(corners, kept);
    const float growth = std::pow(full.Volume() / coarse.Volume(), 1.0f / 6.0f);
    return coarse.Moved(-lump.centre).Scaled(Vec3(growth)).Moved(lump.centre);
}

/// Every lump and limb. The middle-distance version keeps each lump's outline with fewer of its corners.
Shape LumpsAndLimbs(const Cluster& cluster, const std::vector<std::vector<Vec3>>& lumpCorners, bool mid,
                    Random& random) {
    std::vector<Shape> solids;
    std::vector<float> lights;
    for (size_t i = 0; i < lumpCorners.size(); ++i) {
        const Lump& lump = cluster.lumps[i];
        solids.push_back(mid ? MidHull(lump, lumpCorners[i]) : Hull(lumpCorners[i], {}));
        lights.push_back(lump.light);
    }
    Shape shape = Merged(solids, lights, cluster);

    for (size_t i = 0; i < cluster.limbs.size(); ++i) {
        const int trunkSides = mid ? MidTrunkSides : TrunkSides;
        shape.Add(Limb(cluster.limbs[i], i == 0 ? trunkSides : BranchSides, cluster.bark));
    }
    return Mottled(shape, Mottle, random);
}

Shape FarShape(const Cluster& cluster, const std::vector<std::vector<Vec3>>& lumpCorners) {
    // Hulls have none of the creases that darken the near shape.
    constexpr float CreaseShade = -0.1f;
    // A hull of few corners lies inside the full one, so they are pushed out a little.
    constexpr float Swell = 0.12f;
    std::map<int, std::vector<Vec3>> groups;
    for (size_t i = 0; i < lumpCorners.size(); ++i) {
        const Lump& lump = cluster.lumps[i];
        for (const Vec3 corner : lumpCorners[i])
            groups[lump.group].push_back(corner + Horizontal(corner - lump.centre) * Swell);
    }
    std::vector<Shape> solids;
    for (const auto& [group, corners] : groups) solids.push_back(CoarseHull(corners, cluster.farCorners));

    Shape shape = Merged(solids, std::vector(solids.size(), CreaseShade), cluster);
    if (!cluster.limbs.empty()) {
        shape.Add(Limb({cluster.limbs[0].front(), cluster.limbs[0].back()}, BranchSides, cluster.bark));
    }
    return shape;
}

}  // namespace

Part MakeCluster(JsonValue recipe) {
    const Cluster cluster = ReadCluster(recipe);
    Random random = SeededBy(recipe);
    std::vector<std::vector<Vec3>> lumpCorners;
    for (const Lump& lump : cluster.lumps) lumpCorners.push_back(CornersOf(lump, cluster, random));

    Part part{{Required<std::string>(recipe, "material")},
              LumpsAndLimbs(cluster, lumpCorners, false, random),
              FarShape(cluster, lumpCorners)};
    if (part.shape.facets.size() >= MidVersionFrom) part.midShape = LumpsAndLimbs(cluster, lumpCorners, true, random);
    if (recipe["texture"].Get(part.finish.texture)) {
        for (Shape* shape : {&part.shape, &part.farShape, &part.midShape}) *shape = shape->BoxMapped(TextureRepeats);
    }
    return part;
}

}  // namespace Tervane::Scenery
