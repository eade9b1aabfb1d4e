/*
 * Finds where a sphere moving in a straight line first meets a shape; a ray is the same sweep with
 * radius 0. Against picks the routine for the shape, works relative to the origin and moves the
 * hit point back to world space. Boxes and meshes are broken down into triangles, and a sphere
 * that misses a triangle's face is tried against its edges. Edges and capsules share one segment
 * routine, which differs only in thickness. The direction must have unit length, because distances
 * along it are used as metres.
 */
#include "platform/physics/sweep.h"

#include "platform/physics/triangle_mesh.h"

namespace Tervane {
namespace {

// In this file every position is relative to the sweep's origin.

using MaybeHit = std::optional<CastHit>;

constexpr float SeamTolerance = 1e-4f;  ///< m beyond an edge that still hits, so no ray slips between two triangles

struct Segment {
    Vec3 from, to;

    Vec3 ClosestTo(Vec3 point) const {
        const Vec3 span = to - from;
        // A segment without length, such as the spine of a ball-shaped capsule, would divide by
        // zero here.
        return LengthSq(span) > 0.0f ? Lerp(from, to, dot(point - from, span) / LengthSq(span)) : from;
    }
};

void KeepNearer(MaybeHit& nearest, const MaybeHit& hit) {
    // On a tie the earlier hit stays.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
}

/// How many lengths of `heading` lead to within `radius` of `center`, from outside.
std::optional<float> EnterBall(Vec3 heading, Vec3 center, float radius) {
    // Finds the point of closest approach and steps back by half the chord. Heading (1, 0, 0),
    // centre (5, 4, 0) and radius 5 give closest 5 and half chord 3, so entry is at 2. The heading
    // need not be a unit vector.
    const float speedSq = LengthSq(heading);
    // Happens when a sweep runs along a segment: its part across the axis vanishes, and the ends
    // must decide.
    if (speedSq < 1e-12f) return std::nullopt;
    const float closest = dot(center, heading) / speedSq;
    const float halfChordSq = (Square(radius) - LengthSq(center - heading * closest)) / speedSq;
    // A negative square means the path passes by. A half chord longer than the way to the closest
    // point means that the start is inside or the ball lies behind.
    if (halfChordSq < 0.0f || closest < std::sqrt(halfChordSq)) return std::nullopt;
    return closest - std::sqrt(halfChordSq);
}

/// The sphere against everything within `thickness` of a segment.
MaybeHit HitSegment(const Sweep& sweep, const Segment& segment, float thickness) {
    // Growing the target by the sphere's radius lets the centre be traced as a point: radius 0.5
    // against thickness 1 becomes a reach of 1.5.
    const float reach = sweep.radius + thickness;
    const auto hitAt = [&](std::optional<float> distance) -> MaybeHit {
        if (!distance || *distance > sweep.maxDistance) return std::nullopt;
        const Vec3 center = sweep.direction * *distance;
        const Vec3 core = segment.ClosestTo(center);
        const Vec3 normal = Normalized(center - core);
        return CastHit{nullptr, core + normal * thickness, normal, *distance};
    };
    // Contact at the start is a hit at distance 0 for a sphere, and none for a ray.
    if (LengthSq(segment.ClosestTo({})) <= Square(reach)) return sweep.radius > 0.0f ? hitAt(0.0f) : std::nullopt;

    const Vec3 axis = Normalized(segment.to - segment.from);
    const auto across = [&](Vec3 v) { return v - axis * dot(v, axis); };
    // With the axis direction removed, an endless cylinder becomes a ball. The result still counts
    // along the full sweep, since the projection does not change the travel parameter.
    if (const auto distance = EnterBall(across(sweep.direction), across(segment.from), reach)) {
        const Vec3 center = sweep.direction * *distance;
        // The cylinder counts between the segment's ends; beyond them the two end balls below take
        // over.
        if (dot(center - segment.from, axis) >= 0.0f && dot(center - segment.to, axis) <= 0.0f) return hitAt(distance);
    }
    MaybeHit nearest = hitAt(EnterBall(sweep.direction, segment.from, reach));
    KeepNearer(nearest, hitAt(EnterBall(sweep.direction, segment.to, reach)));
    return nearest;
}

MaybeHit HitTriangle(const Sweep& sweep, const Triangle& triangle) {
    const float size = length(triangle.Facing());
    // Written this way round, the test rejects a size that is not a number as well as a triangle
    // without area.
    if (!(size > 0.0f)) return std::nullopt;
    const Vec3 normal = triangle.Facing() / size;
    // The sweep starts at zero, so this is the start's signed height above the plane: positive on
    // the side the triangle faces.
    const float height = -dot(triangle.a, normal);
    const float approach = -dot(sweep.direction, normal);
    // A sphere that already cuts the plane is accepted from either side and whatever its
    // direction, at distance 0.
    const bool startsInPlane = sweep.radius > 0.0f && std::abs(height) <= sweep.radius;
    // Otherwise triangles are one-sided: a start behind the plane, or a move away from it, hits
    // nothing.
    if (!startsInPlane && (height < 0.0f || approach <= 0.0f)) return std::nullopt;

    // From height 5 with radius 1, a straight approach touches after 4 and one with approach 0.5
    // after 8.
    const float distance = startsInPlane ? 0.0f : (height - sweep.radius) / approach;
    if (distance > sweep.maxDistance) return std::nullopt;

    // The foot of the sphere's centre on the plane. For a sphere that starts in the plane the
    // height is the smaller value, and may be negative.
    const Vec3 point = sweep.direction * distance - normal * std::min(height, sweep.radius);
    const Segment edges[] = {{triangle.a, triangle.b}, {triangle.b, triangle.c}, {triangle.c, triangle.a}};
    const bool onFace = std::ranges::all_of(edges, [&](const Segment& edge) {
        const Vec3 along = edge.to - edge.from;
        // The cross product grows with the edge's length, so the tolerance is multiplied by it to
        // stay a distance in metres.
        return dot(cross(along, point - edge.from), normal) >= -SeamTolerance * length(along);
    });
    if (onFace) return CastHit{nullptr, point, normal, distance};
    if (sweep.radius <= 0.0f) return std::nullopt;

    MaybeHit nearest;
    // The plane contact lies outside the triangle, but the sphere's side may still catch an edge,
    // possibly later in the sweep.
    for (const Segment& edge : edges) KeepNearer(nearest, HitSegment(sweep, edge, 0.0f));
    // A sphere already sunk into the surface touches an edge from below; the way out is still the face's.
    if (nearest && height < 0.0f) nearest->normal = normal;
    return nearest;
}

MaybeHit HitBox(const Sweep& sweep, OrientedBox box) {
    box.center -= sweep.origin;
    // The sweep's start in the box's own axes.
    const Vec3 start = glm::conjugate(box.rotation) * -box.center;
    if (start == glm::clamp(start, -box.halfSize, box.halfSize)) {
        // There is no surface point to report from inside, so the start itself serves, with a
        // normal that points back along the sweep.
        return sweep.radius > 0.0f ? MaybeHit({nullptr, {}, -sweep.direction, 0.0f}) : std::nullopt;
    }
    MaybeHit nearest;
    for (const Triangle& face : box.Faces()) {
        // Keeps faces whose front looks at the start. A face at x = 3 facing -x gives a negative
        // product and stays; one at x = 5 facing +x is dropped.
        if (dot(face.a, face.Facing()) <= 0.0f) KeepNearer(nearest, HitTriangle(sweep, face));
    }
    return nearest;
}

MaybeHit HitCapsule(const Sweep& sweep, const Capsule& capsule) {
    const Vec3 center = capsule.center - sweep.origin;
    const Vec3 spine = capsule.rotation * Axis::Up * capsule.halfSpine;
    return HitSegment(sweep, {center - spine, center + spine}, capsule.radius);
}

MaybeHit HitMesh(const Sweep& sweep, const TriangleMesh& mesh) {
    MaybeHit nearest;
    // The mesh stays in world space for its own search, so each triangle found is shifted to the
    // sweep's origin here. A start deep behind the faces is not recognised as inside, unlike with
    // a box.
    mesh.ForEachTriangle(sweep.GetBounds(), [&](const Triangle& triangle) {
        const Vec3 origin = sweep.origin;
        KeepNearer(nearest, HitTriangle(sweep, {triangle.a - origin, triangle.b - origin, triangle.c - origin}));
    });
    return nearest;
}

MaybeHit HitShape(const Sweep& sweep, const Shape& shape) {
    if (const auto* box = std::get_if<OrientedBox>(&shape)) return HitBox(sweep, *box);
    if (const auto* capsule = std::get_if<Capsule>(&shape)) return HitCapsule(sweep, *capsule);
    return HitMesh(sweep, *std::get<SharedTriangles>(shape));
}

}  // namespace

Bounds Sweep::GetBounds() const {
    const Vec3 end = origin + direction * maxDistance;
    // Encloses the sphere along its whole path: 10 m along x with radius 1 gives x from -1 to 11.
    // A slanting path gets a loose box, so candidates still need the exact test.
    return {glm::min(origin, end) - radius, glm::max(origin, end) + radius};
}

std::optional<CastHit> Sweep::Against(const Shape& shape) const {
    MaybeHit hit = HitShape(*this, shape);
    // Normal and distance do not depend on the origin, so the point alone is moved back.
    if (hit) hit->point += origin;
    return hit;
}

}  // namespace Tervane
