/*
 * Assembles the car's interior as one list of faces, in two stages. The tub, door tops, lining,
 * dashboard and cage are built for the right half from the shell and then mirrored; the
 * instruments, console and crew differ from side to side and are added after that. Many positions
 * are offsets from the driver's eye, with x to the right, y up and z forward. The steering wheel
 * is a separate model about its own hub, and shares its axis with the column built here.
 */
#include "bake/car/cockpit.h"

#include <algorithm>

#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

// Unit length, because offsets along it are given in metres. It points forward and about 20
// degrees down. The column and the wheel both use it, so changing it tilts them together.
constexpr Vec3 ColumnAxis{0.0f, -0.3432f, 0.9393f};
constexpr float DialsLean = 0.435f;   ///< m forward for each metre up, square to the line of sight
constexpr float FloorHeight = 0.34f;  ///< m
constexpr float CageRadius = 0.017f;  ///< m
constexpr int CageSides = 5;

/// The right half of the room below the windows: door, floor, and a shelf over each wheel well.
Faces Tub(const CarDesign& car, const Shell& shell) {
    // The shelf lies level with the top of the wheel well, at hub height plus well radius. A 0.32
    // m wheel with a 0.04 m gap gives a radius of 0.38 m and a shelf at 0.70 m. The footwell fits
    // between the wells, from back to front.
    const float wellRadius = car.wheel.radius + car.rearArch.gap + 0.02f;
    const float shelf = car.wheel.radius + wellRadius;
    const float back = car.rearArch.z + wellRadius;
    const float front = car.frontArch.z - wellRadius;
    const Points& belt = shell.beltLine;
    const float side = std::ranges::max(belt, {}, [](Vec3 point) { return point.x; }).x;
    const Skin skin = Plain(Shades::Dashboard);

    Faces faces;
    Points shelfEdge = belt;
    for (Vec3& point : shelfEdge) point.y = shelf;
    for (size_t i = 1; i < belt.size(); ++i)
        AddFace(faces, {belt[i - 1], belt[i], shelfEdge[i], shelfEdge[i - 1]},
                car.cockpit.eye * Axis::Forward - belt[i], skin);
    AddFace(faces, shelfEdge, Axis::Up, skin);
    // Opens the shelf between the wells so that the footwell shows below it. The extra millimetre
    // puts the shelf inside the cut instead of on its boundary.
    CutOut(faces, {{Axis::Forward, front}, {-Axis::Forward, -back}, {Axis::Up, shelf + 0.001f}});

    Faces footwell;
    AddSlab(footwell, Rectangle({back, FloorHeight}, {front, shelf + 0.03f}), 0.0f, side, skin);
    // The normals still point out of the slab here, so this drops its top and its side on the
    // centre line. After InsideOut the same test would remove the floor and the outer wall.
    std::erase_if(footwell, [](const Face& face) { return face.normal.y > 0.5f || face.normal.x < -0.5f; });
    Append(faces, InsideOut(footwell));
    return faces;
}

/// A padded roll along the foot of the right-hand windows, over the edge of the bodywork.
Faces DoorTop(const Shell& shell) {
    std::vector<Points> sections;
    // Runs from the last point of the front end to the first point of the rear end, so the roll
    // follows the side alone.
    for (size_t i = EndPoints - 1; i <= shell.beltLine.size() - EndPoints; ++i) {
        const Vec3 belt = shell.beltLine[i];
        sections.push_back(
            {belt + Vec3(-0.012f, 0.028f, 0.0f), belt + Vec3(-0.045f, 0.02f, 0.0f), belt + Vec3(-0.02f, -0.07f, 0.0f)});
    }
    Faces faces;
    AddSleeve(faces, sections, Plain(Shades::Dashboard));
    return faces;
}

Faces Lining(const Shell& shell) {
    Faces lining = InsideOut(shell.cabin);
    for (Face& face : lining) face.skin = Plain(face.skin.view == View::Top ? Shades::Headliner : Shades::Dashboard);
    return lining;
}

/// The right half of the dashboard, swept back from the foot of the windscreen.
Faces Dashboard(const Shell& shell, Vec3 eye) {
    const auto section = [&](Vec3 cowl) {
        // Keeps the top at least 17.5 cm below the eye, even under a high cowl. For an eye at 1.14
        // m, a cowl at 0.92 m gives 0.94 m, while one at 0.97 m is held to 0.965 m.
        const float top = std::min(eye.y - 0.175f, cowl.y + 0.02f);
        const auto at = [&](float down, float ahead) { return Vec3(cowl.x, top - down, eye.z + ahead); };
        return Points{cowl + Axis::Up * 0.014f, at(0.0f, 0.68f), at(0.03f, 0.58f), at(0.075f, 0.56f),
                      at(0.265f, 0.63f)};
    };
    // One colour for each strip between neighbouring points of a section, so five points need four
    // entries.
    constexpr Color BandColors[] = {Shades::Dashboard, Shades::Dashboard, Shades::Trim, Shades::Dashboard};
    Faces faces;
    for (size_t i = 1; i < EndPoints; ++i) {
        const Points inner = section(shell.beltLine[i - 1]);
        const Points outer = section(shell.beltLine[i]);
        for (size_t band = 0; band < std::size(BandColors); ++band) {
            AddFace(faces, {inner[band], inner[band + 1], outer[band + 1], outer[band]}, eye - inner[band],
                    Plain(BandColors[band]));
        }
    }
    return faces;
}

void AddInstruments(Faces& faces, Vec3 eye) {
    const Vec3 centre = eye + DialsFromEye;
    const auto panel = [&](float margin, float ahead) {
        const Vec2 half = DialsHalfSize + margin;
        Points points;
        for (const Vec2 at :
             {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 0.5f), Vec2(0.85f, 1), Vec2(-0.85f, 1), Vec2(-1, 0.5f)})
            points.push_back(centre + Vec3(at * half, at.y * half.y * DialsLean + ahead));
        return points;
    };
    Points back = panel(0.0f, 0.2f);
    for (Vec3& point : back) point.y -= 0.04f;
    // The housing starts 2 mm behind the dial face and reaches 10 mm further out around it. Its
    // front shows as a rim and does not share a plane with the dials.
    const Points binnacle[] = {panel(0.01f, 0.002f), back};
    AddSolid(faces, binnacle, Plain(Shades::Trim));
    AddFace(faces, panel(0.0f, 0.0f), -Axis::Forward, {Finish::Lamp, View::Dials});
    const Vec3 hub = eye + SteeringFromEye;
    // The column begins 30 mm along the axis, the depth at which the hub made by
    // BuildSteeringWheel ends.
    AddTube(faces, hub + ColumnAxis * 0.03f, hub + ColumnAxis * 0.25f, 0.03f, 6, Plain(Shades::Trim));
}

/// The switch panel between the seats, with the gear lever and the handbrake.
void AddConsole(Faces& faces, const CockpitDesign& cockpit) {
    const Vec3 panel(0.0f, cockpit.eye.y - 0.29f, cockpit.eye.z + 0.58f);
    AddBox(faces, panel, {0.24f, 0.17f, 0.08f}, Plain(Shades::Trim));
    constexpr Color Switches[2][4] = {{Shades::Red, Shades::Amber, Shades::Steel, Shades::Green},
                                      {Shades::Steel, Shades::Blue, Shades::Steel, Shades::Steel}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Columns sit at -75, -25, 25 and 75 mm, rows at 50 and 5 mm above the panel's middle.
            // The discs lie 42 mm toward the seats, just past half of the box's 80 mm depth.
            const Vec3 at(0.05f * (static_cast<float>(column) - 1.5f), 0.05f - 0.045f * static_cast<float>(row),
                          -0.042f);
            AddFace(faces, Circle(panel + at, Axis::Forward, 0.011f, 6), -Axis::Forward,
                    Plain(Switches[row][column], Finish::Lamp));
        }
    }
    const float x = cockpit.eye.x * 0.3f;
    const Vec3 grip(x, cockpit.eye.y - 0.36f, cockpit.eye.z + 0.36f);
    AddTube(faces, {x, FloorHeight, grip.z + 0.08f}, grip, 0.01f, 4, Plain(Shades::Steel));
    const Points handle[] = {Circle(grip, Axis::Up, 0.015f, 6), Circle(grip + Axis::Up * 0.09f, Axis::Up, 0.02f, 6)};
    AddSolid(faces, handle, Plain(cockpit.seats));
}

/// The right half of the roll cage.
Faces Cage(const CarDesign& car, const Shell& shell) {
    const auto inside = [](Vec3 point, float down) { return Vec3(point.x - 0.04f, point.y - down, point.z); };
    // This index is used on the belt line as well as the roof line, so both need the same number
    // of points in the same order.
    const size_t lastCorner = shell.roofLine.size() - EndPoints;
    const Vec3 pillarFoot = inside(shell.beltLine[EndPoints - 1], 0.03f);
    const Vec3 pillarTop = inside(shell.roofLine[EndPoints - 1], 0.035f);
    const Vec3 roofBack = inside(shell.roofLine[lastCorner], 0.035f);
    // Keeps the hoop from standing behind the roof. An eye at -0.14 asks for -0.56; if the roof
    // rail ends at -0.5, the hoop stands there.
    const float hoopZ = std::max(car.cockpit.eye.z - 0.42f, roofBack.z);
    // Finds the point of the roof rail at the hoop's z. On a rail from 0.4 to -0.8, a hoop at
    // -0.56 is 0.8 of the way along. The two ends must differ in z, as their distance is the
    // divisor.
    const Vec3 hoopTop = glm::mix(pillarTop, roofBack, (hoopZ - pillarTop.z) / (roofBack.z - pillarTop.z));
    const Vec3 hoopWaist(pillarFoot.x, pillarFoot.y, hoopZ);
    const Vec3 hoopFoot(pillarFoot.x, FloorHeight, hoopZ);
    const Vec3 stayFoot = inside(shell.beltLine[lastCorner], 0.12f);
    // Multiplying by this flips a point to the left side; the next factor moves it to the centre
    // line. Bars that stop at the centre are completed by their mirror image, and the stay that
    // crosses over forms an X with its own.
    const Vec3 across(-1.0f, 1.0f, 1.0f);
    const Vec3 centre(0.0f, 1.0f, 1.0f);

    const std::pair<Vec3, Vec3> bars[] = {
        {pillarFoot + (pillarFoot - pillarTop) * 0.15f, pillarTop},
        {pillarTop, hoopTop},
        {pillarTop, pillarTop * centre},
        {hoopTop, hoopWaist},
        {hoopWaist, hoopFoot},
        {hoopTop, hoopTop * centre},
        {hoopTop, stayFoot},
        {pillarFoot - Axis::Up * 0.3f, hoopFoot},
        {hoopTop, stayFoot * across},
        {hoopWaist, {pillarFoot.x, FloorHeight, pillarFoot.z}},
    };
    Faces faces;
    for (const auto& [from, to] : bars) AddTube(faces, from, to, CageRadius, CageSides, Plain(car.cockpit.cage));
    return faces;
}

/// A seat with someone in it. The camera sits within the helmet, whose faces all look away from it.
void AddCrewMember(Faces& faces, const CockpitDesign& cockpit, Vec3 eye) {
    // One slice of a seat or chest, measured down and back from the eye; a negative first value
    // lies above it. The outer points come forward by the depth, which makes the slice a shallow
    // trough open to the front.
    const auto level = [&](float down, float behind, float halfWidth, float depth) {
        const Vec3 at = eye - Vec3(0.0f, down, behind);
        return Points{at + Vec3(-halfWidth, 0, depth), at + Vec3(-halfWidth * 0.7f, 0, 0),
                      at + Vec3(halfWidth * 0.7f, 0, 0), at + Vec3(halfWidth, 0, depth)};
    };
    const Points seat[] = {level(0.76f, 0.14f, 0.25f, 0.5f), level(0.6f, 0.17f, 0.25f, 0.12f),
                           level(0.22f, 0.26f, 0.25f, 0.1f), level(0.12f, 0.27f, 0.15f, 0.08f),
                           level(-0.09f, 0.28f, 0.14f, 0.1f)};
    AddSolid(faces, seat, Plain(cockpit.seats));
    const Points chest[] = {level(0.6f, 0.08f, 0.17f, 0.18f), level(0.22f, 0.17f, 0.22f, 0.15f),
                            level(0.14f, 0.14f, 0.08f, 0.1f)};
    AddSolid(faces, chest, Plain(Shades::Overalls));
    for (const float side : {-0.09f, 0.09f}) {
        const Vec3 knee = eye + Vec3(side, -0.55f, 0.42f);
        AddTube(faces, eye + Vec3(side, -0.64f, 0.0f), knee, 0.07f, 5, Plain(Shades::Overalls));
        AddTube(faces, knee, eye + Vec3(side, -0.72f, 0.8f), 0.06f, 5, Plain(Shades::Overalls));
    }

    const Vec3 head = eye - Axis::Forward * 0.03f;
    const auto ring = [&](float up, float radius) { return Circle(head + Axis::Up * up, Axis::Up, radius, 7); };
    const Points shell[] = {ring(-0.13f, 0.1f), ring(-0.035f, 0.125f), ring(0.04f, 0.122f), ring(0.115f, 0.07f)};
    Faces helmet;
    AddSolid(helmet, shell, Plain(cockpit.helmets, Finish::Paint));
    for (Face& face : helmet) {
        // Darkens the visor. The middle band narrows by just 3 mm over 75 mm, so its normals are
        // almost level; the bands above and below slope too much to pass. The helmet has its own
        // list so that this test cannot recolour the seat or the overalls.
        if (face.normal.z > 0.5f && std::abs(face.normal.y) < 0.1f) face.skin.color = Shades::Shadow;
    }
    Append(faces, helmet);
}

/// The co-driver's arms, holding the book of pacenotes.
void AddPacenotes(Faces& faces, Vec3 eye) {
    const Vec3 book = eye + Vec3(0.0f, -0.3f, 0.32f);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 elbow = eye + Vec3(side * 0.22f, -0.44f, 0.06f);
        AddTube(faces, eye + Vec3(side * 0.18f, -0.23f, -0.09f), elbow, 0.05f, 5, Plain(Shades::Overalls));
        AddTube(faces, elbow, book + Vec3(side * 0.11f, -0.04f, 0.0f), 0.038f, 5, Plain(Shades::Overalls));
    }
    const Outline pages{
        {book.z - 0.08f, book.y - 0.08f}, {book.z + 0.08f, book.y + 0.08f}, {book.z + 0.02f, book.y - 0.01f}};
    AddSlab(faces, pages, book.x - 0.1f, book.x + 0.1f, Plain(Shades::White));
}

}  // namespace

Faces BuildCockpit(const CarDesign& car, const Shell& shell) {
    const Vec3 eye = car.cockpit.eye;
    Faces half = Tub(car, shell);
    Append(half, DoorTop(shell));
    Append(half, Lining(shell));
    Append(half, Dashboard(shell, eye));
    Append(half, Cage(car, shell));

    Faces faces = BothSides(half);
    AddInstruments(faces, eye);
    AddConsole(faces, car.cockpit);
    AddCrewMember(faces, car.cockpit, eye);
    const Vec3 coDriver(-eye.x, eye.y - 0.06f, eye.z - 0.08f);
    AddCrewMember(faces, car.cockpit, coDriver);
    AddPacenotes(faces, coDriver);
    return faces;
}

Faces BuildSteeringWheel() {
    constexpr int Segments = 18;
    constexpr float Radius = 0.158f;
    constexpr float Grip = 0.0145f;
    const Points rim = Circle(Vec3(0.0f), ColumnAxis, Radius, Segments);
    const auto section = [&](Vec3 centre) {
        // A rim point lies one Radius from the hub, so this scales it to an outward vector of
        // length Grip.
        const Vec3 out = centre * (Grip / Radius);
        const Vec3 deep = ColumnAxis * Grip;
        return Points{centre + out, centre + out * 0.5f - deep, centre - out * 0.5f - deep, centre - out,
                      centre + deep};
    };

    Faces faces;
    for (size_t i = 0; i < Segments; ++i) {
        const Points ends[] = {section(rim[i]), section(rim[(i + 1) % Segments])};
        AddSleeve(faces, ends, Plain(Shades::Trim));
    }
    const Vec3 top = rim[0] * 0.995f;
    AddTube(faces, top - Axis::Right * 0.009f, top + Axis::Right * 0.009f, Grip * 1.3f, 6, Plain(Shades::Amber));

    // The rim's first point is taken as its top, here and for the marker above; the third spoke
    // hangs opposite it.
    const Vec3 up = rim[0] / Radius;
    const Vec3 boss = ColumnAxis * 0.03f;
    for (const Vec3 spoke : {Axis::Right, -Axis::Right, -up}) {
        // Points along the rim, square to the spoke. The spoke tapers from 64 mm at the boss to 32
        // mm at the rim and ends in the middle of the grip, which hides its edge.
        const Vec3 side = cross(spoke, ColumnAxis);
        AddFace(faces,
                {boss + side * 0.032f, spoke * Radius + side * 0.016f, spoke * Radius - side * 0.016f,
                 boss - side * 0.032f},
                -ColumnAxis, Plain(Shades::Lining));
    }
    const Points hub[] = {Circle(boss, ColumnAxis, 0.042f, 8), Circle(boss * 0.3f, ColumnAxis, 0.034f, 8)};
    AddSolid(faces, hub, Plain(Shades::Trim));
    return faces;
}

}  // namespace Tervane::CarBake
