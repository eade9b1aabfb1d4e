/*
 * Draws lines of points over one wheel from the measurements of its arch and skins them with
 * strips of faces. Opening, well, lip and root come from the same routine, so they have equal
 * point counts and join index by index; the crest of the flare is blended from lip and root. The
 * root has to be laid on the body before this arch's hole is cut. The body is changed in place,
 * while the new faces go back to the caller.
 */
#include "bake/car/arches.h"

#include <cmath>

#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

constexpr int ArchSteps = 8;
constexpr float LipWidth = 0.035f;       ///< m
constexpr float LipOverhang = 0.012f;    ///< m beyond the tyre
constexpr float WellDepth = 0.13f;       ///< m inside the tyre, room to steer
constexpr float FlapClearance = 0.085f;  ///< m above the road

struct Reach {
    float ahead, above, behind, square;
};

/// A line over the wheel at `x`: from the sill ahead of it to the sill behind.
Points ArchLine(const CarDesign& car, const ArchDesign& arch, const Reach& reach, float x) {
    // Bends a sine or cosine into a superellipse. With square 2 the exponent is 1 and the arc
    // stays round; with 4 it is 0.5, so 0.707 at 45 degrees becomes 0.841 and the corner fills
    // out. The sign is put back afterwards, as a negative base with a fractional exponent gives
    // NaN.
    const auto squared = [&](float value) {
        return std::copysign(std::pow(std::abs(value), 2.0f / reach.square), value);
    };
    const auto foot = [&](float z) { return Vec3(x, car.body.contours.front().height.At(z), z); };

    Points line{foot(arch.z + reach.ahead)};
    for (int step = 0; step <= ArchSteps; ++step) {
        const float angle = Pi * static_cast<float>(step) / ArchSteps;
        const float along = squared(std::cos(angle));
        line.emplace_back(x, car.wheel.radius + reach.above * std::abs(squared(std::sin(angle))),
                          arch.z + along * (along > 0.0f ? reach.ahead : reach.behind));
    }
    line.push_back(foot(arch.z - reach.behind));
    return line;
}

/// Lays a line on the body's side. A point that misses it is drawn toward the hub until it lands.
Points OnBody(Points line, const Faces& body, Vec3 hub) {
    constexpr int Tries = 40;
    constexpr float Bite = 0.004f;  ///< m
    for (Vec3& point : line) {
        // A point that misses 40 times ends at 0.98^40, about 45%, of its distance from the hub
        // and stays there without an error. The ray runs 4 mm high because the line's feet lie at
        // the sill's own height, on the lower edge of the side.
        for (int attempt = 0; attempt < Tries; ++attempt) {
            if (const auto hit = Raycast(body, {2.0f, point.y + Bite, point.z}, -Axis::Right)) {
                point.x = hit->x - Bite;
                break;
            }
            point = glm::mix(point, hub, 0.02f);
        }
    }
    return line;
}

/// The crest of a flare: most of the way to its root, and still most of the way out.
Points Shoulder(const Points& lip, const Points& root) {
    Points shoulder;
    for (size_t i = 0; i < lip.size(); ++i) shoulder.push_back(glm::mix(lip[i], root[i], Vec3(0.25f, 0.6f, 0.6f)));
    return shoulder;
}

void AddBand(Faces& faces, const Points& inner, const Points& outer, Vec3 seenFrom, const Skin& skin) {
    // Needs an outer line at least as long as the inner one; 11 points make 10 quads.
    for (size_t i = 1; i < inner.size(); ++i)
        AddFace(faces, {inner[i - 1], inner[i], outer[i], outer[i - 1]}, seenFrom - inner[i], skin);
}

void AddMudFlap(Faces& faces, const CarDesign& car, Vec3 foot) {
    const float top = foot.y + 0.04f;
    const Outline side{{foot.z + 0.006f, top},
                       {foot.z - 0.008f, top},
                       {foot.z - 0.06f, FlapClearance},
                       {foot.z - 0.046f, FlapClearance}};
    AddSlab(faces, side, foot.x - car.wheel.width - 0.04f, foot.x - 0.004f, Plain(car.mudFlaps));
}

}  // namespace

Faces CutArch(Faces& body, const CarDesign& car, const ArchDesign& arch) {
    const Vec3 hub(car.wheel.halfTrack, car.wheel.radius, arch.z);
    const float lipX = hub.x + car.wheel.width * 0.5f + LipOverhang;
    const float wellX = hub.x - car.wheel.width * 0.5f - WellDepth;
    const float radius = car.wheel.radius + arch.gap;
    const float lipRadius = radius + LipWidth;

    const Reach openingReach{radius, radius, radius, arch.square};
    const Points opening = ArchLine(car, arch, openingReach, lipX);
    const Points well = ArchLine(car, arch, openingReach, wellX);
    const Points lip = ArchLine(car, arch, {lipRadius, lipRadius, lipRadius, arch.square}, lipX);
    const Points root =
        OnBody(ArchLine(car, arch, {arch.ahead, arch.above, arch.behind, arch.boxiness}, lipX), body, hub);
    const Points shoulder = Shoulder(lip, root);

    Points hole = opening;
    // The feet go down to road level in this copy alone, so the cut takes the sill with it while
    // the bands still end at the sill.
    hole.front().y = hole.back().y = 0.0f;
    Cutter cutter = Prism(hole, Axis::Right);
    // Bounds the cut on the inside at wellX, where the back face of the well closes it.
    cutter.push_back({-Axis::Right, -wellX});
    CutOut(body, cutter);

    Faces faces;
    const Vec3 beside = hub + Axis::Right * 100.0f;
    AddBand(faces, opening, lip, beside, Painted(View::Side));
    AddBand(faces, lip, shoulder, beside, Painted(View::Side));
    AddBand(faces, shoulder, root, beside, Painted(View::Side));
    AddBand(faces, opening, well, hub, Plain(Shades::Shadow));
    AddFace(faces, well, Axis::Right, Plain(Shades::Shadow));
    AddMudFlap(faces, car, opening.back());
    return faces;
}

}  // namespace Tervane::CarBake
