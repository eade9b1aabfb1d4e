/*
 * Grows a tuft as loose triangles, once in detail and once with a few broad blades for the
 * distance. BladeOf places each blade on a spiral and gives it a root, a knee and a tip, which the
 * two shape functions turn into coloured facets. All of them draw from one random sequence, so the
 * order of the calls decides how a given seed looks.
 */
#include "bake/scenery/grass.h"

namespace Tervane::Scenery {
namespace {

constexpr int FarBlades = 5;

struct Tuft {
    int blades;
    int stalks;
    float height;
    float spread;  ///< reach of the outermost tips
    float bladeWidth;
    Ramp colors;  ///< from root to tip
    Color head;
};

/// Where one blade of a tuft grows, bends and ends.
struct Blade {
    Vec3 root;
    Vec3 knee;
    Vec3 tip;
    Vec3 across;  ///< half its width
};

Blade BladeOf(const Tuft& tuft, int index, int count, Random& random) {
    // The square root spreads the tips evenly over the disc instead of crowding the middle. With
    // five blades, the first reaches 0.32 of the spread and the last 0.95.
    const float outward = std::sqrt((float(index) + 0.5f) / float(count));
    const float angle = GoldenAngle * float(index);
    const Vec3 reach = Heading(angle) * tuft.spread * outward;
    // Outer blades are shorter than inner ones, which rounds off the top of the tuft.
    const Vec3 rise = Axis::Up * tuft.height * Lerp(1.1f, 0.78f, outward) * random.Range(0.8f, 1.15f);
    return {.root = reach * 0.3f,
            .knee = reach * 0.48f + rise * 0.55f,
            .tip = reach + rise,
            .across = Heading(angle + Pi / 2 + random.Range(-0.7f, 0.7f)) * tuft.bladeWidth / 2.0f};
}

Shape NearShape(const Tuft& tuft, Random& random) {
    Shape shape;
    for (int i = 0; i < tuft.blades; ++i) {
        const Blade blade = BladeOf(tuft, i, tuft.blades, random);
        const Corner left{blade.knee - blade.across, tuft.colors.At(0.35f)};
        const Corner right{blade.knee + blade.across, tuft.colors.At(0.55f)};
        // The two triangles share the edge at the knee, and its unequal colours shade the blade
        // from one side to the other.
        shape.AddTriangle({blade.root, tuft.colors.At(0)}, left, right);
        shape.AddTriangle(left, {blade.tip, tuft.colors.At(1)}, right);
    }
    for (int i = 0; i < tuft.stalks; ++i) {
        const Blade blade = BladeOf(tuft, i, tuft.stalks, random);
        // Stalks count from index 0 like the blades and would get the same angles. Negating x and
        // z leans them to the opposite side, and 1.05 lifts them a little higher.
        const Vec3 neck = blade.tip * Vec3(-0.6f, 1.05f, -0.6f);
        const Vec3 across = blade.across * 0.65f;
        const Vec3 ear = (neck - blade.root) * 0.11f;
        // The stem's point ends inside the seed head, which goes on to 1.6 ears above the neck.
        shape.AddTriangle(blade.root - across * 0.6f, neck + ear, blade.root + across * 0.6f, tuft.colors.At(0.5f));
        shape.AddQuad(neck - ear, neck - across, neck + ear * 1.6f, neck + across, tuft.head);
    }
    return shape;
}

Shape FarShape(const Tuft& tuft, Random& random) {
    Shape shape;
    for (int i = 0; i < FarBlades; ++i) {
        const Blade blade = BladeOf(tuft, i, FarBlades, random);
        const Color foot = tuft.colors.At(0.2f);
        // The wide foot makes up for the small number of blades; the knee is left out, so one
        // triangle is enough.
        shape.AddTriangle({blade.root - blade.across * 3.5f, foot}, {blade.tip, tuft.colors.At(1)},
                          {blade.root + blade.across * 3.5f, foot});
    }
    return shape;
}

}  // namespace

Part MakeGrass(JsonValue recipe) {
    const Tuft tuft{.blades = Required<int>(recipe, "blades"),
                    .stalks = recipe["stalks"].Or(0),
                    .height = Required<float>(recipe, "height"),
                    .spread = Required<float>(recipe, "spread"),
                    .bladeWidth = Required<float>(recipe, "blade_width"),
                    .colors = Ramp(recipe, "colors"),
                    .head = recipe["head"].Or(Colors::White)};
    Random random = SeededBy(recipe);
    // A braced list is evaluated from left to right, so the near shape draws first. Changing the
    // number of blades or stalks therefore alters the far shape too.
    return {{.name = "Grass", .doubleSided = true}, NearShape(tuft, random), FarShape(tuft, random)};
}

}  // namespace Tervane::Scenery
