/*
 * Reduces the solids to two builders. Box, Beam, Prism, Lathe and Tube end in Loft, which joins
 * neighbouring rings point by point and settles the facing by the sign of the volume, so callers
 * may list points either way round. BevelledBox gathers points for Hull, which needs no order at
 * all: it looks for planes that have all the points on them or behind them.
 */
#include "bake/model/solids.h"

#include <algorithm>
#include <cmath>

namespace Tervane::Modelling {
namespace {

constexpr float FlatTolerance = 1e-5f;  // m

LoftPaint Plain(Color color) {
    // Captured by value, as the returned function outlives the parameter.
    return [color](size_t, size_t) { return color; };
}

float SideAngle(int side, int sides) { return Tau * float(side) / float(sides); }

/// A level direction at right angles to `axis`, or +x beside a vertical axis.
Vec3 Sideways(Vec3 axis) {
    const Vec3 side = cross(Vec3(0, 1, 0), glm::normalize(axis));
    // The length is the sine of the angle to the vertical, so +x takes over within about 0.06° of
    // it, where the direction would be mostly rounding error.
    return length(side) > 1e-3f ? glm::normalize(side) : Vec3(1, 0, 0);
}

/// The indices of the points in the plane through `origin`, or none when a point lies in front of that plane.
std::vector<size_t> SupportedPoints(const std::vector<Vec3>& points, Vec3 origin, Vec3 normal) {
    std::vector<size_t> inPlane;
    for (size_t i = 0; i < points.size(); ++i) {
        const float height = dot(points[i] - origin, normal);
        if (height > FlatTolerance) return {};
        // Indices are collected in rising order, which lets Hull recognise a face it already has
        // by comparing lists.
        if (height > -FlatTolerance) inPlane.push_back(i);
    }
    return inPlane;
}

Ring ConvexOutline(const std::vector<Vec3>& points, const std::vector<size_t>& face, Vec3 normal) {
    Ring outline;
    Vec3 centre(0.0f);
    for (const size_t index : face) {
        outline.push_back(points[index]);
        centre += points[index] / float(face.size());
    }
    const Vec3 u = Sideways(normal);
    const Vec3 v = cross(normal, u);
    // u × v is the normal, so rising angles give the corner order that faces along it.
    std::ranges::sort(outline, {}, [&](Vec3 p) { return std::atan2(dot(p - centre, v), dot(p - centre, u)); });
    return outline;
}

}  // namespace

Shape Box(Vec3 size, Color color) {
    const Vec3 half = size / 2.0f;
    return Prism({{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}}, size.z, color);
}

Shape BevelledBox(Vec3 size, float bevel, Color color) {
    std::vector<Vec3> points;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        // A corner gives one point for each face it touches: with size 2 and bevel 0.1, (1, 0.9,
        // 0.9), (0.9, 1, 0.9) and (0.9, 0.9, 1). The hull of all 24 has 6 faces, 12 edge strips
        // and 8 corner triangles.
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 inset(bevel);
            inset[axis] = 0;
            points.push_back(sign * (size / 2.0f - inset));
        }
    }
    return Hull(points, color);
}

Shape Beam(Vec3 from, Vec3 to, Vec2 section, Color color) {
    const Vec3 right = Sideways(to - from);
    const Vec3 up = cross(glm::normalize(to - from), right);
    // The third column keeps its length, which stretches the box from a depth of 1 to the full
    // distance. The two ends must differ, or the direction is NaN.
    const Mat4 frame(Vec4(right, 0), Vec4(up, 0), Vec4(to - from, 0), Vec4((from + to) / 2.0f, 1));
    return Box({section, 1}, color).Transformed(frame);
}

Shape Prism(const std::vector<Vec2>& outline, float depth, Color color) {
    std::vector<Ring> rings(2);
    for (const Vec2 point : outline) {
        rings[0].emplace_back(point, -depth / 2);
        rings[1].emplace_back(point, depth / 2);
    }
    return Loft(rings, color);
}

Shape Loft(const std::vector<Ring>& rings, const LoftPaint& paint, Ends ends) {
    Shape skin;
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Ring& from = rings[ring];
        const Ring& to = rings[ring + 1];
        for (size_t point = 0; point < from.size(); ++point) {
            const size_t next = (point + 1) % from.size();
            // `at` throws if the next ring has fewer points. Where a ring has shrunk to a point,
            // the quads lose one triangle.
            skin.AddQuad(from[point], from[next], to.at(next), to.at(point), paint(ring, point));
        }
    }
    // Volume needs a closed surface, so the lids are built even for open ends, and their sign then
    // decides for the bare skin too. The first lid runs backwards so that the two face opposite
    // ways.
    Shape closed = skin;
    closed.AddPolygon(Ring(rings.front().rbegin(), rings.front().rend()), paint(0, 0));
    closed.AddPolygon(rings.back(), paint(rings.size() - 2, 0));

    const Shape& wanted = ends == Ends::Capped ? closed : skin;
    return closed.Volume() < 0 ? wanted.Flipped() : wanted;
}

Shape Loft(const std::vector<Ring>& rings, Color color, Ends ends) { return Loft(rings, Plain(color), ends); }

Shape Lathe(const std::vector<Vec2>& profile, int sides, const LoftPaint& paint, Ends ends) {
    std::vector<Ring> rings;
    for (const Vec2 point : profile) {
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = SideAngle(side, sides);
            ring.emplace_back(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
        }
    }
    return Loft(rings, paint, ends);
}

Shape Lathe(const std::vector<Vec2>& profile, int sides, Color color, Ends ends) {
    return Lathe(profile, sides, Plain(color), ends);
}

Shape Tube(const std::vector<TubeJoint>& joints, int sides, Color color, Ends ends) {
    std::vector<Ring> rings;
    Vec3 u = Sideways(joints.at(1).centre - joints[0].centre);
    for (size_t i = 0; i < joints.size(); ++i) {
        const Vec3 centre = joints[i].centre;
        Vec3 axis(0.0f);
        if (i > 0) axis += glm::normalize(centre - joints[i - 1].centre);
        // The sum of both directions puts the ring in the plane that halves the bend. Neighbouring
        // joints must lie apart, or this is NaN.
        if (i + 1 < joints.size()) axis += glm::normalize(joints[i + 1].centre - centre);
        const Vec3 v = glm::normalize(cross(axis, u));
        // Strips the part along the new axis from the previous joint's u; choosing u afresh at
        // each joint could twist the tube.
        u = glm::normalize(cross(v, axis));

        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = SideAngle(side, sides);
            ring.push_back(centre + joints[i].radius * (u * std::cos(angle) + v * std::sin(angle)));
        }
    }
    return Loft(rings, color, ends);
}

Shape Hull(const std::vector<Vec3>& points, Color color) {
    // Trying the plane of every three points is slow, but it keeps a flat face of many corners in one piece.
    Shape hull;
    std::vector<std::vector<size_t>> faces;
    const auto tryPlane = [&](Vec3 origin, Vec3 normal) {
        const std::vector<size_t> face = SupportedPoints(points, origin, normal);
        // Empty means that some point lies in front of the plane. A face of four corners turns up
        // from four different threes but is added once.
        if (face.empty() || std::ranges::find(faces, face) != faces.end()) return;
        faces.push_back(face);
        hull.AddPolygon(ConvexOutline(points, face, normal), color);
    };
    for (size_t a = 0; a < points.size(); ++a) {
        for (size_t b = a + 1; b < points.size(); ++b) {
            for (size_t c = b + 1; c < points.size(); ++c) {
                const Vec3 across = cross(points[b] - points[a], points[c] - points[a]);
                // Three points in a line span no plane. The cross product is in m², hence the
                // squared tolerance.
                if (length(across) < FlatTolerance * FlatTolerance) continue;
                tryPlane(points[a], glm::normalize(across));
                tryPlane(points[a], -glm::normalize(across));
            }
        }
    }
    return hull;
}

}  // namespace Tervane::Modelling
