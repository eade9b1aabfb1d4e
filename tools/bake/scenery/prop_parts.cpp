/*
 * Holds the building blocks that the props share: flat panels, patterns made of them, and the
 * final step that dusts both shapes and sets the material. Panels face −z, and OnBothSides relies
 * on that when it pushes a face out and turns a copy to the back.
 */
#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {

// The frame falls back on the trim, which works because `trim` is declared, and so initialised,
// before `frame`.
Livery::Livery(JsonValue recipe)
    : main(Required<Color>(recipe, "main")), trim(Required<Color>(recipe, "trim")), frame(recipe["frame"].Or(trim)) {}

Shape Block(Vec3 low, Vec3 high, Color color) { return Box(high - low, color).Moved((low + high) / 2.0f); }

Shape Panel(Vec2 size, Color color) {
    const Vec2 half = size / 2.0f;
    Shape panel;
    panel.AddQuad({-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}, color);
    return panel;
}

Shape Stripes(Vec2 size, float stripeWidth, Color first, Color second) {
    // Enough stripes to cover the corners after the slant: 1.3 × 0.64 m with stripes of 0.22 m
    // gives 5 each way, 11 in all.
    const int eachWay = CeilToInt((size.x + size.y) / 2 / stripeWidth);
    Shape stripes;
    for (int i = -eachWay; i <= eachWay; ++i) {
        stripes.Add(Panel({stripeWidth, size.y}, i % 2 == 0 ? first : second).Moved({float(i) * stripeWidth, 0, 0}));
    }
    // The slant pushes stripes past both ends, so they are clipped back to the panel's width.
    return stripes.Warped([](Vec3 p) { return Vec3(p.x + p.y * 0.7f, p.y, 0); })
        .Clipped({-size.x / 2, 0, 0}, Axis::Right)
        .Clipped({size.x / 2, 0, 0}, -Axis::Right);
}

Shape Chequers(Int2 squares, float side, Color first, Color second) {
    Shape board;
    for (int y = 0; y < squares.y; ++y) {
        for (int x = 0; x < squares.x; ++x) {
            const Vec2 centre = (Vec2(x, y) - Vec2(squares - 1) / 2.0f) * side;
            board.Add(Panel(Vec2(side), (x + y) % 2 == 0 ? first : second).Moved({centre, 0}));
        }
    }
    return board;
}

Shape OnBothSides(const Shape& face, float depth) { return face.Moved({0, 0, -depth / 2 - PaintGap}).Around(2); }

Part PropPart(const Shape& shape, const Shape& farShape, float dustHeight) {
    static constexpr Color Dust = Rgb(0x6E5C44);
    const auto dusty = [dustHeight](const Facet&, const Corner& corner) {
        // At the ground 30 % of the colour is dust, fading to none at `dustHeight`.
        return Lerp(corner.color, Dust, 0.3f * InverseLerp(dustHeight, 0, corner.position.y));
    };
    return {{.name = "Prop", .roughness = 0.8f}, shape.Shaded(dusty), farShape.Shaded(dusty)};
}

}  // namespace Tervane::Scenery
