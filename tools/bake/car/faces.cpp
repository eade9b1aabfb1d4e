/*
 * Builds flat convex faces and cuts them with planes. The builders of sleeves, solids, slabs and
 * tubes end in AddFace, which derives the normal from the winding, and the functions that flip or
 * mirror faces change both together, so the two keep agreeing. CutOut clips each face against the
 * planes of a cutter in turn. Emboss then shifts the piece so taken out and finds the edges of the
 * hole by testing points against the same planes, so it needs the cutter that CutOut was given and
 * a piece that has not moved since.
 */
#include "bake/car/faces.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/intersect.hpp>

namespace Tervane::CarBake {
namespace {

constexpr float Hair = 1e-5f;          ///< m; nearer than this to a plane is on it
constexpr float SmallestArea = 1e-7f;  ///< m²

// The cross products of a fan from the first point add up to twice the area, along the normal that
// the winding gives. Fewer than three points give zero.
Vec3 AreaVector(const Points& points) {
    Vec3 sum(0.0f);
    for (size_t i = 2; i < points.size(); ++i) sum += cross(points[i - 1] - points[0], points[i] - points[0]);
    return sum * 0.5f;
}

bool HasArea(const Points& points) { return length(AreaVector(points)) > SmallestArea; }

float Beyond(const HalfSpace& half, Vec3 point) { return dot(half.normal, point) - half.offset; }

bool OnBorder(const HalfSpace& half, Vec3 point) { return std::abs(Beyond(half, point)) <= Hair; }

// Keeps the part within the half space, in the same winding. An edge gets a new point only if its
// ends lie clearly on opposite sides; an end within Hair of the plane is kept as it stands. With a
// 0.3 beyond and b 0.1 within, the new point lies 0.3 / 0.4 = 0.75 of the way to b.
Points Clip(const Points& points, const HalfSpace& half) {
    Points kept;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 a = points[i];
        const Vec3 b = points[(i + 1) % points.size()];
        const float beyondA = Beyond(half, a);
        const float beyondB = Beyond(half, b);
        if (beyondA <= Hair) kept.push_back(a);
        if (std::min(beyondA, beyondB) < -Hair && std::max(beyondA, beyondB) > Hair)
            kept.push_back(glm::mix(a, b, beyondA / (beyondA - beyondB)));
    }
    return kept;
}

/// Adds what is left of `face` around `hole`. Only the planes that bound the hole split it, which
/// spares the slivers that the cutter's other planes would leave.
void AddRemains(Faces& faces, const Face& face, const Points& hole, const Cutter& cutter) {
    Points rest = face.points;
    for (const HalfSpace& half : cutter) {
        // A plane bounds the hole only where an edge of the hole, and so at least two of its
        // points, lies on it.
        if (std::ranges::count_if(hole, [&](Vec3 point) { return OnBorder(half, point); }) < 2) continue;
        const Points outside = Clip(rest, {-half.normal, -half.offset});
        if (HasArea(outside)) faces.push_back({outside, face.normal, face.skin});
        // What lies beyond this plane is stored, so the next one splits only the remainder and the
        // pieces do not overlap.
        rest = Clip(rest, half);
    }
}

}  // namespace

Vec3 Centre(std::span<const Vec3> points) {
    Vec3 sum(0.0f);
    for (const Vec3& point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

Points InCarSpace(const Outline& outline, View view) {
    Points path;
    for (const Vec2& point : outline) path.push_back(Unproject(point, view));
    return path;
}

void AddFace(Faces& faces, Points points, Vec3 toward, const Skin& skin) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // This also keeps a zero vector from being normalized below.
    if (!HasArea(points)) return;
    if (dot(AreaVector(points), toward) < 0.0f) std::ranges::reverse(points);
    const Vec3 normal = Normalized(AreaVector(points));
    faces.push_back({std::move(points), normal, skin});
}

void Append(Faces& faces, const Faces& more) { faces.insert(faces.end(), more.begin(), more.end()); }

Faces InsideOut(Faces faces) {
    for (Face& face : faces) {
        // The first point stays, so that a fan from it splits a twisted face along the same
        // diagonal: 0 1 2 3 becomes 0 3 2 1, still split from 0 to 2.
        std::reverse(face.points.begin() + 1, face.points.end());
        face.normal = -face.normal;
    }
    return faces;
}

Faces Mirrored(Faces faces) {
    for (Face& face : faces) {
        for (Vec3& point : face.points) point.x = -point.x;
        // A mirror image winds the other way, so the order is reversed to match the mirrored
        // normal.
        std::reverse(face.points.begin() + 1, face.points.end());
        face.normal.x = -face.normal.x;
    }
    return faces;
}

Faces BothSides(const Faces& faces) {
    Faces both = Mirrored(faces);
    Append(both, faces);
    return both;
}

void AddSleeve(Faces& faces, std::span<const Points> sections, const Skin& skin) {
    for (size_t s = 1; s < sections.size(); ++s) {
        const Points& from = sections[s - 1];
        const Points& to = sections[s];
        // Walls are turned away from this point, so it does not matter which way the sections
        // wind.
        const Vec3 middle = (Centre(from) + Centre(to)) * 0.5f;
        for (size_t i = 0; i < from.size(); ++i) {
            const size_t next = (i + 1) % from.size();
            const Points wall{from[i], from[next], to[next], to[i]};
            AddFace(faces, wall, Centre(wall) - middle, skin);
        }
    }
}

void AddSolid(Faces& faces, std::span<const Points> sections, const Skin& skin) {
    AddSleeve(faces, sections, skin);
    const Vec3 along = Centre(sections.back()) - Centre(sections.front());
    AddFace(faces, sections.front(), -along, skin);
    AddFace(faces, sections.back(), along, skin);
}

void AddSlab(Faces& faces, const Outline& side, float fromX, float toX, const Skin& skin) {
    Points ends[2];
    for (const Vec2& point : side) {
        ends[0].emplace_back(fromX, point.y, point.x);
        ends[1].emplace_back(toX, point.y, point.x);
    }
    AddSolid(faces, ends, skin);
}

void AddBox(Faces& faces, Vec3 centre, Vec3 size, const Skin& skin) {
    const Vec3 low = centre - size * 0.5f;
    const Vec3 high = centre + size * 0.5f;
    AddSlab(faces, {{low.z, low.y}, {high.z, low.y}, {high.z, high.y}, {low.z, high.y}}, low.x, high.x, skin);
}

void AddTube(Faces& faces, Vec3 from, Vec3 to, float radius, int sides, const Skin& skin) {
    const Points ends[] = {Circle(from, to - from, radius, sides), Circle(to, to - from, radius, sides)};
    AddSleeve(faces, ends, skin);
}

Points Circle(Vec3 centre, Vec3 axis, float radius, int sides) {
    axis = Normalized(axis);
    // Close to the vertical, Up would be almost parallel to the axis and their cross product
    // almost zero, so Forward takes over.
    const Vec3 across = Normalized(cross(std::abs(axis.y) < 0.9f ? Axis::Up : Axis::Forward, axis));
    const Vec3 up = cross(axis, across);
    Points circle;
    for (int i = 0; i < sides; ++i) {
        const float angle = Tau * static_cast<float>(i) / static_cast<float>(sides);
        circle.push_back(centre + (up * std::cos(angle) + across * std::sin(angle)) * radius);
    }
    return circle;
}

std::optional<Vec3> Raycast(const Faces& faces, Vec3 origin, Vec3 direction) {
    std::optional<float> nearest;
    for (const Face& face : faces) {
        for (size_t i = 2; i < face.points.size(); ++i) {
            Vec2 weights;
            float distance = 0.0f;
            const bool hit = glm::intersectRayTriangle(origin, direction, face.points[0], face.points[i - 1],
                                                       face.points[i], weights, distance);
            if (hit && distance > 0.0f && (!nearest || distance < *nearest)) nearest = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // The distance counts in lengths of `direction`, which therefore need not be a unit vector.
    return origin + direction * *nearest;
}

Cutter Prism(const Points& outline, Vec3 axis) {
    const Vec3 centre = Centre(outline);
    Cutter cutter;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec3 normal = Normalized(cross(outline[(i + 1) % outline.size()] - outline[i], axis));
        // Turning the normal away from the centre makes either winding of the outline work. An
        // edge at x = 2 of an outline round the origin, with the axis along z, gets the normal (1,
        // 0, 0) and the offset 2.
        if (dot(normal, outline[i] - centre) < 0.0f) normal = -normal;
        cutter.push_back({normal, dot(normal, outline[i])});
    }
    return cutter;
}

Faces CutOut(Faces& faces, const Cutter& cutter) {
    Faces inside;
    Faces outside;
    for (const Face& face : faces) {
        Points hole = face.points;
        for (const HalfSpace& half : cutter) hole = Clip(hole, half);
        if (HasArea(hole)) {
            inside.push_back({hole, face.normal, face.skin});
            AddRemains(outside, face, hole, cutter);
        } else {
            outside.push_back(face);
        }
    }
    // Replaced only now, because the loop above still reads the old faces.
    faces = std::move(outside);
    return inside;
}

Faces Emboss(Faces& piece, const Cutter& cutter, Vec3 shift, const Skin& wallSkin) {
    Faces walls;
    for (Face& face : piece) {
        // The walls of a raised piece look away from it, those of a sunken piece look into the
        // hole.
        const float outward = dot(shift, face.normal) > 0.0f ? 1.0f : -1.0f;
        for (size_t i = 0; i < face.points.size(); ++i) {
            const Vec3 a = face.points[i];
            const Vec3 b = face.points[(i + 1) % face.points.size()];
            for (const HalfSpace& half : cutter) {
                if (OnBorder(half, a) && OnBorder(half, b))
                    AddFace(walls, {a, b, b + shift, a + shift}, half.normal * outward, wallSkin);
            }
        }
        // The points move only after the walls are made, as the border test needs them where the
        // cutter left them.
        for (Vec3& point : face.points) point += shift;
    }
    return walls;
}

}  // namespace Tervane::CarBake
