#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane::Modelling {

/// One corner of a facet.
struct Corner {
    Vec3 position;         ///< m
    Color color;           ///< sRGB
    Vec2 uv{0, 0};         ///< v counts from the texture's bottom row
    Vec3 normal{0, 0, 0};  ///< what it is lit by; zero takes the facet's
};

/// A flat triangle. It faces along (b − a) × (c − a): seen from the front, its corners run clockwise.
struct Facet {
    std::array<Corner, 3> corners;

    Vec3 Normal() const;
    Vec3 Centre() const;
    float Area() const;
};

/// Flat-shaded, coloured triangles in the game's frame (x right, y up, z forward): what every model is made of.
///
/// A shape is a value. The `Add` operations grow it; all others return a changed copy, so they chain:
/// `Box(size, red).Rotated({0, 30, 0}).Moved({1, 0, 0}).Symmetric()`.
struct Shape {
    std::vector<Facet> facets;

    /// Of a closed shape, in m³; negative when it is inside out.
    float Volume() const;

    /// Triangles without area are dropped, so a quad or a ring may collapse to an edge or a point.
    void AddTriangle(const Corner& a, const Corner& b, const Corner& c);
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    /// A roughly flat outline that does not cross itself; it may be concave.
    void AddPolygon(std::span<const Vec3> outline, Color color);
    Shape& Add(const Shape& other);

    /// A mirroring transform keeps the outside outside.
    [[nodiscard]] Shape Transformed(const Mat4& matrix) const;
    [[nodiscard]] Shape Moved(Vec3 offset) const;
    [[nodiscard]] Shape Rotated(Vec3 eulerDegrees) const;
    [[nodiscard]] Shape Scaled(Vec3 factors) const;
    [[nodiscard]] Shape Warped(const std::function<Vec3(Vec3)>& move) const;
    /// The mirror image in the plane x = 0.
    [[nodiscard]] Shape Mirrored() const;
    /// The shape together with its mirror image.
    [[nodiscard]] Shape Symmetric() const;
    /// Inside out.
    [[nodiscard]] Shape Flipped() const;
    [[nodiscard]] Shape TwoSided() const;
    /// `count` copies, evenly spaced about the y axis.
    [[nodiscard]] Shape Around(int count) const;
    /// The part on the side of a plane that `normal` points to. The cut stays open.
    [[nodiscard]] Shape Clipped(Vec3 pointOnPlane, Vec3 normal) const;
    [[nodiscard]] Shape Without(const std::function<bool(const Facet&)>& unwanted) const;
    /// New texture coordinates for each corner.
    [[nodiscard]] Shape Mapped(const std::function<Vec2(const Facet&, const Corner&)>& map) const;
    /// Mapped along each facet's main axis, for a texture that tiles.
    [[nodiscard]] Shape BoxMapped(float repeatsPerMetre) const;
    /// One new colour for each facet.
    [[nodiscard]] Shape Painted(const std::function<Color(const Facet&)>& paint) const;
    /// One new colour for each corner, which makes gradients.
    [[nodiscard]] Shape Shaded(const std::function<Color(const Facet&, const Corner&)>& shade) const;
};

/// The colour 0xRRGGBB.
constexpr Color Rgb(unsigned hex) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1.0f};
}

/// Darker below 1, lighter above; alpha stays.
constexpr Color Dimmed(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace Tervane::Modelling
