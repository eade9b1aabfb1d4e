/*
 * Paints three textures once, on construction, and composes the instrument from them on each draw.
 * The painting functions work in texels with y up, while the drawing functions work in canvas
 * units with y down, as shares of the dial's size. Both sides use the same sweeps and the same
 * boost pivot, which keeps the needles over the painted marks at any size. Drawing goes from back
 * to front: dial, lit segments, numbers, needles, then text. The reading is passed in each time
 * and nothing of it is stored.
 */
#include "stagerun/hud/tachometer.h"

#include "platform/core/format.h"
#include "platform/gui/virtual_canvas.h"
#include "stagerun/hud/hud_look.h"
#include "stagerun/hud/painted_texture.h"

namespace Tervane {
namespace {

using namespace HudLook;

// Angles are degrees from straight up, clockwise.
constexpr float ScaleSweep = 276.0f;
constexpr float BoostSweep = 144.0f;

// Shares of the scale.
constexpr float RedZone = 0.855f;
// Compared with the engine speed to colour the gear; the scale itself turns red a little earlier,
// at RedZone.
constexpr float ShiftWarning = 0.89f;

constexpr int DialTexels = 256;
constexpr float BoostPivotRise = 0.095f;  ///< above the middle, as a share of the dial's size

constexpr int SegmentCount = 38;
constexpr int LastNumber = 8;
constexpr int FirstRedNumber = 7;
constexpr int MinorTickCount = 32;
constexpr int MaxSpeedKmh = 999;

// Share 0 gives -138 degrees, 0.5 points straight up and 1 gives 138.
float ScaleAngle(float share) { return (share - 0.5f) * ScaleSweep; }
// The arguments are swapped from the usual atan2(y, x), so that zero is straight up and angles
// grow clockwise. This needs y up: an offset of (1, 0) gives 90.
float AngleOf(Vec2 offset) { return std::atan2(offset.x, offset.y) * RadToDeg; }
float DistanceToWhole(float value) { return std::abs(value - std::nearbyint(value)); }

// The dial is painted in layers. Offsets are texels from its middle, y up.

struct Band {
    float inner;  ///< texels
    float outer;  ///< texels

    bool Holds(float radius) const { return radius >= inner && radius <= outer; }
};

constexpr float FaceRadius = 125.5f;
constexpr Band Rim{122.0f, 124.5f};
constexpr Band MajorTicks{91.615f, 112.95f};
// Has to stay inside the MajorTicks band, because WithTicks discards everything outside that one
// first.
constexpr Band MinorTicks{101.655f, 112.95f};
constexpr Band BoostArc{30.12f, 38.905f};  ///< about the boost needle's pivot

// The edge is softened over the last 1.25 texels: alpha starts to fall at radius 124.25 and
// reaches zero at 125.5.
Color DialFace(Vec2 offset) {
    const float radius = length(offset);
    const float alpha = Clamp01((FaceRadius - radius) * 0.8f) * 0.72f;
    if (Rim.Holds(radius)) return {0.575f, 0.615f, 0.665f, Lerp(alpha, 0.34f, 0.75f)};
    return {0.05f, 0.06f, 0.08f, alpha};
}

// Turns the texel's angle back into a share of the scale, the inverse of ScaleAngle, and asks how
// near it is to a mark. The extra degree at each end lets the first and last ticks spread a little
// past the scale.
Color WithTicks(Color below, Vec2 offset) {
    const float radius = length(offset);
    if (!MajorTicks.Holds(radius) || std::abs(AngleOf(offset)) > ScaleSweep / 2 + 1.0f) return below;

    const float share = AngleOf(offset) / ScaleSweep + 0.5f;
    // The tolerance is in steps between marks, not degrees: 0.09 of an eighth of the sweep is
    // about 3.1 degrees to either side. For minor ticks, 0.14 of a 32nd is about 1.2.
    const bool major = DistanceToWhole(share * LastNumber) < 0.09f;
    const bool minor = DistanceToWhole(share * MinorTickCount) < 0.14f && MinorTicks.Holds(radius);
    if (!major && !minor) return below;

    const Color tick =
        share >= RedZone ? Color{0.95f, 0.22f, 0.18f, 0.95f} : Color{0.94f, 0.96f, 0.98f, major ? 0.92f : 0.55f};
    return Lerp(below, tick, 0.9f);
}

// Angles and radii are taken from the boost needle's pivot, 0.095 * 256 = 24.32 texels above the
// middle, and not from the dial's centre.
Color WithBoostArc(Color below, Vec2 offset) {
    const Vec2 fromPivot = offset - Vec2(0.0f, BoostPivotRise * DialTexels);
    const bool onArc = BoostArc.Holds(length(fromPivot)) && std::abs(AngleOf(fromPivot)) <= BoostSweep / 2 + 2.0f;
    return onArc ? Lerp(below, Color{0.85f, 0.88f, 0.92f, 0.42f}, 0.8f) : below;
}

Color DialTexel(Vec2 texel) {
    // Texels count from 0 to 255, so the middle falls between two of them, at 127.5.
    const Vec2 offset = texel - (DialTexels - 1) / 2.0f;
    return WithBoostArc(WithTicks(DialFace(offset), offset), offset);
}

/// 16 × 128 texels, the tip at the top.
Color NeedleTexel(Vec2 texel) {
    const float along = texel.y / 127.0f;
    // Fades in the blunt end, over the first 6% of the length.
    const float fade = Clamp01(along / 0.06f);
    const float halfWidth = Lerp(3.2f, 1.0f, along);
    // Opaque up to 0.3 of the half-width from the centre line and gone at 1.3, which smooths the
    // sides as the needle narrows.
    return {0.96f, 0.22f, 0.18f, fade * Clamp01(1.3f - std::abs(texel.x - 7.5f) / halfWidth)};
}

/// 12 × 24 texels.
Color SegmentTexel(Vec2 texel) {
    // Zero at both ends and full in between; a steepness of 4.5 reaches full strength after a
    // ninth of the length.
    const auto softEdges = [](float share, float steepness) {
        return Clamp01((1.0f - std::abs(2.0f * share - 1.0f)) * steepness);
    };
    return Colors::White.WithAlpha(softEdges(texel.y / 23.0f, 4.5f) * softEdges(texel.x / 11.0f, 3.5f));
}

/// The cluster's place on the canvas.
struct Dial {
    Vec2 center;
    float size;

    /// From shares of the size, counted from the centre.
    Rect Part(float x, float y, float width, float height) const {
        // Canvas y grows downwards, so a negative `y` lies above the centre.
        return {center.x + x * size, center.y + y * size, width * size, height * size};
    }
};

Dial PlaceDial(const VirtualCanvas& canvas, bool touchActive) {
    // With touch the dial is centred, 95 units to each side. The steering buttons end at x = 412
    // and the brake starts 412 from the right, so it fits between them from a width of 1014.
    const Rect area = touchActive ? Rect{canvas.width * 0.5f - 95, canvas.height - 206, 190, 190}
                                  : Rect{canvas.width - 238, canvas.height - 236, 216, 216};
    return {area.Center(), area.width};
}

// `rect` is given as it lies at zero degrees; the matrix then swings it clockwise about `pivot`.
void DrawTurned(Gui& gui, const Rect& rect, const std::shared_ptr<Texture>& texture, Color tint, float degrees,
                Vec2 pivot) {
    const GuiScope scope(gui);
    gui.matrix = gui.matrix.RotateAroundVirtualPivot(degrees, pivot);
    gui.color = tint;
    gui.DrawTexture(rect, texture);
}

void DrawSegments(Gui& gui, const Dial& dial, const std::shared_ptr<Texture>& texture, float rpm) {
    constexpr Color Lit{0.98f, 0.98f, 0.98f, 0.92f};
    constexpr Color LitRed{0.95f, 0.2f, 0.18f, 0.96f};
    const Rect topmost = dial.Part(-0.019f, -0.454f, 0.038f, 0.078f);
    // Half revs light 19 of the 38 segments. Each is placed at the middle of its slot, and red
    // starts with the 33rd, whose share is 32.5 / 38 = 0.8553.
    for (int i = 0; i < RoundToInt(rpm * SegmentCount); ++i) {
        const float share = (i + 0.5f) / SegmentCount;
        DrawTurned(gui, topmost, texture, share >= RedZone ? LitRed : Lit, ScaleAngle(share), dial.center);
    }
}

void DrawNumbers(Gui& gui, const Dial& dial) {
    constexpr GuiStyle Plain = TachoTickStyle.WithTextColor({0.92f, 0.94f, 0.96f, 0.92f});
    constexpr GuiStyle Red = TachoTickStyle.WithTextColor({0.96f, 0.24f, 0.2f, 0.96f});
    for (int number = 0; number <= LastNumber; ++number) {
        const float angle = ScaleAngle(static_cast<float>(number) / LastNumber) * DegToRad;
        // The cosine is negated because canvas y points down. Number 4 has share 0.5, hence angle
        // 0, and stands at the top.
        const Vec2 at = dial.center + Vec2(std::sin(angle), -std::cos(angle)) * 0.305f * dial.size;
        gui.Label({at.x - 12, at.y - 10, 24, 20}, std::to_string(number), number >= FirstRedNumber ? Red : Plain);
    }
}

void DrawNeedles(Gui& gui, const Dial& dial, const std::shared_ptr<Texture>& texture, float rpm, float boost) {
    const Vec2 boostPivot = dial.center - Vec2(0.0f, BoostPivotRise * dial.size);
    // The tip lies 0.145 of the size from the pivot, 37.1 texels on the painted dial, which is
    // within the BoostArc band.
    const Rect boostNeedle{boostPivot.x - 3, boostPivot.y - 0.145f * dial.size, 6, 0.115f * dial.size};
    DrawTurned(gui, boostNeedle, texture, {0.98f, 0.26f, 0.2f, 0.95f}, (boost - 0.5f) * BoostSweep, boostPivot);
    DrawTurned(gui, dial.Part(-0.026f, -0.455f, 0.052f, 0.145f), texture, Colors::White, ScaleAngle(rpm), dial.center);
}

// Reverse is tested first, so it keeps its own red at any engine speed.
Color GearColor(const TachometerReading& reading) {
    if (reading.gear == "R") return {0.96f, 0.3f, 0.24f};
    return reading.rpm >= ShiftWarning ? Color{0.98f, 0.3f, 0.22f} : Colors::White;
}

void DrawReadouts(Gui& gui, const Dial& dial, const TachometerReading& reading) {
    // Rounded, then clamped to keep three digits: 7.4 is shown as 007.
    const std::string speed = Format("{:03}", Clamp(RoundToInt(reading.speedKmh), 0, MaxSpeedKmh));
    const std::string odometer = Format("{:06.0f} • {}", reading.distanceM, reading.surface);
    // The height is set in canvas units afterwards, so this line does not scale with the dial.
    Rect odometerLine = dial.Part(-0.5f, 0.28f, 1.0f, 0.0f);
    odometerLine.height = 18;

    DrawShadowLabel(gui, dial.Part(-0.28f, -0.14f, 0.23f, 0.28f), reading.gear, TachoGearStyle, GearColor(reading));
    DrawShadowLabel(gui, dial.Part(0.0f, -0.11f, 0.32f, 0.17f), speed, TachoSpeedStyle, Colors::White);
    DrawShadowLabel(gui, dial.Part(0.02f, 0.05f, 0.24f, 0.09f), "KM/H", TachoUnitStyle, {0.84f, 0.87f, 0.9f, 0.9f});
    DrawShadowLabel(gui, odometerLine, odometer, TachoMetaStyle, {0.82f, 0.86f, 0.9f, 0.86f});
}

}  // namespace

// The sizes given here must match the divisors and midpoints written into NeedleTexel and
// SegmentTexel.
Tachometer::Tachometer()
    : _tachoDialTex(PaintSmoothTexture(Int2(DialTexels), DialTexel)),
      _tachoNeedleTex(PaintTexture({16, 128}, NeedleTexel)),
      _tachoSegTex(PaintTexture({12, 24}, SegmentTexel)) {}

void Tachometer::DrawTelemetryCluster(Gui& gui, const VirtualCanvas& canvas, bool touchActive,
                                      const TachometerReading& reading) const {
    const Dial dial = PlaceDial(canvas, touchActive);
    // Keeps the needle on the scale and the number of lit segments at 38 or fewer.
    const float rpm = Clamp01(reading.rpm);

    gui.DrawTexture(dial.Part(-0.5f, -0.5f, 1.0f, 1.0f), _tachoDialTex);
    DrawSegments(gui, dial, _tachoSegTex, rpm);
    DrawNumbers(gui, dial);
    DrawNeedles(gui, dial, _tachoNeedleTex, rpm, Clamp01(reading.boost));
    DrawReadouts(gui, dial, reading);
}

}  // namespace Tervane
