/*
 * Builds meshes of paint, posts and stones from the colours and words of a recipe. The Make
 * functions lay out their pieces about the origin, move and turn them into place, and hand
 * PropPart a detailed shape together with a simpler one for far away. The stone wall draws its
 * joints, corners, colours and heights from one random generator in turn, so an added or reordered
 * draw changes the stones after it.
 */
#include "bake/scenery/dressings.h"

#include "bake/model/lettering.h"
#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {
namespace {

constexpr Vec3 WallSize{0.68f, 0.84f, 9.25f};  ///< m, up to where the coping starts

/// An arrow head in the plane z = 0 that points along +x.
Shape Arrow(Color color) {
    constexpr float Stroke = 0.26f;
    constexpr Vec2 Half{0.2f, 0.56f};
    Shape arrow;
    for (const float y : {-Half.y, Half.y}) {
        const Vec3 tail(-Half.x - Stroke / 2, y, 0);
        const Vec3 tip(Half.x - Stroke / 2, 0, 0);
        const Vec3 across = Axis::Right * Stroke;
        arrow.AddQuad(tail, tip, tip + across, tail + across, color);
    }
    // The two strokes mirror each other and so wind in opposite ways. Both sides are made and
    // those facing +z dropped, or one stroke would face backward.
    return arrow.TwoSided().Without([](const Facet& facet) { return facet.Normal().z > 0; });
}

/// The joints along `length`, from end to end and centred on 0, about `step` apart.
std::vector<float> Joints(float length, float step, Random& random) {
    // A length of 9.25 m at a step of 0.7 gives 13 stones and 14 joints; a very short length still
    // gets one stone.
    const int count = std::max(RoundToInt(length / step), 1);
    std::vector<float> joints;
    for (int i = 0; i <= count; ++i) {
        // Inner joints stray by at most 0.33 of a spacing, so neighbours stay at least 0.34 apart
        // and never swap. The ends stay put to fill the length.
        const float shift = i == 0 || i == count ? 0.0f : random.Range(-0.33f, 0.33f);
        joints.push_back(length * ((float(i) + shift) / float(count) - 0.5f));
    }
    return joints;
}

/// Courses of stones, each one tilted quad, on a wall in the plane z = 0 that faces −z.
Shape StoneFace(float length, const Ramp& colors, Random& random) {
    constexpr float Courses[] = {-0.15f, 0.34f, 0.6f, WallSize.y + 0.02f};  // m
    constexpr float StoneLength = 0.7f;
    constexpr float Gap = 0.012f;
    Shape face;
    for (size_t course = 1; course < std::size(Courses); ++course) {
        const std::vector<float> joints = Joints(length, StoneLength, random);
        for (size_t i = 1; i < joints.size(); ++i) {
            const auto corner = [&](float x, float y) {
                return Vec3(x, y, -0.04f) + Jitter(random) * Vec3(0.035f, 0.035f, 0.028f);
            };
            // Separate statements fix the order of the random draws, which C++ leaves open among
            // the arguments of one call.
            const Vec3 a = corner(joints[i - 1] + Gap, Courses[course - 1] + Gap);
            const Vec3 b = corner(joints[i - 1] + Gap, Courses[course] - Gap);
            const Vec3 c = corner(joints[i] - Gap, Courses[course] - Gap);
            const Vec3 d = corner(joints[i] - Gap, Courses[course - 1] + Gap);
            face.AddQuad(a, b, c, d, colors.At(random.Next()));
        }
    }
    return face;
}

/// One of the stones along the top.
Shape Cope(float from, float to, float height, Color color) {
    const auto ring = [&](float y, float inset) {
        const float x = WallSize.x / 2 + 0.07f - inset;
        return Ring{{-x, y, from + inset}, {-x, y, to - inset}, {x, y, to - inset}, {x, y, from + inset}};
    };
    // The foot is 0.02 longer at each end, so neighbouring stones overlap there. The top is drawn
    // in by 0.09: the shortest stone, about 0.29 m, keeps a top of 0.11 m.
    return Loft({ring(WallSize.y, -0.02f), ring(WallSize.y + height, 0.09f)}, color).Without([](const Facet& facet) {
        return facet.Normal().y < -0.5f;
    });
}

}  // namespace

Part MakeChevronDressing(JsonValue recipe) {
    constexpr Vec3 Half{0.08f, 0.775f, 0.9f};
    constexpr float Footing = -2.2f;  // the board is kept in sight above a falling slope
    const Livery livery(recipe);

    Shape arrows;
    for (const float along : {-0.52f, 0.0f, 0.52f}) arrows.Add(Arrow(livery.main).Moved({along, 0, 0}));
    // The quarter turn carries the arrows from +x to +z. The other face needs a mirror image, as a
    // half turn would point its arrows backward.
    Shape shape = arrows.Moved({0, 0, -Half.x - 2 * PaintGap}).Rotated({0, -90, 0}).Symmetric();
    shape.Add(Block({-0.1f, Footing, Half.z - 0.04f}, {0.1f, Half.y + 0.08f, Half.z + 0.05f}, livery.trim).Around(2));
    const Shape farShape = shape;
    for (const float y : {-Half.y, Half.y}) shape.Add(Box({0.19f, 0.07f, 2 * Half.z}, livery.trim).Moved({0, y, 0}));
    return PropPart(shape, farShape, 0.0f);
}

Part MakeSplitBoardDressing(JsonValue recipe) {
    // The plate reaches from z = −0.08 to −0.04, so its back sinks 0.01 into a post 0.1 thick.
    constexpr Vec3 Middle{0, 1.55f, -0.06f};
    const Livery livery(recipe);
    const Shape plate = Box({0.72f, 0.48f, 0.04f}, livery.main).Moved(Middle);

    Shape face = Lettering(Required<std::string>(recipe, "words"), {.height = 0.16f, .width = 0.68f}, livery.trim)
                     .Moved({0, 0.09f, 0});
    face.Add(Chequers({9, 2}, 0.07f, livery.trim, livery.frame).Moved({0, -0.125f, 0}));
    return PropPart(face.Moved(Middle - Axis::Forward * (0.02f + PaintGap)).Add(plate), plate);
}

Part MakeFieldWallDressing(JsonValue recipe) {
    constexpr float CopeLength = 0.85f;
    const Ramp colors(recipe, "colors");
    Random random = SeededBy(recipe);

    Shape half = StoneFace(WallSize.z, colors, random).Moved({0, 0, -WallSize.x / 2}).Rotated({0, 90, 0});
    // The side stones stand about 0.04 m proud, so the end face is wider than the wall by that
    // much on both sides and closes the corners.
    half.Add(StoneFace(WallSize.x + 0.08f, colors, random).Moved({0, 0, -WallSize.z / 2}));
    Shape shape = half.Around(2);
    const std::vector<float> joints = Joints(WallSize.z + 0.1f, CopeLength, random);
    for (size_t i = 1; i < joints.size(); ++i) {
        const float height = random.Range(0.14f, 0.28f);
        shape.Add(Cope(joints[i - 1], joints[i], height, colors.At(random.Range(0.3f, 1.0f))));
    }
    return PropPart(shape, Cope(joints.front(), joints.back(), 0.2f, colors.At(0.65f)));
}

}  // namespace Tervane::Scenery
