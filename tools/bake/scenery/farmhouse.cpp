/*
 * Builds a near and a far shape of the farmhouse from boards, blocks and prisms, and hands both to
 * PropPart. The fittings are modelled on a wall in the plane z = 0 and then carried out to the
 * real walls, where mirroring and half turns supply the opposite sides. Loft, roof and chimney all
 * measure from Ridge, so a change of Pitch moves them together. The recipe's colours are read
 * before any geometry is made, and a missing one throws.
 */
#include "bake/scenery/farmhouse.h"

#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {
namespace {

constexpr Vec2 HalfWalls{4.25f, 5.5f};  ///< m along x and z
constexpr Vec2 HalfLoft{4.64f, 5.94f};  ///< m; just outside the slab
// This is 0.1 m below the top of the 4.8 m walls, so the boarding overlaps them and covers the
// slab's lower edge.
constexpr float LoftFloor = 4.7f;
constexpr float LoftWallTop = 5.5f;
constexpr float Pitch = 0.46f;  ///< the roof's rise over its run
// The rise is 4.64 × 0.46 = 2.13 m, which puts the ridge at about 7.63 m and brings the slope down
// to LoftWallTop exactly at the loft's outer wall.
constexpr float Ridge = LoftWallTop + HalfLoft.x * Pitch;
constexpr float Overhang = 0.55f;
constexpr float DoorStep = 0.45f;  ///< the walls are dug in
constexpr float PlinthTop = 1.0f;
constexpr float Footing = -3.0f;  ///< the house may stand on a slope
constexpr float LowerWindows = 1.95f;
constexpr float UpperWindows = 3.8f;

struct Paints {
    explicit Paints(JsonValue recipe)
        : stone(Required<Color>(recipe, "stone")),
          timber(Required<Color>(recipe, "timber")),
          shutters(Required<Color>(recipe, "shutters")),
          trim(Required<Color>(recipe, "trim")),
          glass(Required<Color>(recipe, "glass")),
          tiles(recipe, "tiles") {}

    Color stone;
    Color timber;
    Color shutters;
    Color trim;
    Color glass;
    Ramp tiles;
};

/// A board on a wall that lies in the plane z = 0 and faces −z, as all the fittings do.
Shape Board(Vec2 centre, Vec2 size, float thickness, Color color) {
    // The back lies in the wall and can't be seen, so that facet is dropped; the thickness grows
    // toward −z.
    return Box({size, thickness}, color).Moved({centre, -thickness / 2}).Without([](const Facet& facet) {
        return facet.Normal().z > 0.5f;
    });
}

Shape Window(const Paints& paints) {
    constexpr Vec2 Pane{0.32f, 0.46f};
    // The glass stands at 0.07 m, between the trim's 0.04 m and the shutters' 0.09 m. A pane spans
    // 0.03 to 0.35 m in x, so mirroring leaves a 0.06 m bar of trim between the two.
    Shape half = Board({0.68f, 0}, {0.46f, 1.12f}, 0.09f, paints.shutters);
    for (const float y : {-0.26f, 0.26f}) half.Add(Panel(Pane, paints.glass).Moved({0.19f, y, -0.07f}));
    return half.Symmetric()
        .Add(Board({0, 0}, {0.9f, 1.16f}, 0.04f, paints.trim))
        .Add(Board({0, -0.63f}, {1.1f, 0.1f}, 0.18f, paints.stone));
}

Shape Door(const Paints& paints) {
    constexpr float Height = 2.1f;
    constexpr float Middle = DoorStep + Height / 2;
    // The leaf spans 0.02 to 0.60 m in x. Mirroring leaves a slit of 0.04 m between the leaves,
    // which the glass strip fills from behind; at 0.1 m that strip still clears the plinth, which
    // projects 0.08 m.
    return Board({0.31f, Middle}, {0.58f, Height}, 0.14f, paints.timber)
        .Add(Board({0.73f, Middle}, {0.26f, Height}, 0.2f, paints.trim))
        .Symmetric()
        .Add(Board({0, Middle}, {0.1f, Height}, 0.1f, paints.glass))
        .Add(Board({0, DoorStep + Height + 0.14f}, {1.9f, 0.28f}, 0.24f, paints.trim))
        .Add(Block({-1.0f, Footing, -0.45f}, {1.0f, DoorStep, 0}, paints.stone));
}

/// Either long side may be the one that faces the road, so both have a door.
Shape Fittings(const Paints& paints) {
    const Shape window = Window(paints);
    const Shape twoFloors = window.Moved({0, LowerWindows, 0}).Add(window.Moved({0, UpperWindows, 0}));
    const Shape front =
        twoFloors.Moved({3.2f, 0, 0}).Symmetric().Add(Door(paints)).Add(window.Moved({0, UpperWindows, 0}));
    const Shape end = twoFloors.Moved({1.9f, 0, 0}).Symmetric();
    const Shape hatch = Board({0, 0}, {1.1f, 1.2f}, 0.05f, paints.trim)
                            .Add(Board({0, 0}, {0.85f, 0.95f}, 0.09f, paints.glass))
                            .Moved({0, 6.1f, -HalfLoft.y});
    // The long side moves out by HalfWalls.x before its quarter turn, while the end stays facing
    // along z. The half turn in Around(2) then furnishes the two opposite walls, hatch included.
    return front.Moved({0, 0, -HalfWalls.x})
        .Rotated({0, 90, 0})
        .Add(end.Moved({0, 0, -HalfWalls.y}))
        .Add(hatch)
        .Around(2);
}

Shape Plinth(const Paints& paints) {
    const Vec2 half = HalfWalls + 0.08f;
    return Block({-half.x, Footing, -half.y}, {half.x, PlinthTop, half.y}, paints.stone);
}

/// Long and short stones by turns, up each corner.
Shape Quoins(const Paints& paints) {
    constexpr int Courses = 8;
    constexpr float Course = (LoftFloor - PlinthTop) / Courses;
    const Vec2 outer = HalfWalls + 0.04f;
    Shape corner;
    for (int i = 0; i < Courses; ++i) {
        // Even courses reach 0.7 m along x and 0.4 m along z, and odd ones the reverse, so the
        // long side changes walls from course to course.
        const Vec2 inner = outer - (i % 2 == 0 ? Vec2(0.7f, 0.4f) : Vec2(0.4f, 0.7f));
        const float y = PlinthTop + Course * float(i);
        const Color color = Lerp(paints.stone, paints.trim, i % 2 == 0 ? 0.35f : 0.6f);
        corner.Add(Block({inner.x, y, inner.y}, {outer.x, y + Course, outer.y}, color));
    }
    return corner.Symmetric().Around(2);
}

/// The boarded storey under the roof, whose ends are the gables, in upright strips of two shades.
Shape Hayloft(const Paints& paints, int stripsEachSide) {
    const float width = HalfLoft.x / float(stripsEachSide);
    Shape half;
    for (int i = 0; i < stripsEachSide; ++i) {
        const float from = width * float(i);
        const float to = from + width;
        half.Add(Prism({{from, LoftFloor}, {from, Ridge - from * Pitch}, {to, Ridge - to * Pitch}, {to, LoftFloor}},
                       2 * HalfLoft.y, Dimmed(paints.timber, i % 2 == 0 ? 1.0f : 1.12f)));
    }
    // Drops the faces between neighbouring strips and the sloping tops, which lie against the
    // underside of the roof. The outer wall at x = HalfLoft.x also faces sideways, and the test on
    // the centre is what keeps it.
    const auto hidden = [](const Facet& facet) {
        return std::abs(facet.Normal().x) > 0.1f && facet.Centre().x < HalfLoft.x - 0.01f;
    };
    return half.Without(hidden).Symmetric();
}

/// `rolls` ridges of tiles run down each slope.
Shape Roof(const Paints& paints, int rolls, Random& random) {
    constexpr int Courses = 3;
    constexpr float Thickness = 0.14f;
    constexpr float RollHeight = 0.09f;
    constexpr Vec2 Half = {HalfLoft.x + Overhang, HalfLoft.y + Overhang};
    const auto onSlope = [](float x, float lift, float z) { return Vec3(x, Ridge - x * Pitch + lift, z); };

    // The slope is laid out flat, with x running from ridge to eaves, and tilted at the end. Under
    // rolls the slab is the darkest tile colour; without them it is seen itself and takes the
    // middle one.
    Shape slope = Block({0, 0, -Half.y}, {Half.x, Thickness, Half.y}, paints.tiles.At(rolls > 0 ? 0.0f : 0.5f));
    for (int i = 0; i < rolls * Courses; ++i) {
        const Vec2 size(Half.x / Courses, 2 * Half.y / float(rolls));
        const Shape roll = Prism({{-size.y / 2, 0}, {0, RollHeight}, {size.y / 2, 0}}, size.x,
                                 paints.tiles.At(random.Range(0.2f, 1.0f)));
        // Three courses make one roll: i = 4 is course 1 of roll 1, centred 2.6 m from the ridge
        // and 0.89 m from the gable edge.
        const Vec2 centre = (Vec2(i % Courses, i / Courses) + 0.5f) * size;
        slope.Add(roll.Without([](const Facet& facet) { return facet.Normal().y < -0.5f || facet.Normal().z < -0.9f; })
                      .Rotated({0, 90, 0})
                      .Moved({centre.x, Thickness, centre.y - Half.y}));
    }
    // The warp lowers each point by its x times Pitch, so sizes in plan stay as laid out. The beam
    // covers the seam where the two slopes meet.
    return slope.Warped([&](Vec3 p) { return onSlope(p.x, p.y, p.z); })
        .Around(2)
        .Add(Beam(onSlope(0, 0.17f, -Half.y - 0.05f), onSlope(0, 0.17f, Half.y + 0.05f), {0.4f, 0.24f},
                  paints.tiles.At(1.0f)));
}

Shape Chimney(const Paints& paints) {
    // The stack starts 1.2 m below the ridge. At its outer edge, x = 1.72, the roof is 0.79 m
    // below the ridge, so the foot stays buried.
    return Block({-0.42f, -1.2f, -0.55f}, {0.42f, 0.85f, 0.55f}, paints.trim)
        .Add(Block({-0.3f, 0.85f, -0.43f}, {0.3f, 1.05f, 0.43f}, paints.glass))
        .Add(Prism({{-0.6f, 1.05f}, {0, 1.4f}, {0.6f, 1.05f}}, 1.35f, paints.tiles.At(0.5f)))
        .Moved({1.3f, Ridge, -3.1f});
}

}  // namespace

Part MakeFarmhouseDressing(JsonValue recipe) {
    constexpr int Rolls = 22;
    constexpr int GableStrips = 9;
    const Paints paints(recipe);
    Random random = SeededBy(recipe);

    const Shape common = Plinth(paints).Add(Chimney(paints));
    const Shape fittings = Fittings(paints);
    // Drops small facets, such as the narrow edges of boards, for the far shape. A window pane has
    // 0.147 m² and stays.
    const Shape facesOnly = fittings.Without([](const Facet& facet) { return facet.Area() < 0.07f; });
    const Shape shape =
        Roof(paints, Rolls, random).Add(Hayloft(paints, GableStrips)).Add(Quoins(paints)).Add(fittings).Add(common);
    // With no rolls this roof draws nothing from `random`. The quoins are left out and each half
    // of the loft is a single strip.
    const Shape farShape = Roof(paints, 0, random).Add(Hayloft(paints, 1)).Add(facesOnly).Add(common);
    return PropPart(shape, farShape, PlinthTop);
}

}  // namespace Tervane::Scenery
