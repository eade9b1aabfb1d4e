/*
 * Builds a two-peaked tent that opens toward +z over a counter, with signs and two marshals.
 * Canvas, walls and poles make up the far shape; the near shape adds the lettering and the people.
 * Signs are composed facing −z like all lettering and turned to the front at the end. As with the
 * gate, everything is in metres until the final scaling.
 */
#include "bake/scenery/tent.h"

#include "bake/model/lettering.h"
#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {
namespace {

// The tent is drawn in metres, and shrunk to the template's units at the end.
constexpr float PlacedScale = 2.5f;
constexpr float HalfWidth = 0.95f * PlacedScale;
constexpr float HalfDepth = 0.49f * PlacedScale;
constexpr float Eaves = 0.95f * PlacedScale;
constexpr float ValanceHeight = 0.36f;
constexpr float CounterHeight = 0.95f;
constexpr float Footing = -1.0f;  ///< the tent may stand on the edge of an embankment

Shape Roof(const Livery& livery) {
    const auto ring = [](float share, float y) {
        // Each peak covers half the tent's width, so the full ring is 2.375 m wide, and the
        // mirrored pair meets in the middle.
        const float x = HalfWidth / 2 * share;
        const float z = HalfDepth * share;
        return Ring{{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}};
    };
    const auto canvas = [&](size_t span, size_t) { return span == 2 ? livery.main : livery.trim; };
    // The rings shrink faster than they rise at first, which gives the canvas its hollow sweep.
    // The last has no size and closes the peak, so no cap is needed.
    const Shape peak =
        Loft({ring(1, Eaves), ring(0.5f, Eaves + 0.34f), ring(0.22f, Eaves + 0.68f), ring(0, Eaves + 1.15f)}, canvas,
             Ends::Open);
    return peak.Moved({HalfWidth / 2, 0, 0})
        .Symmetric()
        .Add(Block({-HalfWidth, Eaves - ValanceHeight, -HalfDepth}, {HalfWidth, Eaves, HalfDepth}, livery.main));
}

/// A full wall behind, and a counter-high one on the other three sides.
Shape Walls(const Livery& livery) {
    constexpr float X = HalfWidth - 0.04f;
    constexpr float Z = HalfDepth - 0.04f;
    // The side walls stop 0.5 m short of the front, where the counter block begins.
    Shape walls = Block({X - 0.04f, Footing, -Z}, {X, CounterHeight, Z - 0.5f}, livery.trim).Symmetric();
    walls.Add(Block({-X, Footing, -Z}, {X, Eaves - ValanceHeight, 0.04f - Z}, livery.trim));
    return walls.Add(Block({-X, Footing, Z - 0.5f}, {X, CounterHeight, Z}, livery.frame));
}

Shape Poles() {
    const Shape pole = Block({-0.035f, Footing, -0.035f}, {0.035f, Eaves - ValanceHeight, 0.035f}, Steel);
    // One corner pole is mirrored across x and then given a half turn, which fills all four
    // corners.
    return pole.Moved({HalfWidth - 0.04f, 0, HalfDepth - 0.04f}).Symmetric().Around(2);
}

Shape Signs(JsonValue recipe, const Livery& livery) {
    Shape front = Lettering(Required<std::string>(recipe, "valance"), {.height = 0.23f, .width = 0.9f, .spacing = 0.2f},
                            livery.trim)
                      .Moved({0, Eaves - ValanceHeight / 2, -HalfDepth - PaintGap});
    Shape counter = Lettering(Required<std::string>(recipe, "counter"),
                              {.height = 0.38f, .weight = 0.23f, .width = 0.9f, .slant = 0.2f}, livery.trim);
    counter.Add(Chequers({3, 3}, 0.16f, livery.trim, livery.main).Moved({1.9f, 0, 0}).Symmetric());
    // The counter's front is 0.04 m behind the canvas edge, so 0.03 m leaves the letters 0.01 m
    // proud of it.
    front.Add(counter.Moved({0, 0.55f, 0.03f - HalfDepth}));

    const Shape side = Chequers({14, 2}, 0.15f, livery.trim, livery.main).Moved({0, Eaves - ValanceHeight / 2, 0});
    // The half turn brings the lettering round to +z still readable. The chequers are spaced by
    // the tent's width and then turned a quarter, onto its two ends.
    return front.Rotated({0, 180, 0}).Add(OnBothSides(side, 2 * HalfWidth).Rotated({0, 90, 0}));
}

/// Standing on the origin and looking along +z, with the right hand at `hand`.
Shape Marshal(Color vest, Color cap, Vec3 hand) {
    constexpr Color Skin = Rgb(0xD9A07A);
    constexpr Color Cloth = Rgb(0x2C3440);
    Shape marshal = Block({0.02f, Footing, -0.09f}, {0.18f, 0.95f, 0.09f}, Cloth).Symmetric();
    marshal.Add(BevelledBox({0.44f, 0.6f, 0.27f}, 0.05f, vest).Moved({0, 1.2f, 0}));
    // The band is 0.01 m wider and deeper than the vest, so it shows all round.
    marshal.Add(Box({0.45f, 0.06f, 0.28f}, Colors::White).Moved({0, 1.14f, 0}));
    marshal.Add(BevelledBox({0.2f, 0.25f, 0.22f}, 0.04f, Skin).Moved({0, 1.63f, 0}));
    marshal.Add(Block({-0.105f, 1.69f, -0.115f}, {0.105f, 1.77f, 0.115f}, cap));
    marshal.Add(Block({-0.09f, 1.69f, 0.115f}, {0.09f, 1.71f, 0.22f}, cap));
    // The left hand is fixed at a height of 1.0 m. A hand is 0.09 m thick, so its underside is at
    // 0.955 m, just above the counter's 0.95 m.
    for (const auto& [side, wrist] : {std::pair{1.0f, hand}, {-1.0f, Vec3(-0.22f, 1.0f, 0.36f)}}) {
        const Vec3 shoulder(side * 0.24f, 1.43f, 0);
        // The elbow is halfway along the arm, pushed outward, down and back so that the arm looks
        // bent.
        const Vec3 elbow = Lerp(shoulder, wrist, 0.5f) + Vec3(side * 0.08f, -0.1f, -0.06f);
        marshal.Add(Tube({{shoulder, 0.07f}, {elbow, 0.06f}, {wrist, 0.045f}}, 4, Cloth));
        marshal.Add(Box(Vec3(0.09f), Skin).Moved(wrist));
    }
    return marshal;
}

}  // namespace

Part MakeTent(JsonValue recipe) {
    const Livery livery(recipe);
    const Color vest = Required<Color>(recipe, "vests");
    const Shape farShape = Roof(livery).Add(Walls(livery)).Add(Poles());

    Shape shape = Signs(recipe, livery).Add(farShape);
    // At z = 0.45 the marshal stands behind the counter, which starts at z = 0.685, and the hands
    // reach over it. The second marshal raises the right hand to 1.78 m.
    shape.Add(Marshal(vest, livery.main, {0.22f, 1.0f, 0.36f}).Rotated({0, 12, 0}).Moved({-1.1f, 0, 0.45f}));
    shape.Add(Marshal(vest, livery.trim, {0.5f, 1.78f, 0.2f}).Rotated({0, -15, 0}).Moved({0.9f, 0, 0.42f}));
    const Vec3 shrink(1 / PlacedScale);
    // The dust reaches 0.4 m, converted to the shrunken units that PropPart sees.
    return PropPart(shape.Scaled(shrink), farShape.Scaled(shrink), 0.4f / PlacedScale);
}

}  // namespace Tervane::Scenery
