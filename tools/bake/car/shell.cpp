/*
 * Lofts the right half of a car's bodywork from contours sampled from nose to tail. Contours of
 * one loft have equal point counts, so neighbouring levels join panel by panel. Body and cabin are
 * separate lofts, each closed by a lid; the cabin's foot is found by casting rays onto the body's
 * deck, which is then opened beneath it. Arches and marks are cut last, from the joined walls and
 * deck. The nose lies towards +z, and the centre line is x = 0.
 */
#include "bake/car/shell.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/car/arches.h"
#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

/// The points across one end of a contour: the share of its width, and of its corner's length.
constexpr struct {
    float width, corner;
} EndShares[EndPoints] = {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.56f, 0.0f}, {0.78f, 0.1f}, {0.93f, 0.42f}, {1.0f, 1.0f}};

// Panels along the flank, between the two ends. A body contour thus has 6 + 9 + 6 = 21 points and
// 20 panels, a cabin contour 16 points and 15 panels.
constexpr size_t BodySidePanels = 10;
constexpr size_t CabinSidePanels = 5;
constexpr size_t EndPanels = EndPoints - 2;  ///< the corner's last panel counts as the side

/// The cabin's lines, from the belt (0) to the roof's edge (1).
constexpr float CabinLevels[] = {0.0f, 0.045f, 0.48f, 0.85f, 0.955f, 1.0f};
// Band n lies between levels n and n + 1, so the glass bands 1 to 3 run from 0.045 to 0.955, and
// bands 0 and 4 stay bodywork.
constexpr size_t FirstGlassBand = 1;
constexpr size_t SunStripBand = 3;  ///< the last band of glass; on the windscreen it is painted
constexpr size_t RearWindowPanels = 3;
constexpr float CabinBulge = 0.022f;   ///< m
constexpr float CabinSink = 0.012f;    ///< m into the body, so that no gap shows
constexpr float RoofRounding = 0.03f;  ///< m

/// The right half of a contour, from the middle of the nose to the middle of the tail.
Points Trace(const Contour& contour, const Plan& plan, size_t sidePanels) {
    Points line;
    const auto add = [&](float x, float z) { line.emplace_back(x, contour.height.At(z), z); };
    const auto addEnd = [&](const EndShape& end, size_t index, float tip, float inward) {
        const auto [width, corner] = EndShares[index];
        add(contour.halfWidth * (1.0f - end.taper) * width,
            tip + inward * (end.bow * width * width + end.corner * corner));
    };

    for (size_t i = 0; i < EndPoints; ++i) addEnd(plan.nose, i, contour.nose, -1.0f);
    const float front = line.back().z;
    const float back = contour.tail + plan.tail.bow + plan.tail.corner;
    for (size_t i = 1; i < sidePanels; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(sidePanels);
        const float taper = along < 0.5f ? plan.nose.taper : plan.tail.taper;
        // The taper is full at the corners, where it meets the end points, and zero at mid-length,
        // so the switch from the nose's taper to the tail's leaves no step. A taper of 0.1 at
        // `along` 0.1 leaves 1 - 0.1 * 0.57 = 0.943 of the half width.
        add(contour.halfWidth * (1.0f - taper * std::pow(std::abs(2.0f * along - 1.0f), 2.5f)),
            glm::mix(front, back, along));
    }
    // Counts down, from the corner to the centre line, so that the contour stays one continuous
    // line.
    for (size_t i = EndPoints; i-- > 0;) addEnd(plan.tail, i, contour.tail, 1.0f);
    return line;
}

// Horizontal, as the cross product with the up axis drops any rise. It points away from the car
// only for a line that runs from nose to tail: a step along -z gives +x.
Vec3 Outward(Vec3 from, Vec3 to) { return Normalized(cross(to - from, Axis::Up)); }

View ViewOfPanel(size_t panel, size_t panelCount) {
    if (panel < EndPanels) return View::Front;
    return panel >= panelCount - EndPanels ? View::Rear : View::Side;
}

void AddPanel(Faces& faces, const Points& lower, const Points& upper, size_t panel) {
    AddFace(faces, {lower[panel], lower[panel + 1], upper[panel + 1], upper[panel]},
            Outward(lower[panel], lower[panel + 1]), Painted(ViewOfPanel(panel, lower.size() - 1)));
}

/// Closes a contour from above with a crowned lid.
Faces Lid(const Points& edge, const Profile& height, float crown) {
    // Recovers the number of side panels from the contour's length: 21 points give 10 steps.
    const size_t steps = edge.size() + 1 - 2 * EndPoints;
    const auto point = [&](size_t across, size_t step) {
        const Vec3 front = edge[across];
        const Vec3 back = edge[edge.size() - 1 - across];
        if (step == 0) return front;
        if (step == steps) return back;
        const float width = EndShares[across].width;
        const float z = glm::mix(front.z, back.z, static_cast<float>(step) / static_cast<float>(steps));
        // At the rim `width` is 1, so the crown vanishes and the point falls on the contour
        // itself; the lid therefore meets the walls without a gap. The crown is full on the centre
        // line.
        return Vec3(edge[EndPoints - 1 + step].x * width, height.At(z) + crown * (1.0f - std::pow(width, 3.0f)), z);
    };

    Faces lid;
    for (size_t across = 1; across < EndPoints; ++across) {
        for (size_t step = 1; step <= steps; ++step) {
            AddFace(
                lid,
                {point(across - 1, step - 1), point(across, step - 1), point(across, step), point(across - 1, step)},
                Axis::Up, Painted(View::Top));
        }
    }
    return lid;
}

Faces BuildWalls(const BodyDesign& body) {
    Faces walls;
    Points lower = Trace(body.contours.front(), body.plan, BodySidePanels);
    for (size_t i = 0; i + 1 < lower.size(); ++i) {
        // Drops a point onto the centre line, so that each floor panel spans from the lowest
        // contour to the middle of the car.
        const auto middle = [](Vec3 point) { return Vec3(0.0f, point.y, point.z); };
        AddFace(walls, {lower[i], lower[i + 1], middle(lower[i + 1]), middle(lower[i])}, -Axis::Up,
                Plain(Shades::Shadow));
    }
    for (size_t level = 1; level < body.contours.size(); ++level) {
        const Points upper = Trace(body.contours[level], body.plan, BodySidePanels);
        for (size_t panel = 0; panel + 1 < upper.size(); ++panel) AddPanel(walls, lower, upper, panel);
        lower = upper;
    }
    return walls;
}

Points BeltLine(const CabinDesign& cabin, const Faces& deck) {
    Points belt = Trace(cabin.base, cabin.plan, CabinSidePanels);
    for (Vec3& point : belt) {
        // The ray is kept 1 mm off the centre line, because the half deck ends there and a ray
        // along its very edge might miss. The hit replaces the height that the contour gave.
        const auto hit = Raycast(deck, {std::max(point.x, 0.001f), 3.0f, point.z}, -Axis::Up);
        if (!hit) throw std::runtime_error("the cabin's base overhangs the body");
        point.y = hit->y - CabinSink;
    }
    return belt;
}

Points CabinLine(const Shell& shell, float level) {
    const Vec3 middle(0.0f, 0.0f, Centre(shell.beltLine).z);
    Points line;
    for (size_t i = 0; i < shell.beltLine.size(); ++i) {
        const Vec3 point = glm::mix(shell.beltLine[i], shell.roofLine[i], level);
        const Vec3 outward = Normalized(Vec3(point.x, 0.0f, point.z) - middle);
        const float rounding = level > 0.0f && level < 1.0f ? RoofRounding * level : 0.0f;
        // The bulge peaks at 22 mm halfway up. Both offsets are zero at levels 0 and 1, so the
        // cabin still meets the belt and the lid exactly. At 0.955 they add up to about 32 mm, and
        // the last band slopes back in from there to round the roof's edge.
        line.push_back(point + outward * (CabinBulge * 4.0f * level * (1.0f - level) + rounding));
    }
    return line;
}

void BuildCabin(Shell& shell, const CabinDesign& cabin) {
    const size_t panels = shell.beltLine.size() - 1;
    Faces betweenPillars;
    const auto groupOf = [&](size_t band, size_t panel) -> Faces& {
        if (band < FirstGlassBand || band > SunStripBand) return shell.cabin;
        if (panel < EndPanels) return band == SunStripBand ? shell.sunStrip : shell.glass;
        if (panel >= panels - RearWindowPanels) return shell.glass;
        // Of the 15 panels, 5 to 9 lie between the pillars and can be cut for windows. Panels 4,
        // 10 and 11 stay solid as the corner pillars.
        return panel >= EndPoints - 1 && panel <= panels - EndPoints ? betweenPillars : shell.cabin;
    };
    for (size_t band = 0; band + 1 < std::size(CabinLevels); ++band) {
        const Points lower = CabinLine(shell, CabinLevels[band]);
        const Points upper = CabinLine(shell, CabinLevels[band + 1]);
        for (size_t panel = 0; panel < panels; ++panel) AddPanel(groupOf(band, panel), lower, upper, panel);
    }
    // Each window moves its piece of the side into the glass; what the windows leave is added to
    // the cabin afterwards.
    for (const Outline& window : cabin.windows)
        Append(shell.glass, CutOut(betweenPillars, Prism(InCarSpace(window, View::Side), Axis::Right)));
    Append(shell.cabin, betweenPillars);
    Append(shell.cabin, Lid(shell.roofLine, cabin.roof.height, cabin.crown));
}

/// Opens the deck under the cabin, leaving a ledge for it to stand on.
void OpenDeck(Faces& deck, const Points& beltLine) {
    constexpr float Kept = 0.97f;
    const Vec3 middle(0.0f, 0.0f, Centre(beltLine).z);
    Points opening;
    // Pulls the opening 3% towards the middle: a belt point 0.7 m out leaves a ledge of 21 mm.
    for (const Vec3& point : beltLine) opening.push_back(glm::mix(middle, point, Kept));
    CutOut(deck, Prism(opening, Axis::Up));
}

/// Gives a mark its relief and its glow, on the panels that its view looks at.
void Sculpt(Faces& body, const Mark& mark, const Outline& shape) {
    constexpr float LeastFacing = 0.1f;
    const Vec3 toViewer = TowardViewer(mark.view);
    // The last condition keeps to the viewer's half of the car, so that a mark on the nose does
    // not also cut forward-facing panels near the tail. The partition puts the matching faces
    // first, and `hidden` begins where they end.
    const auto hidden = std::ranges::stable_partition(body, [&](const Face& face) {
        return face.skin.view != View::None && dot(face.normal, toViewer) > LeastFacing &&
               dot(face.points[0], toViewer) > 0.0f;
    });
    Faces seen(body.begin(), hidden.begin());
    body.erase(body.begin(), hidden.begin());

    const Cutter cutter = Prism(InCarSpace(shape, mark.view), toViewer);
    Faces piece = CutOut(seen, cutter);
    // The piece takes the mark's view, so its paint is looked up there even where the panel
    // belonged to another view.
    for (Face& face : piece) face.skin = {mark.lamp ? Finish::Lamp : face.skin.finish, mark.view};
    // Only a raised mark that is no lamp has sides in its own colour; lamps and recesses get dark
    // ones.
    const Color wall = mark.relief > 0.0f && !mark.lamp ? mark.color : Shades::Shadow;
    Append(body, Emboss(piece, cutter, toViewer * mark.relief, Plain(wall)));
    Append(body, piece);
    Append(body, seen);
}

}  // namespace

Shell BuildShell(const CarDesign& car) {
    const Contour& deckEdge = car.body.contours.back();
    Faces deck = Lid(Trace(deckEdge, car.body.plan, BodySidePanels), deckEdge.height, car.body.crown);

    Shell shell;
    shell.floorLine = Trace(car.body.contours.front(), car.body.plan, BodySidePanels);
    // The belt needs the deck, and the cabin needs both the belt and the roof line. The two lines
    // share a plan and a panel count, which lets them be blended point by point.
    shell.beltLine = BeltLine(car.cabin, deck);
    shell.roofLine = Trace(car.cabin.roof, car.cabin.plan, CabinSidePanels);
    BuildCabin(shell, car.cabin);
    OpenDeck(deck, shell.beltLine);

    shell.body = BuildWalls(car.body);
    Append(shell.body, deck);
    Faces arches = CutArch(shell.body, car, car.frontArch);
    Append(arches, CutArch(shell.body, car, car.rearArch));
    for (const Mark& mark : car.marks) {
        if (!mark.ShapesBody()) continue;
        for (const Outline& shape : mark.shapes) Sculpt(shell.body, mark, shape);
    }
    // Held back until the marks are done, so that no mark cuts or embosses the arches.
    Append(shell.body, arches);
    return shell;
}

}  // namespace Tervane::CarBake
