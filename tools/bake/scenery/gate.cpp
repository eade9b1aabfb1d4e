/*
 * Assembles the gantry around the origin: two braced pylons, a banner between them, and a truss,
 * crest and flags above. The far shape is built first; the near one starts as its copy and gains
 * the truss and the pylon signs. Anything with letters is moved or turned and not mirrored, since
 * a mirror image would read backwards. Both shapes are scaled down by TypicalScale before PropPart
 * adds the dust.
 */
#include "bake/scenery/gate.h"

#include "bake/model/lettering.h"
#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {
namespace {

// The gate is drawn in metres at a typical size, and shrunk to the template's units at the end.
constexpr float TypicalScale = 8.0f;
// The factors are the template's own units: 0.455 × 8 puts a pylon at 3.64 m, and 0.08 × 8 makes
// it 0.64 m wide. They have to agree with the colliders the stage builder uses.
constexpr float PylonX = 0.455f * TypicalScale;
constexpr float PylonWidth = 0.08f * TypicalScale;
constexpr float PylonDepth = 0.7f;
constexpr float BallastReach = 0.18f * TypicalScale;
constexpr float Footing = -1.0f;

constexpr float BannerBottom = 4.1f;
constexpr float BannerHeight = 1.2f;
constexpr float BannerDepth = 0.5f;
constexpr float BannerTop = BannerBottom + BannerHeight;
constexpr float TrussTop = BannerTop + 0.5f;
// It is added to the full depth, so each side gets half of it: 0.015 m, and with PaintGap 0.023 m.
constexpr float LetterGap = 0.03f;  // wide enough for the depth buffer from the far end of a straight

constexpr Color Concrete = Rgb(0xB8B2A6);

/// The right-hand pylon, braced on a long block of ballast.
Shape Pylon(const Livery& livery) {
    constexpr float BallastHeight = 0.42f;
    const std::vector<Vec2> ballast = {{-BallastReach, Footing},
                                       {-BallastReach, BallastHeight - 0.1f},
                                       {0.1f - BallastReach, BallastHeight},
                                       {BallastReach - 0.1f, BallastHeight},
                                       {BallastReach, BallastHeight - 0.1f},
                                       {BallastReach, Footing}};
    // The outline is drawn in x and y, and the quarter turn lays its length along the road.
    Shape pylon = Prism(ballast, PylonWidth, Concrete).Rotated({0, 90, 0});
    pylon.Add(
        Block({-PylonWidth / 2, BallastHeight, -PylonDepth / 2}, {PylonWidth / 2, 1, PylonDepth / 2}, livery.frame));
    // Both ends of the brace are sunk 0.05 m into what they join. Around(2) turns about the
    // origin, so the second brace has to be made before the pylon moves out to PylonX.
    pylon.Add(Beam({0, BallastHeight - 0.05f, BallastReach - 0.25f}, {0, 1.35f, PylonDepth / 2 - 0.05f}, {0.09f, 0.09f},
                   Steel)
                  .Around(2));
    pylon.Add(Block({-PylonWidth / 2, 1, -PylonDepth / 2}, {PylonWidth / 2, TrussTop, PylonDepth / 2}, livery.main));
    pylon.Add(Box({PylonWidth + 0.1f, 0.12f, PylonDepth + 0.1f}, livery.frame).Moved({0, TrussTop, 0}));
    return pylon.Moved({PylonX, 0, 0});
}

Shape PylonSigns(const std::string& text, const Livery& livery) {
    Shape face = Lettering(text, {.height = 0.4f, .weight = 0.22f, .width = 0.9f, .slant = 0.2f}, livery.trim)
                     .Rotated({0, 0, 90})
                     .Moved({0, 2.75f, 0});
    // Before the turn the width is 1.3 m and the height PylonWidth; afterwards the stripes fill
    // the pylon from side to side and run from 4.15 to 5.45 m up.
    face.Add(Stripes({1.3f, PylonWidth}, 0.22f, livery.trim, livery.main).Rotated({0, 0, 90}).Moved({0, 4.8f, 0}));
    const Shape signs = OnBothSides(face, PylonDepth + LetterGap);
    return signs.Moved({-PylonX, 0, 0}).Add(signs.Moved({PylonX, 0, 0}));
}

Shape Banner(const std::string& text, const Livery& livery) {
    // The banner fills the clear space between the pylons' inner faces, 7.28 − 0.64 = 6.64 m.
    constexpr Vec2 Size(2 * PylonX - PylonWidth, BannerHeight);
    constexpr float Border = 0.08f;
    constexpr Int2 Squares(4, 4);
    // The squares fill the height between the two borders: (1.2 − 0.16) / 4 = 0.26 m.
    constexpr float Side = (Size.y - 2 * Border) / Squares.y;

    Shape face = Lettering(text, {.height = 0.76f, .weight = 0.23f, .width = 0.88f, .slant = 0.2f}, livery.trim);
    const Shape flag = Chequers(Squares, Side, livery.trim, livery.frame);
    // Only the chequers are mirrored here, before they join the lettering. Their outer edge meets
    // the banner's end.
    face.Add(flag.Moved({(Size.x - Side * Squares.x) / 2, 0, 0}).Symmetric());
    for (const float edge : {-1.0f, 1.0f}) {
        face.Add(Panel({Size.x, Border}, livery.main).Moved({0, edge * (Size.y - Border) / 2, 0}));
    }
    return Box({Size, BannerDepth}, livery.frame)
        .Add(OnBothSides(face, BannerDepth + LetterGap))
        .Moved({0, BannerBottom + BannerHeight / 2, 0});
}

Shape Truss() {
    constexpr int Struts = 12;
    const auto node = [](int i) {
        // Even nodes sit on the banner and odd ones at the top rail, so the struts zigzag. Node 3
        // is at x = −1.82 m, y = 5.72 m. An even number of struts brings both ends down to the
        // banner.
        return Vec3(PylonX * (2 * float(i) / Struts - 1), i % 2 == 0 ? BannerTop : TrussTop - 0.08f, 0);
    };
    Shape truss = Beam({-PylonX, TrussTop - 0.08f, 0}, {PylonX, TrussTop - 0.08f, 0}, {0.1f, 0.08f}, Steel);
    for (int i = 0; i < Struts; ++i) truss.Add(Tube({{node(i), 0.035f}, {node(i + 1), 0.035f}}, 4, Steel, Ends::Open));
    return truss;
}

/// The board above the banner.
Shape Crest(const std::string& text, const Livery& livery) {
    constexpr float Depth = 0.2f;
    const Shape face = Lettering(text, {.height = 0.36f, .weight = 0.22f, .width = 0.9f, .slant = 0.2f}, livery.frame);
    return Prism({{-1.9f, -0.33f}, {-1.6f, 0.33f}, {1.6f, 0.33f}, {1.9f, -0.33f}}, Depth, livery.trim)
        .Add(OnBothSides(face, Depth + LetterGap))
        .Moved({0, BannerTop + 0.33f, 0});
}

/// A flag on each pylon, both flying in the same wind.
Shape Flags(const Livery& livery, bool chequered) {
    const Shape cloth =
        Chequers({5, 3}, 0.22f, chequered ? livery.frame : livery.main, chequered ? livery.trim : livery.main)
            .Moved({0.55f, 0, 0})
            .Warped([](Vec3 p) { return Vec3(p.x, p.y - 0.16f * p.x * p.x, 0.16f * p.x * std::sin(p.x * 7)); });
    Shape flag = Lathe({{0.035f, 0}, {0.025f, 1.5f}}, 4, Steel).Add(cloth.TwoSided().Moved({0, 1.12f, 0}));
    return flag.Moved({-PylonX, TrussTop, 0}).Add(flag.Moved({PylonX, TrussTop, 0}));
}

}  // namespace

Part MakeGate(JsonValue recipe) {
    const Livery livery(recipe);
    Shape farShape = Pylon(livery).Symmetric();
    farShape.Add(Banner(Required<std::string>(recipe, "banner"), livery));
    farShape.Add(Flags(livery, recipe["chequered_flags"].Or(false)));
    farShape.Add(Crest(Required<std::string>(recipe, "crest"), livery));

    // The copy is taken here, so what follows doesn't reach the far shape.
    Shape shape = farShape;
    shape.Add(Truss()).Add(PylonSigns(Required<std::string>(recipe, "pylons"), livery));
    const Vec3 shrink(1 / TypicalScale);
    // The dust height is divided as well, because PropPart measures it on the shrunken shape.
    return PropPart(shape.Scaled(shrink), farShape.Scaled(shrink), 0.6f / TypicalScale);
}

}  // namespace Tervane::Scenery
