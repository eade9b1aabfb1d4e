#include <utility>

#include "platform/gui/gui.h"
#include "platform/gui/gui_state.h"

namespace Tervane {
namespace {

// In GUI units.
constexpr float BarWidth = 10.0f;
constexpr float BarInset = 2.0f;
constexpr float MinThumbHeight = 24.0f;
constexpr float WheelStep = 48.0f;      ///< per notch
constexpr float DragThreshold = 10.0f;  ///< a press that strays less is still a tap

constexpr Color TrackColor{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color ThumbColor{1.0f, 1.0f, 1.0f, 0.42f};

/// A scroll view whose content overflows, in screen pixels.
struct Scroller {
    Rect view;
    float contentHeight = 0.0f;
    float scale = 1.0f;  ///< pixels per GUI unit

    float MaxOffset() const { return contentHeight - view.height; }
    Rect Bar() const { return {view.XMax() - BarWidth * scale, view.y, BarWidth * scale, view.height}; }
    float ThumbHeight() const { return std::max(Square(view.height) / contentHeight, MinThumbHeight * scale); }
    /// Pixels of content per pixel that the thumb moves.
    float Gearing() const { return MaxOffset() / std::max(view.height - ThumbHeight(), 1.0f); }
    Rect Thumb(float offset) const { return {Bar().x, view.y + offset / Gearing(), Bar().width, ThumbHeight()}; }
};

float FollowWheel(GuiPointers& pointers, const Scroller& scroller, float offset) {
    if (!pointers.IsHovered(scroller.view)) return offset;
    return offset - std::exchange(pointers.wheel, 0.0f) * WheelStep * scroller.scale;
}

/// A press beside the thumb brings it there; from then on the thumb follows the press.
float FollowBar(GuiPointers& pointers, const Scroller& scroller, float offset) {
    const Rect bar = scroller.Bar();
    const GuiPress* grab = pointers.Take(bar, bar);
    if (grab && !scroller.Thumb(offset).Contains(grab->start)) {
        offset += (grab->start.y - scroller.Thumb(offset).Center().y) * scroller.Gearing();
    }
    for (const GuiPress& press : pointers.presses) {
        if (press.owner == bar) offset += (press.position.y - press.previous.y) * scroller.Gearing();
    }
    return offset;
}

/// A press that turns into a drag is taken away from the button it began on.
float FollowDrags(GuiPointers& pointers, const Scroller& scroller, float offset) {
    for (GuiPress& press : pointers.presses) {
        if (press.owner == scroller.Bar() || !scroller.view.Contains(press.start)) continue;

        const float travel = press.position.y - press.start.y;
        if (press.scrolls) {
            offset -= press.position.y - press.previous.y;
        } else if (std::abs(travel) > DragThreshold * scroller.scale) {
            press.owner = scroller.view;
            press.scrolls = true;
            offset -= travel;
        }
    }
    return offset;
}

void DrawBar(GuiPainter& painter, const Scroller& scroller, float offset, Color tint) {
    painter.Fill(scroller.Bar().Inset(BarInset * scroller.scale), TrackColor * tint);
    painter.Fill(scroller.Thumb(offset).Inset(BarInset * scroller.scale), ThumbColor * tint);
}

}  // namespace

void Gui::BeginScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize) {
    const float scale = matrix.xAxis.x;
    const Scroller scroller{matrix.Apply(view), contentSize.y * scale, scale};

    float offset = 0.0f;
    if (scroller.MaxOffset() > 0.0f) {
        offset = FollowWheel(_state->pointers, scroller, scroll.y * scale);
        offset = FollowBar(_state->pointers, scroller, offset);
        offset = FollowDrags(_state->pointers, scroller, offset);
        offset = Clamp(offset, 0.0f, scroller.MaxOffset());
        DrawBar(_state->painter, scroller, offset, color);
    }
    scroll.y = offset / scale;

    _state->outsideScrollView = {matrix, _state->painter.clip};
    _state->painter.clip = _state->Visible(scroller.view);
    // Whole pixels, so that rows and their texts move as one.
    matrix.origin = scroller.view.Position() - Vec2(0.0f, std::round(offset));
}

void Gui::EndScrollView() {
    matrix = _state->outsideScrollView.matrix;
    _state->painter.clip = _state->outsideScrollView.clip;
}

}  // namespace Tervane
