/*
 * Models cones, trestles, straw bales, crowd barriers, guard rails and concrete blocks. A builder
 * takes its colours from the recipe, assembles a detailed shape and a much plainer one for far
 * away, and hands both to PropPart. Posts and stands are built at positive x and doubled by
 * Symmetric. Where chance plays a part, one generator runs through the whole builder, so the order
 * of the steps is part of the result.
 */
#include "bake/scenery/barriers.h"

#include "bake/scenery/prop_parts.h"

namespace Tervane::Scenery {
namespace {

constexpr float Footing = -0.3f;  // m

/// A bale's cross-section at `x`, with its corners cut and everything a little uneven.
Ring BaleRing(float x, float fullness, float unevenness, Random& random) {
    constexpr Vec2 Outline[] = {{-0.475f, -0.33f}, {-0.475f, 0.32f}, {-0.37f, 0.425f}, {0.37f, 0.425f},
                                {0.475f, 0.32f},   {0.475f, -0.33f}, {0.39f, -0.425f}, {-0.39f, -0.425f}};
    Ring ring;
    for (const Vec2 p : Outline) {
        // The outline's x becomes z, and fullness scales about a centre 0.415 m up: at 1 the bale
        // reaches from −0.01 to 0.84 m, at 0.84 from about 0.06 to 0.77 m.
        ring.push_back(Vec3(x, 0.415f + p.y * fullness, p.x * fullness) + Jitter(random) * unevenness);
    }
    return ring;
}

/// Loose straws on the facets of a bale.
Shape Straws(const Shape& bale, Color color, Random& random) {
    constexpr int Count = 26;
    // The area limit also rules out the twine: its strips are 0.035 m wide and about 0.7 m long at
    // most, so a triangle has some 0.012 m². At least one facet must remain to pick from.
    const Shape exposed =
        bale.Without([](const Facet& facet) { return facet.Normal().y < -0.2f || facet.Area() < 0.02f; });
    Shape straws;
    for (int i = 0; i < Count; ++i) {
        const Facet& facet = exposed.facets[random.Index(int(exposed.facets.size()))];
        // Stretched most in x, so straws tend to lie along the bale, then laid into the facet's
        // plane.
        const Vec3 along = Normalized(ProjectOnPlane(Jitter(random) * Vec3(2, 0.7f, 1), facet.Normal()));
        const Vec3 across = cross(facet.Normal(), along) * 0.016f;
        const Vec3 root = facet.Centre() + facet.Normal() * PaintGap;
        // The root is 0.032 m wide and the tip stands 0.06 m further off the facet.
        straws.AddTriangle(root - across, root + along * 0.2f + facet.Normal() * 0.06f, root + across,
                           Dimmed(color, i % 2 == 0 ? 1.16f : 0.82f));
    }
    return straws.TwoSided();
}

}  // namespace

Part MakeCone(JsonValue recipe) {
    const Livery livery(recipe);
    const auto at = [](float y) { return Vec2(Lerp(0.165f, 0.03f, y / 0.78f), y); };
    // Spans count from 0, so the near cone has trim on 1 and 3, from 0.26 to 0.38 m and from 0.48
    // to 0.62 m. The far cone has it on span 1 alone, from 0.4 to 0.58 m.
    const auto banded = [&](size_t ring, size_t) { return ring % 2 == 1 ? livery.trim : livery.main; };
    Shape cone = Lathe({at(0.03f), at(0.26f), at(0.38f), at(0.48f), at(0.62f), at(0.78f)}, 8, banded);
    // The base reaches up to 0.04 m and so hides the cone's lower lid at 0.03 m.
    cone.Add(Block({-0.21f, -0.02f, -0.21f}, {0.21f, 0.04f, 0.21f}, livery.frame));
    return PropPart(cone, Lathe({at(0), at(0.4f), at(0.58f), {0, 0.8f}}, 4, banded, Ends::Open), 0.1f);
}

Part MakeTrestle(JsonValue recipe) {
    const Livery livery(recipe);
    constexpr Vec2 PlankSize(2.4f, 0.24f);
    constexpr float PlankDepth = 0.11f;
    const Shape plank = Box({PlankSize, PlankDepth}, livery.trim)
                            .Add(OnBothSides(Stripes(PlankSize, 0.3f, livery.main, livery.trim), PlankDepth));
    const Shape farPlank = OnBothSides(Stripes(PlankSize, 0.6f, livery.main, livery.trim), 0);

    Shape stand = Beam({0.95f, -0.02f, 0.2f}, {0.95f, 0.5f, 0}, {0.07f, 0.05f}, livery.frame);
    // At the time of the scaled copy the stand is just one leg, which gains its mirror image in z;
    // the post joins afterwards and is not doubled.
    stand.Add(stand.Scaled({1, 1, -1})).Add(Block({0.91f, 0.4f, -0.03f}, {0.99f, 1.05f, 0.03f}, livery.frame));
    const Shape farStand = Panel({0.1f, 1}, livery.frame).Moved({0.95f, 0.5f, 0}).TwoSided();

    Shape shape = stand.Symmetric();
    Shape farShape = farStand.Symmetric();
    for (const float y : {0.52f, 0.89f}) {
        shape.Add(plank.Moved({0, y, 0}));
        farShape.Add(farPlank.Moved({0, y, 0}));
    }
    return PropPart(shape, farShape);
}

Part MakeBale(JsonValue recipe) {
    const Livery livery(recipe);
    Random random = SeededBy(recipe);
    // Along the bale: (x, fullness). The straw bulges between two bands of twine, which are the spans 2 and 5.
    constexpr Vec2 Stations[] = {{-0.775f, 0.84f}, {-0.67f, 1},    {-0.39f, 0.95f}, {-0.355f, 0.95f}, {0, 1.01f},
                                 {0.355f, 0.95f},  {0.39f, 0.95f}, {0.67f, 1},      {0.775f, 0.84f}};
    std::vector<Ring> rings;
    for (const Vec2 station : Stations) {
        // Picks out the stations beside the twine by their fullness. The exact comparison works
        // because both sides are the same literal, so a changed value in the table must be changed
        // here as well.
        rings.push_back(BaleRing(station.x, station.y, station.y == 0.95f ? 0.003f : 0.02f, random));
    }
    const Shape bale =
        Loft(rings, [&](size_t span, size_t) { return span == 2 || span == 5 ? livery.trim : livery.main; });
    // Rings, mottling and straws draw from the generator in this order; one more draw in between
    // changes all that follow.
    Shape shape = Mottled(bale, 0.05f, random);
    shape.Add(Straws(bale, livery.main, random));
    return PropPart(shape, Block({-0.75f, -0.02f, -0.45f}, {0.75f, 0.82f, 0.45f}, livery.main));
}

Part MakeCrowdBarrier(JsonValue recipe) {
    const Livery livery(recipe);
    constexpr float Radius = 0.03f;
    constexpr Vec2 BoardSize(1.5f, 0.42f);
    constexpr Vec3 BoardCentre(0, 0.68f, 0);

    std::vector<TubeJoint> hoop;
    for (const Vec2 p :
         {Vec2(-0.81f, Footing), {-0.81f, 0.88f}, {-0.7f, 0.99f}, {0.7f, 0.99f}, {0.81f, 0.88f}, {0.81f, Footing}}) {
        hoop.push_back({{p, 0}, Radius});
    }
    Shape shape = Tube(hoop, 4, livery.main, Ends::Open);
    // The ends lie on the centre lines of the hoop's posts, hidden inside them, so they need no
    // lids.
    shape.Add(Tube({{{-0.81f, 0.22f, 0}, Radius}, {{0.81f, 0.22f, 0}, Radius}}, 4, livery.main, Ends::Open));
    for (int bar = -2; bar <= 2; ++bar) {
        // Five bars from x = −0.54 to 0.54, which end inside the lower rail and the top of the
        // hoop.
        shape.Add(
            Lathe({{0.016f, 0.22f}, {0.016f, 0.99f}}, 3, livery.main, Ends::Open).Moved({float(bar) * 0.27f, 0, 0}));
    }
    shape.Add(Block({0.76f, -0.1f, -0.125f}, {0.84f, 0.09f, 0.125f}, livery.frame).Symmetric());
    shape.Add(Box({BoardSize, 0.04f}, livery.main).Moved(BoardCentre));
    // The striped panel is 0.06 m smaller than the board, which leaves a rim of 0.03 m in the main
    // colour.
    shape.Add(OnBothSides(Stripes(BoardSize - 0.06f, 0.24f, livery.main, livery.trim), 0.04f).Moved(BoardCentre));

    Shape farShape = Panel({0.07f, 1.2f}, livery.main).Moved({0.8f, 0.4f, 0}).TwoSided().Symmetric();
    farShape.Add(OnBothSides(Stripes(BoardSize, 0.4f, livery.main, livery.trim), 0).Moved(BoardCentre));
    return PropPart(shape, farShape);
}

Part MakeGuardRail(JsonValue recipe) {
    const Livery livery(recipe);
    constexpr float Length = 1.68f;
    // (−z, y): two ridges toward the road and a flat back.
    const std::vector<Vec2> corrugation = {{-0.03f, -0.17f}, {-0.125f, -0.11f}, {-0.125f, -0.06f}, {-0.05f, 0},
                                           {-0.125f, 0.06f}, {-0.125f, 0.11f},  {-0.03f, 0.17f}};
    // The prism runs along z; the quarter turn lays it along x and brings the ridges from −0.125
    // to z = 0.125.
    const Shape rail = Prism(corrugation, Length, livery.main).Rotated({0, 90, 0});
    // Sits in the groove of the upper rail, its front at z = 0.12 just behind the ridges.
    const Shape reflector = Box({0.14f, 0.08f, 0.04f}, livery.trim).Moved({0.55f, 0.83f, 0.1f});

    // The post's front at z = 0.03 meets the flat back of the rails.
    Shape shape = Block({0.49f, Footing, -0.11f}, {0.61f, 1.02f, 0.03f}, livery.frame).Add(reflector).Symmetric();
    Shape farShape = Panel({0.12f, 1.2f}, livery.frame).Moved({0.55f, 0.4f, 0}).TwoSided().Symmetric();
    for (const float y : {0.43f, 0.83f}) {
        shape.Add(rail.Moved({0, y, 0}));
        farShape.Add(Panel({Length, 0.34f}, livery.main).Moved({0, y, 0.08f}).TwoSided());
    }
    return PropPart(shape, farShape);
}

Part MakeConcreteBlock(JsonValue recipe) {
    const Livery livery(recipe);
    Random random = SeededBy(recipe);
    constexpr int Spans = 5;
    constexpr float Length = 2.02f;
    constexpr Vec2 Section[] = {{-0.275f, Footing}, {-0.275f, 0.18f}, {-0.15f, 0.4f},  {-0.13f, 0.66f},
                                {-0.11f, 0.96f},    {-0.07f, 1},      {0.07f, 1},      {0.11f, 0.96f},
                                {0.13f, 0.66f},     {0.15f, 0.4f},    {0.275f, 0.18f}, {0.275f, Footing}};
    std::vector<Ring> rings(Spans + 1);
    for (int i = 0; i <= Spans; ++i) {
        for (const Vec2 p : Section) rings[i].emplace_back(p, Length * (float(i) / Spans - 0.5f));
    }
    const auto paintedTop = [&](size_t span, size_t point) {
        // Quads 3 to 7 are those above y = 0.66 m. The underside is quad 11, and the lids ask for
        // point 0, so these stay in the frame colour.
        if (point < 3 || point > 7) return livery.frame;
        return span % 2 == 0 ? livery.main : livery.trim;
    };
    // The ends are what the driver sees coming.
    const Shape endMark =
        OnBothSides(Stripes({0.34f, 0.2f}, 0.1f, livery.main, livery.trim).Rotated({0, 0, 90}), Length);
    // The marks join after the mottling, which therefore leaves their stripes alone. Upright, they
    // reach from y = 0.59 to 0.93 m and are 0.2 m wide, within the block's 0.22 m at that height.
    const Shape shape = Mottled(Loft(rings, paintedTop), 0.015f, random).Add(endMark.Moved({0, 0.76f, 0}));
    return PropPart(shape, Prism({{-0.3f, Footing}, {-0.1f, 1}, {0.1f, 1}, {0.3f, Footing}}, Length, livery.frame));
}

}  // namespace Tervane::Scenery
