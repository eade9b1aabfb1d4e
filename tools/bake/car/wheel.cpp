/*
 * Builds a wheel by turning a cross-section of (x, radius) points round the axle in 16 flat
 * segments. The rings follow one another from the inner shoulder over the tyre and into the rim,
 * each starting where the last ended. Tread blocks and spokes are laid over this closed body, with
 * dark surfaces behind them showing through the gaps.
 */
#include "bake/car/wheel.h"

#include <cmath>

#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

constexpr int Segments = 16;
constexpr float Segment = 1.0f / Segments;  ///< turns
constexpr float TreadDepth = 0.013f;        ///< m
constexpr float ShoulderWidth = 0.03f;      ///< m
constexpr float RimLip = 0.018f;            ///< m
constexpr float HubRadius = 0.07f;          ///< m

/// A point of the wheel's cross-section (x, radius), taken some turns round the axle.
Vec3 Around(Vec2 section, float turns) {
    const float angle = Tau * turns;
    // Turn 0 points up, and a quarter turn points along +z.
    return {section.x, section.y * std::cos(angle), section.y * std::sin(angle)};
}

/// Sweeps an edge of the cross-section over some turns. Edges that run from the inner side over the
/// tread to the outer side face out of the wheel.
void AddSweep(Faces& faces, Vec2 from, Vec2 to, float start, float end, const Skin& skin) {
    // The edge turned by a right angle, so swapping `from` and `to` flips the face. An edge along
    // +x at constant radius gives a normal that points away from the axle.
    const Vec2 normal(from.y - to.y, to.x - from.x);
    AddFace(faces, {Around(from, start), Around(to, start), Around(to, end), Around(from, end)},
            Around(normal, (start + end) * 0.5f), skin);
}

void AddRing(Faces& faces, Vec2 from, Vec2 to, const Skin& skin) {
    for (int i = 0; i < Segments; ++i)
        AddSweep(faces, from, to, static_cast<float>(i) * Segment, static_cast<float>(i + 1) * Segment, skin);
}

/// Two staggered rows of blocks, each wrapping over its shoulder.
void AddTread(Faces& faces, const WheelDesign& wheel) {
    // Blocks fill 66% of a segment; the dark ring one tread depth below shows in the remaining
    // 34%.
    constexpr float BlockLength = 0.66f * Segment;
    const float half = wheel.width * 0.5f;
    const Vec2 groove(0.012f, wheel.radius);
    const Vec2 edge(half - ShoulderWidth * 0.6f, wheel.radius);
    // The same point as `bulge` in `BuildWheel`, so the blocks run down onto the sidewall without
    // a step.
    const Vec2 flank(half, wheel.radius - TreadDepth - ShoulderWidth);
    // One tread depth below the carcass, so that the blocks' end triangles reach into the tyre.
    const Vec2 foot(groove.x, wheel.radius - 2.0f * TreadDepth);
    for (const float stagger : {0.0f, 0.5f}) {
        Faces row;
        for (int i = 0; i < Segments; ++i) {
            const float start = (static_cast<float>(i) + stagger) * Segment;
            const float end = start + BlockLength;
            AddSweep(row, groove, edge, start, end, Plain(Shades::Tread));
            AddSweep(row, edge, flank, start, end, Plain(Shades::Tread));
            const Vec3 along = Around(edge, end) - Around(edge, start);
            AddFace(row, {Around(groove, start), Around(edge, start), Around(foot, start)}, -along,
                    Plain(Shades::Tyre));
            AddFace(row, {Around(groove, end), Around(edge, end), Around(foot, end)}, along, Plain(Shades::Tyre));
        }
        // The second row starts half a segment later and is mirrored to the other half of the
        // tread. Each row begins 12 mm from the middle, which leaves a groove of 24 mm between
        // them.
        Append(faces, stagger == 0.0f ? row : Mirrored(row));
    }
}

void AddSpokes(Faces& faces, const WheelDesign& wheel, const Skin& skin) {
    const float faceX = wheel.width * 0.5f - wheel.dish;
    const Vec2 inner(faceX + 0.012f, HubRadius * 0.8f);
    // The tips reach 9 mm beyond the lip's radius and so end inside the wall of the barrel,
    // leaving no gap at the rim.
    const Vec2 outer(faceX, wheel.rimRadius - RimLip * 0.5f);
    const float pitch = 1.0f / static_cast<float>(wheel.spokes);
    for (int i = 0; i < wheel.spokes; ++i) {
        const float middle = static_cast<float>(i) * pitch;
        // At the hub a spoke is a whole pitch wide and touches its neighbours; at the rim it keeps
        // only its share. Five spokes with a share of 0.4 have a pitch of 0.2 turns and tips 0.08
        // turns wide.
        const float tip = pitch * wheel.spokeShare * 0.5f;
        AddFace(faces,
                {Around(inner, middle - pitch * 0.5f), Around(outer, middle - tip), Around(outer, middle + tip),
                 Around(inner, middle + pitch * 0.5f)},
                Axis::Right, skin);
    }
    // The cap covers the spokes' roots, which start at 0.8 of its radius. It and the smaller disc
    // stand 2 mm and 6 mm proud of the roots, so that no two faces share a plane.
    AddFace(faces, Circle(Axis::Right * (inner.x + 0.002f), Axis::Right, HubRadius, 8), Axis::Right, skin);
    AddFace(faces, Circle(Axis::Right * (inner.x + 0.006f), Axis::Right, HubRadius * 0.5f, 6), Axis::Right,
            Plain(Shades::Trim));
}

}  // namespace

Faces BuildWheel(const WheelDesign& wheel) {
    const float half = wheel.width * 0.5f;
    const float carcass = wheel.radius - TreadDepth;
    const Vec2 innerShoulder(-half + 0.012f, carcass);
    const Vec2 outerShoulder(half - ShoulderWidth, carcass);
    const Vec2 bulge(half, carcass - ShoulderWidth);
    const Vec2 bead(half - 0.006f, wheel.rimRadius);
    const Vec2 lip(half - 0.012f, wheel.rimRadius - RimLip);
    // Lies 30 mm behind the spokes' outer ends. The ring from the lip to here runs back along x,
    // which turns its faces towards the axle.
    const Vec2 barrel(half - wheel.dish - 0.03f, lip.y - 0.008f);
    // One finish throughout keeps a wheel to a single draw call.
    const Skin rim = Plain(wheel.color);

    Faces faces;
    AddFace(faces, Circle(Axis::Right * innerShoulder.x, Axis::Right, carcass, Segments), -Axis::Right,
            Plain(Shades::Tyre));
    AddRing(faces, innerShoulder, outerShoulder, Plain(Shades::Shadow));
    AddRing(faces, outerShoulder, bulge, Plain(Shades::Tyre));
    AddRing(faces, bulge, bead, Plain(Shades::Tyre));
    AddRing(faces, bead, lip, rim);
    AddRing(faces, lip, barrel, rim);
    // Closes the rim behind the spokes, so that nobody sees into the hollow tyre.
    AddFace(faces, Circle(Axis::Right * barrel.x, Axis::Right, barrel.y, Segments), Axis::Right, Plain(Shades::Shadow));
    AddTread(faces, wheel);
    AddSpokes(faces, wheel, rim);
    return faces;
}

}  // namespace Tervane::CarBake
