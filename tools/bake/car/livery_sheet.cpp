#include "bake/car/livery_sheet.h"

#include <algorithm>
#include <utility>

namespace Tervane::CarBake {
namespace {

constexpr Int2 SheetSize{2048, 1024};
constexpr int SubRows = 4;  ///< samples up a pixel; across it, coverage is exact

/// The place of one view on the sheet.
struct Panel {
    View view;
    bool leftSide;
    Int2 corner;  ///< px, bottom left
    Int2 size;    ///< px
    Vec2 centre;  ///< m, the view's point in the middle of the panel
    Vec2 scale;   ///< px/m; x is negative where the view's first coordinate runs to the viewer's left

    Vec2 ToPixels(Vec2 flat) const { return Vec2(corner) + Vec2(size) * 0.5f + (flat - centre) * scale; }
};

// The rear is what the player looks at, so it gets the finest scale.
constexpr Panel Panels[] = {
    {View::Side, false, {0, 0}, {1056, 384}, {0.0f, 0.86f}, {230.0f, 245.0f}},
    {View::Side, true, {0, 384}, {1056, 384}, {0.0f, 0.86f}, {-230.0f, 245.0f}},
    {View::Top, false, {1056, 0}, {416, 1024}, {0.0f, 0.0f}, {235.0f, 228.0f}},
    {View::Rear, false, {1472, 0}, {576, 512}, {0.0f, 0.85f}, {325.0f, 350.0f}},
    {View::Front, false, {1472, 512}, {576, 512}, {0.0f, 0.85f}, {-325.0f, 350.0f}},
    {View::Wing, false, {0, 768}, {480, 256}, {0.0f, 1.35f}, {260.0f, 340.0f}},
    {View::Dials, false, {480, 768}, {448, 256}, {0.0f, 0.0f}, {1500.0f, 2000.0f}},
    {View::None, false, {928, 768}, {128, 256}, {0.0f, 0.0f}, {0.0f, 0.0f}},
};

/// Where the outlines cross a level line, left to right, each with the way it crosses.
std::vector<std::pair<float, int>> Crossings(const std::vector<Outline>& outlines, float y) {
    std::vector<std::pair<float, int>> crossings;
    for (const Outline& outline : outlines) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i];
            const Vec2 b = outline[(i + 1) % outline.size()];
            if ((a.y <= y) != (b.y <= y))
                crossings.emplace_back(Lerp(a.x, b.x, InverseLerp(a.y, b.y, y)), a.y < b.y ? 1 : -1);
        }
    }
    std::ranges::sort(crossings);
    return crossings;
}

/// How much of each pixel of a row, from `left` on, lies within the outlines by the non-zero rule.
std::vector<float> Coverage(const std::vector<Outline>& outlines, int row, int left, int right) {
    std::vector<float> coverage(static_cast<size_t>(right - left));
    for (int subRow = 0; subRow < SubRows; ++subRow) {
        const auto crossings =
            Crossings(outlines, static_cast<float>(row) + (static_cast<float>(subRow) + 0.5f) / SubRows);
        int winding = 0;
        for (size_t i = 1; i < crossings.size(); ++i) {
            winding += crossings[i - 1].second;
            if (winding == 0) continue;
            const float from = crossings[i - 1].first;
            const float to = crossings[i].first;
            for (int x = std::max(left, FloorToInt(from)); x < std::min(right, CeilToInt(to)); ++x)
                coverage[x - left] +=
                    (std::min(to, static_cast<float>(x + 1)) - std::max(from, static_cast<float>(x))) / SubRows;
        }
    }
    return coverage;
}

void Fill(Modelling::Picture& picture, const Panel& panel, std::vector<Outline> outlines, Color color) {
    Vec2 low(SheetSize);
    Vec2 high(0.0f);
    for (Outline& outline : outlines) {
        for (Vec2& point : outline) {
            point = panel.ToPixels(point);
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    const Int2 from = glm::max(Int2(FloorToInt(low.x), FloorToInt(low.y)), panel.corner);
    const Int2 to = glm::min(Int2(CeilToInt(high.x), CeilToInt(high.y)), panel.corner + panel.size);
    if (from.x >= to.x) return;
    for (int y = from.y; y < to.y; ++y) {
        const std::vector<float> coverage = Coverage(outlines, y, from.x, to.x);
        for (int x = from.x; x < to.x; ++x)
            picture.At(x, y) = ToColor32(Lerp(ToColor(picture.At(x, y)), color, coverage[x - from.x]));
    }
}

std::vector<Outline> Placed(std::vector<Outline> outlines, Vec2 scale, Vec2 offset) {
    for (Outline& outline : outlines) {
        for (Vec2& point : outline) point = point * scale + offset;
    }
    return outlines;
}

/// A shape that starts on the centre line reaches a little over it, so that no seam shows there.
Outline OverCentreLine(Outline shape) {
    constexpr float Overlap = 0.005f;  ///< m
    for (Vec2& point : shape) {
        if (point.x == 0.0f) point.x = -Overlap;
    }
    return shape;
}

const Panel& PanelOf(View view, bool leftSide) {
    return *std::ranges::find_if(Panels, [&](const Panel& panel) {
        return panel.view == view && (view != View::Side || panel.leftSide == leftSide);
    });
}

}  // namespace

LiverySheet::LiverySheet(const Typeface& typeface, Color paint)
    : _typeface(typeface), _picture(SheetSize, [paint](Vec2) { return paint; }) {
    const Panel& blank = PanelOf(View::None, false);
    for (int y = 0; y < blank.size.y; ++y) {
        for (int x = 0; x < blank.size.x; ++x)
            _picture.At(blank.corner.x + x, blank.corner.y + y) = ToColor32(Colors::White);
    }
}

void LiverySheet::Paint(const Mark& mark) {
    for (const Panel& panel : Panels) {
        if (panel.view != mark.view) continue;
        const Vec2 textScale = Vec2(Sign(panel.scale.x), 1.0f) * (mark.upsideDown ? -mark.textHeight : mark.textHeight);
        Fill(_picture, panel, Placed(_typeface.Write(mark.text), textScale, mark.textCentre), mark.color);
        for (const Outline& shape : mark.shapes) {
            if (mark.mirrored && mark.view != View::Side) {
                for (const float side : {1.0f, -1.0f})
                    Fill(_picture, panel, Placed({OverCentreLine(shape)}, {side, 1.0f}, Vec2(0.0f)), mark.color);
            } else {
                Fill(_picture, panel, {shape}, mark.color);
            }
        }
    }
}

Vec2 LiverySheet::Locate(const Face& face, Vec3 point) {
    // Lettering must also read forward on the inside of a wing's end plate, and on the front of its flap.
    const bool leftSide = (std::abs(face.normal.x) > 0.99f ? face.normal.x : Centre(face.points).x) < 0.0f;
    if (face.skin.view == View::Wing && face.normal.z > 0.0f) point.x = -point.x;
    return PanelOf(face.skin.view, leftSide).ToPixels(Project(point, face.skin.view)) / Vec2(SheetSize);
}

}  // namespace Tervane::CarBake
