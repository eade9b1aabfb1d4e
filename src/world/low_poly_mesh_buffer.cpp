/*
 * Builds flat-shaded geometry by appending loose triangles to three parallel arrays, which
 * `ToMesh` copies into a mesh. The shapes all end in `AddTriangle`: boxes and beams by way of
 * `AddBar` and `AddQuad`, prisms and domes directly. Because corners are not shared, the normals
 * computed in `ToMesh` stay constant across a triangle, and that gives the faceted look. The
 * shapes wind their triangles so that the cross product of b - a and c - a points outwards; a new
 * shape has to do the same.
 */
#include "world/low_poly_mesh_buffer.h"

#include <array>
#include <cmath>

namespace Tervane {
namespace {

constexpr float MinBeamLength = 0.05f;  ///< m

// Each face of a bar gets its own fixed shade, so that the facets stand apart whatever the light.
constexpr float BarTopShade = 1.05f;
constexpr float BarFrontShade = 0.94f;
constexpr float BarBackShade = 0.90f;
constexpr float BarSideShade = 0.97f;

Vec3 OnCircle(float angle, float radius, float y = 0.0f) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

// The index of the first new vertex has to be read before the corners are appended. The colour is
// stored three times to keep one per vertex.
void LowPolyMeshBuffer::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color col) {
    const auto first = static_cast<std::uint32_t>(_verts.size());
    _tris.insert(_tris.end(), {first, first + 1, first + 2});
    _verts.insert(_verts.end(), {a, b, c});
    _colors.insert(_colors.end(), 3, col);
}

void LowPolyMeshBuffer::AddPrism(Vec3 basePos, float bottomR, float topR, float height, int sides, Color col, float yaw,
                                 Vec3 lean) {
    // The whole of `lean` is added, so a vertical part in it would change the height as well.
    const Vec3 top = basePos + lean + Axis::Up * height;
    // Corner `sides` comes out a full turn after corner 0, which closes the ring without a modulo.
    // With 5 sides the corners are 72 degrees apart.
    const auto angleOf = [&](int corner) { return Tau * static_cast<float>(corner) / static_cast<float>(sides) + yaw; };
    for (int i = 0; i < sides; ++i) {
        const Vec3 bottom0 = basePos + OnCircle(angleOf(i), bottomR);
        const Vec3 bottom1 = basePos + OnCircle(angleOf(i + 1), bottomR);
        const Vec3 top0 = top + OnCircle(angleOf(i), topR);
        const Vec3 top1 = top + OnCircle(angleOf(i + 1), topR);
        AddTriangle(bottom0, top1, bottom1, col);
        AddTriangle(bottom0, top0, top1, col);
    }
}

void LowPolyMeshBuffer::AddFacetedDome(Vec3 center, float radius, Vec3 stretch, Color col, Random& rng, float jitter) {
    constexpr int Sides = 6;
    constexpr float SideAngle = Tau / Sides;
    const auto corner = [&](Vec3 direction) {
        // Each corner moves along its own direction. With a jitter of 0.18, a draw of 0 gives a
        // factor of 0.82 and a draw of 0.75 gives 1.09.
        return center + stretch * (direction * radius * (1.0f + jitter * (2.0f * rng.Next() - 1.0f)));
    };

    // The draws are 1 for the angle, 2 for the poles, 12 for the rings and 18 for the shades.
    // Changing their number or order changes whatever is later built from the same generator.
    const float firstAngle = Tau * rng.Next();
    const Vec3 apex = corner(Axis::Up);
    const Vec3 bottom = corner(-Axis::Up);
    std::array<Vec3, Sides> upper;
    std::array<Vec3, Sides> lower;
    for (int i = 0; i < Sides; ++i) {
        const float angle = firstAngle + SideAngle * static_cast<float>(i);
        upper[i] = corner(OnCircle(angle, 0.78f, 0.52f));
        // Half a side is 30 degrees, so lower corner i sits between upper corners i and i + 1, and
        // the flank becomes a zigzag of triangles.
        lower[i] = corner(OnCircle(angle + SideAngle / 2.0f, 0.96f, -0.35f));
    }

    for (int i = 0; i < Sides; ++i) {
        const int next = (i + 1) % Sides;
        const Color topColor = col * (0.95f + 0.1f * rng.Next());
        const Color flankColor = col * (0.86f + 0.12f * rng.Next());
        const Color underColor = col * (0.78f + 0.1f * rng.Next());
        AddTriangle(apex, upper[next], upper[i], topColor);
        AddTriangle(upper[i], upper[next], lower[i], flankColor);
        AddTriangle(upper[next], lower[next], lower[i], flankColor);
        AddTriangle(lower[i], lower[next], bottom, underColor);
    }
}

void LowPolyMeshBuffer::AddBox(Vec3 center, Vec3 fwd, Vec3 size, Color col) {
    // A direction shorter than about 3 cm is too short to normalise reliably, so the box then
    // faces `Axis::Forward`.
    const Vec3 along = LengthSq(fwd) > 0.001f ? Normalized(fwd) : Axis::Forward;
    const Vec3 half = size / 2.0f;
    // `fwd` should be level: the cross product has unit length only then, and a tilted direction
    // narrows the box.
    AddBar(center - along * half.z, center + along * half.z, cross(Axis::Up, along) * half.x, Axis::Up * half.y, col);
}

void LowPolyMeshBuffer::AddBeam(Vec3 a, Vec3 b, float width, float height, Color col) {
    const float span = distance(a, b);
    // This also keeps the division by `span` below away from zero.
    if (span < MinBeamLength) return;
    const Vec3 along = (b - a) / span;
    const Vec3 across = cross(Axis::Up, along);
    // Within about half a degree of vertical the cross product is too short to give a direction,
    // so a fixed side is used.
    const Vec3 side = LengthSq(across) < 0.0001f ? Axis::Right : Normalized(across);
    // For a level beam the second cross product is straight up; for a sloping one it tilts with
    // the beam and keeps the section rectangular.
    AddBar(a, b, side * (width / 2.0f), Normalized(cross(along, side)) * (height / 2.0f), col);
}

std::shared_ptr<Mesh> LowPolyMeshBuffer::ToMesh(std::string meshName) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(meshName);
    mesh->positions = _verts;
    mesh->colors = _colors;
    mesh->indices = _tris;
    // Needs the positions and indices to be in place already.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void LowPolyMeshBuffer::AddBar(Vec3 back, Vec3 front, Vec3 side, Vec3 up, Color col) {
    const Vec3 leftLow = -side - up;
    const Vec3 leftHigh = -side + up;
    const Vec3 rightLow = side - up;
    const Vec3 rightHigh = side + up;
    AddQuad(back + leftHigh, front + leftHigh, front + rightHigh, back + rightHigh, col * BarTopShade);
    AddQuad(front + leftLow, front + rightLow, front + rightHigh, front + leftHigh, col * BarFrontShade);
    AddQuad(back + rightLow, back + leftLow, back + leftHigh, back + rightHigh, col * BarBackShade);
    AddQuad(back + leftLow, front + leftLow, front + leftHigh, back + leftHigh, col * BarSideShade);
    AddQuad(front + rightLow, back + rightLow, back + rightHigh, front + rightHigh, col * BarSideShade);
}

// The corners go round the face in order, since the quad is split along the line from a to c.
void LowPolyMeshBuffer::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    AddTriangle(a, b, c, col);
    AddTriangle(a, c, d, col);
}

}  // namespace Tervane
