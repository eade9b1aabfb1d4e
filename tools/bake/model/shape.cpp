/*
 * Builds and reshapes lists of triangles. New geometry goes through AddTriangle, which drops
 * slivers, and so do moves and cuts, since Warped and Clipped rebuild their results with it;
 * Moved, Rotated, Scaled and Mirrored rest on Transformed, and that on Warped. Corner order
 * decides which way a facet faces, so an operation that mirrors or inverts must also swap two
 * corners.
 */
#include "bake/model/shape.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tervane::Modelling {
namespace {

// An absolute limit: a right triangle with legs of 0.01 mm has 5e-11 m² and is dropped, so a shape
// scaled down far enough loses facets.
constexpr float SmallestArea = 1e-10f;  // m²

// The length is the area, the direction is the way the triangle faces.
Vec3 AreaVector(Vec3 a, Vec3 b, Vec3 c) { return 0.5f * cross(b - a, c - a); }

Vec3 AreaVector(const Facet& facet) {
    return AreaVector(facet.corners[0].position, facet.corners[1].position, facet.corners[2].position);
}

// The mixed normal is not made unit length again, but two zero normals stay zero and so still
// stand for the facet's own.
Corner Between(const Corner& from, const Corner& to, float t) {
    return {glm::mix(from.position, to.position, t), Lerp(from.color, to.color, t), glm::mix(from.uv, to.uv, t),
            glm::mix(from.normal, to.normal, t)};
}

/// Whether corner `tip` can be cut off an outline that faces along `facing`.
bool IsEar(const std::vector<Vec3>& outline, size_t tip, Vec3 facing) {
    const Vec3 a = outline[(tip + outline.size() - 1) % outline.size()];
    const Vec3 b = outline[tip];
    const Vec3 c = outline[(tip + 1) % outline.size()];
    // Zero counts as forward, so a straight corner can be an ear; its triangle has no area and is
    // dropped later. Points in the same place as a, b or c are skipped below, so repeated points
    // do not block a cut.
    const auto turnsForward = [facing](Vec3 p, Vec3 q, Vec3 r) { return dot(AreaVector(p, q, r), facing) >= 0; };
    return turnsForward(a, b, c) && std::ranges::none_of(outline, [&](Vec3 p) {
               return p != a && p != b && p != c && turnsForward(a, b, p) && turnsForward(b, c, p) &&
                      turnsForward(c, a, p);
           });
}

}  // namespace

Vec3 Facet::Normal() const { return glm::normalize(AreaVector(*this)); }

Vec3 Facet::Centre() const { return (corners[0].position + corners[1].position + corners[2].position) / 3.0f; }

float Facet::Area() const { return length(AreaVector(*this)); }

float Shape::Volume() const {
    float volume = 0;
    // Sums signed pyramids from the origin to each facet: in a unit cube about the origin, twelve
    // facets give 1/12 each.
    for (const Facet& facet : facets) volume += dot(facet.Centre(), AreaVector(facet)) / 3;
    return volume;
}

void Shape::AddTriangle(const Corner& a, const Corner& b, const Corner& c) {
    const Facet facet{{a, b, c}};
    if (facet.Area() > SmallestArea) facets.push_back(facet);
}

void Shape::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) { AddTriangle({a, color}, {b, color}, {c, color}); }

void Shape::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Shape::AddPolygon(std::span<const Vec3> outline, Color color) {
    Vec3 facing(0.0f);
    // In a concave outline, the fan's triangles that turn the other way count negative, so the sum
    // faces as the whole outline does.
    for (size_t i = 2; i < outline.size(); ++i) facing += AreaVector(outline[0], outline[i - 1], outline[i]);

    std::vector<Vec3> left(outline.begin(), outline.end());
    while (left.size() >= 3) {
        // If no ear is found, the search stops at the last corner and cuts that one, so the loop
        // always ends, after size − 2 cuts.
        size_t tip = 0;
        while (tip + 1 < left.size() && !IsEar(left, tip, facing)) ++tip;
        AddTriangle(left[(tip + left.size() - 1) % left.size()], left[tip], left[(tip + 1) % left.size()], color);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(tip));
    }
}

// `other` must not be this same shape: a vector cannot insert a range of its own elements.
Shape& Shape::Add(const Shape& other) {
    facets.insert(facets.end(), other.facets.begin(), other.facets.end());
    return *this;
}

Shape Shape::Transformed(const Mat4& matrix) const {
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(inverse(glm::mat3(matrix)));
    const bool mirrors = glm::determinant(matrix) < 0;
    Shape result = Warped([&matrix](Vec3 p) { return Vec3(matrix * Vec4(p, 1.0f)); });
    for (Facet& facet : result.facets) {
        if (mirrors) std::swap(facet.corners[1], facet.corners[2]);
        for (Corner& corner : facet.corners) {
            // Normalising a zero normal would give NaN and lose its meaning.
            if (corner.normal != Vec3(0.0f)) corner.normal = glm::normalize(normalMatrix * corner.normal);
        }
    }
    return result;
}

Shape Shape::Moved(Vec3 offset) const { return Transformed(glm::translate(Mat4(1.0f), offset)); }

Shape Shape::Rotated(Vec3 eulerDegrees) const { return Transformed(glm::mat4_cast(Euler(eulerDegrees))); }

Shape Shape::Scaled(Vec3 factors) const { return Transformed(glm::scale(Mat4(1.0f), factors)); }

// Normals and corner order stay as they were, so a `move` that mirrors turns the facets inside
// out; Transformed corrects for that itself.
Shape Shape::Warped(const std::function<Vec3(Vec3)>& move) const {
    Shape result;
    for (Facet facet : facets) {
        for (Corner& corner : facet.corners) corner.position = move(corner.position);
        result.AddTriangle(facet.corners[0], facet.corners[1], facet.corners[2]);
    }
    return result;
}

Shape Shape::Mirrored() const { return Scaled({-1, 1, 1}); }

Shape Shape::Symmetric() const { return Mirrored().Add(*this); }

Shape Shape::Flipped() const {
    Shape result = *this;
    for (Facet& facet : result.facets) {
        std::swap(facet.corners[1], facet.corners[2]);
        for (Corner& corner : facet.corners) corner.normal = -corner.normal;
    }
    return result;
}

Shape Shape::TwoSided() const { return Flipped().Add(*this); }

Shape Shape::Around(int count) const {
    Shape result;
    for (int i = 0; i < count; ++i) result.Add(Rotated({0, 360.0f * float(i) / float(count), 0}));
    return result;
}

Shape Shape::Clipped(Vec3 pointOnPlane, Vec3 normal) const {
    Shape result;
    for (const Facet& facet : facets) {
        std::vector<Corner> kept;
        for (size_t i = 0; i < 3; ++i) {
            const Corner& from = facet.corners[i];
            const Corner& to = facet.corners[(i + 1) % 3];
            const float fromHeight = dot(from.position - pointOnPlane, normal);
            const float toHeight = dot(to.position - pointOnPlane, normal);
            if (fromHeight >= 0) kept.push_back(from);
            // The edge crosses the plane: heights 3 and −1 meet it 3/4 of the way along. A corner
            // in the plane has height 0, so it is kept once and adds no cut. The length of
            // `normal` cancels out.
            if (fromHeight * toHeight < 0) kept.push_back(Between(from, to, fromHeight / (fromHeight - toHeight)));
        }
        // Cutting off one corner leaves four, hence up to two triangles.
        for (size_t i = 2; i < kept.size(); ++i) result.AddTriangle(kept[0], kept[i - 1], kept[i]);
    }
    return result;
}

Shape Shape::Without(const std::function<bool(const Facet&)>& unwanted) const {
    Shape result = *this;
    std::erase_if(result.facets, unwanted);
    return result;
}

Shape Shape::Mapped(const std::function<Vec2(const Facet&, const Corner&)>& map) const {
    Shape result = *this;
    for (Facet& facet : result.facets) {
        for (Corner& corner : facet.corners) corner.uv = map(facet, corner);
    }
    return result;
}

Shape Shape::BoxMapped(float repeatsPerMetre) const {
    return Mapped([repeatsPerMetre](const Facet& facet, const Corner& corner) {
        const Vec3 lean = glm::abs(facet.Normal());
        const Vec3 p = corner.position * repeatsPerMetre;
        // A tie goes to the level mapping. At 0.5 repeats per metre, x = 3 gives u = 1.5.
        if (lean.y >= std::max(lean.x, lean.z)) return Vec2(p.x, p.z);
        return Vec2(lean.x > lean.z ? p.z : p.x, p.y);
    });
}

Shape Shape::Painted(const std::function<Color(const Facet&)>& paint) const {
    Shape result = *this;
    for (Facet& facet : result.facets) {
        const Color color = paint(facet);
        for (Corner& corner : facet.corners) corner.color = color;
    }
    return result;
}

Shape Shape::Shaded(const std::function<Color(const Facet&, const Corner&)>& shade) const {
    Shape result = *this;
    for (Facet& facet : result.facets) {
        // The copy lets `shade` see the old colours of all three corners even after the first has
        // been overwritten.
        const Facet before = facet;
        for (Corner& corner : facet.corners) corner.color = shade(before, corner);
    }
    return result;
}

}  // namespace Tervane::Modelling
