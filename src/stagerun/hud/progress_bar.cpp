/*
 * Places everything by its share of the stage, from 0 at the bottom to 1 at the top, which `Track`
 * converts to canvas units. Later parts cover earlier ones: the pale full line, then the sectors'
 * ticks and coloured fills, then the marker at the car's share.
 */
#include "stagerun/hud/progress_bar.h"

#include "platform/gui/gui.h"
#include "platform/gui/virtual_canvas.h"
#include "stagerun/hud/painted_texture.h"
#include "stagerun/run/stage_run.h"

namespace Tervane {
namespace {

constexpr float MinLength = 110.0f;  ///< canvas units

constexpr Color TrackColor{1.0f, 1.0f, 1.0f, 0.42f};
constexpr Color TickColor{1.0f, 1.0f, 1.0f, 0.82f};
constexpr Color TopTickColor{1.0f, 1.0f, 1.0f, 0.88f};
constexpr Color DrivingColor{0.95f, 0.96f, 0.98f, 0.88f};
constexpr Color FasterColor{0.24f, 0.88f, 0.38f, 0.92f};
constexpr Color SlowerColor{0.92f, 0.24f, 0.2f, 0.92f};

struct Track {
    float centerX;
    float topY;
    float botY;

    // Canvas y grows downward, so `botY` is the larger number and share 0 maps to it.
    float YAt(float share) const { return Lerp(botY, topY, share); }
    // `from` must not exceed `to`, or the height turns negative.
    Rect Stretch(float from, float to) const { return {centerX - 1.5f, YAt(to), 3, YAt(from) - YAt(to)}; }
    Rect Tick(float share) const { return {centerX - 6, YAt(share) - 1, 12, 2}; }
};

// The sum of both distances from the centre gives a diamond. The outline is opaque up to a reach
// of about 0.88 and fades to nothing at 1.05, so one sample per texel is enough for a soft edge.
Color DiamondTexel(Vec2 texel) {
    constexpr Color Core{0.92f, 0.18f, 0.16f};
    constexpr Color Outline{0.98f, 0.98f, 0.99f};
    const float reach = (std::abs(texel.x - 11.5f) + std::abs(texel.y - 11.5f)) / 10.5f;
    return reach <= 0.45f ? Core : Outline.WithAlpha(Clamp01((1.05f - reach) * 6.0f));
}

Color FlagTexel(Vec2 texel) {
    constexpr int SquareSize = 4;
    constexpr Color Dark{0.1f, 0.11f, 0.14f, 0.95f};
    const Int2 square = Int2(texel) / SquareSize;
    return (square.x + square.y) % 2 == 0 ? Colors::White : Dark;
}

// Relies on the splits being in sector order without gaps: a sector past their end is not timed
// yet. A tie with the leader counts as faster.
Color SectorColor(std::span<const Split> splits, std::size_t sector) {
    if (sector >= splits.size()) return DrivingColor;
    return splits[sector].segDelta <= 0.0f ? FasterColor : SlowerColor;
}

void DrawSectors(Gui& gui, const Track& track, const StageRun& run, float prog01) {
    // A stage without sectors is drawn as one part, which also avoids dividing by zero.
    const int count = std::max(run.Sectors().count, 1);
    for (int sector = 0; sector < count; ++sector) {
        const float start = static_cast<float>(sector) / count;
        const float end = static_cast<float>(sector + 1) / count;
        gui.Fill(track.Tick(start), TickColor);

        // With four sectors and 0.6 driven, sector 2 spans 0.5 to 0.75 and is 0.4 full, so its
        // fill runs from 0.5 to 0.6.
        const float fill = InverseLerp(start, end, prog01);
        if (fill > 0.001f) gui.Fill(track.Stretch(start, Lerp(start, end, fill)), SectorColor(run.Splits(), sector));
    }
}

}  // namespace

ProgressBar::ProgressBar()
    : _diamondMarkerTex(PaintTexture({24, 24}, DiamondTexel)), _finishFlagTex(PaintTexture({20, 16}, FlagTexel)) {
    // Keeps the squares' edges hard when the flag is scaled.
    _finishFlagTex->filterMode = FilterMode::Point;
}

void ProgressBar::DrawVerticalProgressBar(Gui& gui, const VirtualCanvas& canvas, bool touchActive, const StageRun& run,
                                          float prog01) const {
    const Track track = touchActive ? Track{36, 206, canvas.height - 226} : Track{38, 112, canvas.height - 86};
    // The bar needs a canvas 308 units high, or 542 with touch controls, where it starts lower and
    // ends higher.
    if (track.botY - track.topY < MinLength) return;

    gui.DrawTexture({track.centerX - 10, track.topY - 22, 20, 16}, _finishFlagTex);
    gui.Fill(track.Stretch(0.0f, 1.0f), TrackColor);
    DrawSectors(gui, track, run, prog01);
    gui.Fill(track.Tick(1.0f), TopTickColor);
    gui.DrawTexture({track.centerX - 10, track.YAt(prog01) - 10, 20, 20}, _diamondMarkerTex);
}

}  // namespace Tervane
