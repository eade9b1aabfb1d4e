/*
 * Paints a car's texture in layers, each covering what lies under it: first the design's marks,
 * then the window seals, then the instruments. The order matters, since a seal has to cover any
 * mark that runs up to the glass. Everything goes through LiverySheet::Paint in metres of the view
 * concerned, and the dials have a view of their own, centred on the middle of the instruments.
 */
#include "bake/car/livery.h"

#include "bake/car/cockpit.h"
#include "bake/car/shades.h"

namespace Tervane::CarBake {
namespace {

constexpr float SealWidth = 0.036f;  ///< m, half of it behind the glass

void PaintWindowSeals(LiverySheet& sheet, const Faces& glass) {
    for (const Face& pane : glass) {
        Outline edge;
        for (const Vec3& point : pane.points) edge.push_back(Project(point, pane.skin.view));
        // The first point is repeated so that the stroke also runs along the last edge.
        edge.push_back(edge.front());
        // Panes outside the side view lean away from their view, so a stroke on the flat drawing
        // is stretched on the glass. Half the width, 18 mm, makes up for that.
        const float foreshortening = pane.skin.view == View::Side ? 1.0f : 0.5f;
        sheet.Paint(
            {.view = pane.skin.view, .color = Shades::Trim, .shapes = Stroke(edge, SealWidth * foreshortening)});
    }
}

void PaintOnDials(LiverySheet& sheet, Color color, std::vector<Outline> shapes) {
    // Paint would otherwise add a mirror image of each shape, and a dial at -0.084 would appear at
    // 0.084 too.
    sheet.Paint({.view = View::Dials, .color = color, .shapes = std::move(shapes), .mirrored = false});
}

// Needs no `mirrored`, which Paint applies to shapes but not to text.
void WriteOnDials(LiverySheet& sheet, Color color, std::string text, Vec2 at, float height) {
    sheet.Paint({.view = View::Dials, .color = color, .text = std::move(text), .textCentre = at, .textHeight = height});
}

/// Shift lights over two read-outs. The middle stays free for the gear.
void PaintDisplay(LiverySheet& sheet) {
    constexpr Color ShiftLights[] = {Shades::Green, Shades::Green, Shades::Amber, Shades::Amber, Shades::Red};
    float x = 0.095f;
    for (const Color color : ShiftLights) {
        sheet.Paint({.view = View::Dials, .color = color, .shapes = {Disc({x, 0.036f}, 0.0038f, 16)}});
        // The lights run inward from 95 mm to 11 mm beside the centre line.
        x -= 0.021f;
    }
    WriteOnDials(sheet, Shades::Blue, "WATER", {-0.083f, 0.014f}, 0.008f);
    WriteOnDials(sheet, Shades::White, "88", {-0.083f, -0.01f}, 0.021f);
    WriteOnDials(sheet, Shades::Amber, "MAP", {0.083f, 0.014f}, 0.008f);
    WriteOnDials(sheet, Shades::White, "S2", {0.083f, -0.01f}, 0.021f);
}

void PaintDial(LiverySheet& sheet, Vec2 centre, float radius, float reading) {
    constexpr int Ticks = 9;
    const auto toward = [&](float share, float reach) {
        // The scale sweeps 270 degrees clockwise: share 0 points to the lower left (225), 0.5
        // straight up (90) and 1 to the lower right (-45).
        const float angle = Lerp(225.0f, -45.0f, share) * DegToRad;
        return centre + Vec2(std::cos(angle), std::sin(angle)) * radius * reach;
    };
    PaintOnDials(sheet, Shades::Steel, {Disc(centre, radius, 40)});
    // Covers all but the outer 8 % of the steel disc, which remains as the bezel.
    PaintOnDials(sheet, Shades::Trim, {Disc(centre, radius * 0.92f, 40)});
    for (int tick = 0; tick < Ticks; ++tick) {
        const float share = static_cast<float>(tick) / (Ticks - 1);
        // With nine ticks the shares go up in steps of 0.125, so the last two, 0.875 and 1, are
        // red.
        PaintOnDials(sheet, share > 0.8f ? Shades::Red : Shades::White,
                     Stroke({toward(share, 0.64f), toward(share, 0.8f)}, radius * 0.07f));
    }
    PaintOnDials(sheet, Shades::Amber, Stroke({centre, toward(reading, 0.7f)}, radius * 0.08f));
}

void PaintInstruments(LiverySheet& sheet, const CockpitDesign& cockpit) {
    // The sheet starts in the car's paint, which would show round the dials. The rectangle is
    // twice as large as they need; Paint clips it to the panel.
    PaintOnDials(sheet, Shades::Shadow, {Rectangle(-2.0f * DialsHalfSize, 2.0f * DialsHalfSize)});
    if (!cockpit.roundDials) return PaintDisplay(sheet);
    PaintDial(sheet, {-0.084f, -0.004f}, 0.033f, 0.45f);
    PaintDial(sheet, {0.0f, 0.0f}, 0.042f, 0.55f);
    PaintDial(sheet, {0.084f, -0.004f}, 0.033f, 0.7f);
}

}  // namespace

LiverySheet PaintLivery(const CarDesign& car, const Shell& shell, const Typeface& typeface) {
    LiverySheet sheet(typeface, car.paint);
    for (const Mark& mark : car.marks) sheet.Paint(mark);
    PaintWindowSeals(sheet, shell.glass);
    PaintInstruments(sheet, car.cockpit);
    return sheet;
}

}  // namespace Tervane::CarBake
