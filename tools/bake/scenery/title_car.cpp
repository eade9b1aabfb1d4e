/*
 * Models the car in its own space, with the tail toward -z and the ground at y = 0. One side is
 * shaped at positive x and then mirrored, and `Livery` supplies every colour but the tail lamps'
 * red. The body, cabin and trim come first, then the mirrored side details, and last the four
 * wheels with their arches.
 */
#include "bake/scenery/title_car.h"

namespace Tervane::Scenery {
namespace {

/// The convex solid around points on the right-hand side and their mirror images.
Shape SymmetricHull(const std::vector<Vec3>& right, Color color) {
    // Each point adds its twin at -x, so the six body points become twelve before the hull closes
    // around them. Dents are lost, since a hull is convex.
    std::vector<Vec3> points = right;
    for (const Vec3 p : right) points.emplace_back(-p.x, p.y, p.z);
    return Hull(points, color);
}

Shape Corners(const Livery& livery) {
    const Shape tyre = Lathe({{0.27f, -0.15f}, {0.35f, -0.11f}, {0.35f, 0.11f}, {0.27f, 0.15f}}, 12, livery.frame);
    // The rim is 0.32 wide and the tyre 0.30, so the rim stands 0.01 proud on each side. The turn
    // about z lays the lathe's upright axis along the axle.
    const Shape wheel = Lathe({{0.22f, -0.16f}, {0.22f, 0.16f}}, 10, livery.trim).Add(tyre).Rotated({0, 0, 90});
    const Shape arch = Prism({{-0.62f, 0.34f},
                              {-0.46f, 0.82f},
                              {0.46f, 0.82f},
                              {0.62f, 0.34f},
                              {0.44f, 0.34f},
                              {0.28f, 0.7f},
                              {-0.28f, 0.7f},
                              {-0.44f, 0.34f}},
                             0.22f, livery.main)
                           .Rotated({0, 90, 0});
    // The wheel's centre is as high as the tyre's radius, 0.35, which lets it just touch y = 0.
    const Shape corner = wheel.Moved({0.82f, 0.35f, 0}).Add(arch.Moved({0.86f, 0, 0}));
    return corner.Moved({0, 0, -1.25f}).Add(corner.Moved({0, 0, 1.25f})).Symmetric();
}

}  // namespace

Shape TitleCar(const Livery& livery) {
    Shape car = SymmetricHull({{0.8f, 0.3f, -1.85f},
                               {0.82f, 0.55f, -2},
                               {0.8f, 0.98f, -1.92f},
                               {0.85f, 0.96f, 0.9f},
                               {0.72f, 0.74f, 1.9f},
                               {0.78f, 0.28f, 2}},
                              livery.main);
    car.Add(SymmetricHull(
        {{0.76f, 0.96f, -1.86f}, {0.62f, 1.38f, -1.45f}, {0.62f, 1.41f, 0.15f}, {0.78f, 0.96f, 0.95f}}, livery.frame));
    car.Add(BevelledBox({1.3f, 0.08f, 1.7f}, 0.03f, livery.trim).Moved({0, 1.42f, -0.65f}));
    car.Add(Block({-0.16f, 1.45f, -0.3f}, {0.16f, 1.53f, 0.1f}, livery.main));
    car.Add(Block({-0.8f, 1.47f, -2}, {0.8f, 1.51f, -1.62f}, livery.trim));
    car.Add(Block({-0.66f, 0.28f, -2.03f}, {0.66f, 0.48f, -1.8f}, livery.frame));
    car.Add(Block({-0.26f, 0.6f, -2.01f}, {0.26f, 0.73f, -1.9f}, livery.trim));

    Shape side = Beam({0.74f, 0.95f, -1.74f}, {0.6f, 1.4f, -1.36f}, {0.1f, 0.26f}, livery.main);
    side.Add(Beam({0.76f, 0.95f, -0.45f}, {0.61f, 1.4f, -0.5f}, {0.08f, 0.06f}, livery.main));
    side.Add(Beam({0.77f, 0.95f, 0.93f}, {0.61f, 1.41f, 0.15f}, {0.08f, 0.08f}, livery.main));
    side.Add(Block({0.78f, 1.33f, -2.03f}, {0.82f, 1.58f, -1.55f}, livery.main));
    side.Add(Block({0.8f, 0.55f, -0.6f}, {0.86f, 0.86f, 0.6f}, livery.trim));
    // The painter centres its glow on the same constant, so lamp and glow move together.
    side.Add(Box({0.36f, 0.13f, 0.06f}, Rgb(0xFF4030)).Moved(TitleCarTailLamp));
    // `Corners` is already symmetric, so it joins after the mirroring; otherwise its wheels would
    // be doubled.
    return car.Add(side.Symmetric()).Add(Corners(livery));
}

}  // namespace Tervane::Scenery
