/*
 * Builds the parts on the outside of the car, each placed by the design or by the lines and
 * surfaces of the finished shell. One-sided parts are shaped once and doubled by BothSides, while
 * the scoop, the wings and slabs that reach across the centre line are added once, at full width.
 * Most parts are closed solids; a dark or reflecting face set a few millimetres before a closed
 * end stands for an opening or a mirror glass.
 */
#include "bake/car/fittings.h"

#include <array>

#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

/// A rounded upright oblong across the car.
Points Oblong(Vec3 centre, float halfWidth, float halfHeight) {
    // The same six corners in the same order each time, so that AddSolid can join one oblong to
    // the next.
    Points oblong;
    for (const Vec2 corner :
         {Vec2(-1, -0.8f), Vec2(0.7f, -1), Vec2(1, -0.3f), Vec2(0.9f, 0.8f), Vec2(0.2f, 1), Vec2(-1, 0.6f)})
        oblong.push_back(centre + Vec3(corner.x * halfWidth, corner.y * halfHeight, 0.0f));
    return oblong;
}

Faces DoorMirror(const CarDesign& car, const Shell& shell) {
    const Vec3 foot = shell.beltLine[EndPoints - 1] + Vec3(0.0f, 0.02f, -0.08f);
    const Vec3 centre = foot + Vec3(0.15f, 0.07f, -0.04f);
    const Points housing[] = {Oblong(centre, 0.085f, 0.052f), Oblong(centre + Axis::Forward * 0.045f, 0.08f, 0.048f),
                              Oblong(centre + Vec3(-0.015f, 0.0f, 0.095f), 0.045f, 0.025f)};
    Faces faces;
    AddSolid(faces, housing, Plain(car.mirrors, Finish::Paint));
    // The glass sits 2 mm behind the housing's closed rear end, which would otherwise share its
    // plane. Being smaller, it leaves a painted rim of up to 0.085 - 0.073 = 12 mm at the sides.
    AddFace(faces, Oblong(centre - Axis::Forward * 0.002f, 0.073f, 0.042f), -Axis::Forward,
            Plain(Shades::MirrorGlass, Finish::Paint));
    // A tube has no ends, so this one stops inside the housing, and its foot starts 45 mm inboard
    // of the belt line and below it.
    AddTube(faces, foot - Vec3(0.045f, 0.045f, 0.0f), centre + Vec3(-0.04f, -0.02f, 0.04f), 0.016f, 4,
            Plain(Shades::Trim));
    return faces;
}

void AddRoofScoop(Faces& faces, Color color, const Shell& shell) {
    const float mouthZ = shell.roofLine.front().z - 0.2f;
    // The ray falls from 3 m up. Where it misses the cabin, value() throws and the bake fails.
    const auto roofAt = [&](float x, float z) { return Raycast(shell.cabin, {x, 3.0f, z}, -Axis::Up).value().y; };
    const auto section = [&](float z, float halfWidth, float height) {
        const float foot = roofAt(halfWidth, z);
        // The cabin holds one half of the car, so the ray stays 1 mm off the centre line, where
        // that half ends.
        const float top = roofAt(0.001f, z) + height;
        return Points{
            {-halfWidth, foot, z}, {-halfWidth * 0.8f, top, z}, {halfWidth * 0.8f, top, z}, {halfWidth, foot, z}};
    };
    const Points scoop[] = {section(mouthZ, 0.18f, 0.07f), section(mouthZ - 0.14f, 0.17f, 0.058f),
                            section(mouthZ - 0.4f, 0.12f, 0.004f)};
    Faces cover;
    AddSolid(cover, scoop, Plain(color, Finish::Paint));
    // Its underside would show through the roof lining.
    std::erase_if(cover, [](const Face& face) { return face.normal.y < -0.5f; });
    Append(faces, cover);
    // The dark mouth stands 2 mm before the closed front end and leaves 0.07 - 0.056 = 14 mm of
    // painted lip above it.
    AddFace(faces, section(mouthZ + 0.002f, 0.16f, 0.056f), Axis::Forward, Plain(Shades::Shadow));
}

/// An aerofoil, upside down to press the car onto the road.
void AddWing(Faces& faces, const Wing& wing) {
    // `along` runs from 0 at the leading edge to 1 at the trailing edge; `rise` is in metres.
    const auto point = [&](float along, float rise) {
        return Lerp(wing.leadingEdge, wing.trailingEdge, along) + Vec2(0.0f, rise);
    };
    const Outline blade{point(0.0f, 0.0f), point(0.12f, 0.01f), point(1.0f, 0.0f), point(1.0f, -0.014f),
                        point(0.35f, -0.04f)};
    AddSlab(faces, blade, -wing.halfSpan, wing.halfSpan, Painted(View::Wing));
    if (wing.flap <= 0.0f) return;
    // A wedge on the last fifth of the blade. Its front edge lies about 2 mm below the blade's
    // upper face, so no gap opens between them.
    const Outline flap{point(0.8f, 0.0f), point(1.0f, wing.flap), point(1.0f, 0.0f)};
    AddSlab(faces, flap, -wing.halfSpan, wing.halfSpan, Painted(View::Wing));
}

/// A plate under the nose, which follows its curve and widens to the front flares.
void AddSplitter(Faces& faces, const CarDesign& car, const Shell& shell) {
    constexpr float Thickness = 0.028f;  ///< m
    const float halfWidth = car.wheel.halfTrack + car.wheel.width * 0.5f;
    // Scales the last point of the floor line out to exactly `halfWidth` and the others in
    // proportion: with 0.8 m there and a half width of 0.9 m, the factor is 1.125. That last x
    // must not be zero.
    const float widening = halfWidth / shell.floorLine[EndPoints - 1].x;
    // The top lies 4 mm above the front of the floor line, so the plate overlaps the body and
    // shows 24 of its 28 mm below that level.
    const float height = shell.floorLine.front().y + 0.004f;
    // The front edge of the wheel arch, where the plate has to end to clear the wheel.
    const float back = car.frontArch.z + car.wheel.radius + car.frontArch.gap;

    Points top;
    for (size_t i = 0; i < EndPoints; ++i)
        top.emplace_back(shell.floorLine[i].x * widening, height, shell.floorLine[i].z + car.splitter);
    top.emplace_back(halfWidth, height, back);
    top.emplace_back(0.0f, height, back);
    Points bottom = top;
    for (Vec3& point : bottom) point.y -= Thickness;

    Faces half;
    AddSolid(half, std::array{bottom, top}, Plain(Shades::Trim));
    Append(faces, BothSides(half));
}

void AddPart(Faces& faces, const Slab& slab) {
    Faces part;
    AddSlab(part, slab.side, slab.fromX, slab.toX, slab.skin);
    // A slab from -0.3 to 0.3 is added once; one from 0.70 to 0.72 gets a twin from -0.70 to
    // -0.72.
    const bool spansCentre = slab.fromX < 0.0f;
    Append(faces, spansCentre ? part : BothSides(part));
}

void AddPart(Faces& faces, const Pipe& pipe) {
    constexpr float ThinRadius = 0.02f;  ///< m; below it a pipe is a mere rod
    Faces part;
    if (pipe.radius < ThinRadius) {
        AddTube(part, pipe.from, pipe.to, pipe.radius, 3, pipe.skin);
    } else {
        constexpr int Sides = 10;
        const Vec3 axis = Normalized(pipe.to - pipe.from);
        const Points ends[] = {Circle(pipe.from, axis, pipe.radius * 0.8f, Sides),
                               Circle(pipe.to, axis, pipe.radius, Sides)};
        AddSolid(part, ends, pipe.skin);
        // The mouth lies 3 mm beyond the closed end, so that it shows. At a radius of 50 mm it is
        // 41 mm wide from its centre and leaves a 9 mm rim.
        AddFace(part, Circle(pipe.to + axis * 0.003f, axis, pipe.radius * 0.82f, Sides), axis, pipe.mouth);
    }
    // A pipe that ends on the centre line would be doubled onto itself, so it is added once.
    Append(faces, pipe.mirrored && pipe.to.x != 0.0f ? BothSides(part) : part);
}

}  // namespace

Faces BuildFittings(const CarDesign& car, const Shell& shell) {
    Faces faces = BothSides(DoorMirror(car, shell));
    if (car.roofScoop) AddRoofScoop(faces, *car.roofScoop, shell);
    if (car.splitter > 0.0f) AddSplitter(faces, car, shell);
    for (const Wing& wing : car.wings) AddWing(faces, wing);
    for (const Slab& slab : car.slabs) AddPart(faces, slab);
    for (const Pipe& pipe : car.pipes) AddPart(faces, pipe);
    return faces;
}

}  // namespace Tervane::CarBake
