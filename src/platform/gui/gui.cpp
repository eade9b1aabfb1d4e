/*
 * Turns control calls into quads and text runs for the painter, and answers buttons from the
 * presses that the pointers hold. `BeginFrame` must come before the frame's controls, since it
 * empties the draw list and marks the focus as not drawn. `EndFrame` comes after them and drops a
 * focus that stayed unmarked. In between, rectangles go through `matrix` into screen pixels,
 * colours are multiplied by the tints, and hit tests use what the painter's clip leaves visible.
 */
#include "platform/gui/gui.h"

#include "platform/assets/texture.h"
#include "platform/core/text.h"
#include "platform/gui/gui_state.h"
#include "platform/gui/text_layout.h"
#include "platform/input/input.h"
#include "platform/render/display.h"

namespace Tervane {
namespace {

/// The middle of a texture, in the shape of `rect`.
Rect CoveringUv(const Rect& rect, const Texture& texture) {
    // Above 1 the rectangle is wider in shape than the texture, so height is cropped. A 200x100
    // rectangle with a square texture gives 2, hence a size of (1, 0.5) and v running from 0.75 to
    // 0.25.
    const float stretch = rect.width / rect.height * texture.Height() / texture.Width();
    const Vec2 size = stretch > 1.0f ? Vec2(1.0f, 1.0f / stretch) : Vec2(stretch, 1.0f);
    return {(1.0f - size.x) * 0.5f, (1.0f + size.y) * 0.5f, size.x, -size.y};
}

}  // namespace

Gui::Gui() : _state(std::make_unique<State>()) {}
// Defined here because destroying the `unique_ptr` needs the complete `State`, which the header
// merely declares.
Gui::~Gui() = default;

void Gui::BeginFrame() {
    matrix = {};
    color = contentColor = Colors::White;
    _state->painter.Begin(Vec2(The<Display>().Size()));
    _state->pointers.BeginFrame();
    _state->focus.drawn = false;
    _state->drawnTexts.clear();
}

void Gui::EndFrame() {
    if (!_state->focus.drawn) _state->focus = {};
    The<Input>().wantsTextInput = _state->focus.drawn;
}

void Gui::Fill(const Rect& rect, Color fill) {
    GuiPainter& painter = _state->painter;
    if (matrix.IsUpright()) {
        painter.Fill(matrix.Apply(rect), fill * color);
    } else {
        painter.TurnedPicture(matrix, rect, painter.White(), fill * color);
    }
}

void Gui::DrawBorder(const Rect& rect, Color stroke, float thickness) {
    _state->painter.Border(matrix.Apply(rect), stroke * color, thickness * matrix.xAxis.x);
}

void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode mode) {
    // The area test also keeps `CoveringUv` from dividing by a zero height.
    if (!texture || !rect.HasArea()) return;

    TextureRegion region{texture};
    if (mode == ScaleMode::Cover) region.uv = CoveringUv(rect, *texture);
    if (matrix.IsUpright()) {
        _state->painter.Picture(matrix.Apply(rect), region, color);
    } else {
        _state->painter.TurnedPicture(matrix, rect, region, color);
    }
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    DrawBackground(rect, style, style.normal);
    DrawText(rect, text, style, style.normal);
}

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) { Label(rect, text, style); }

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const Rect control = matrix.Apply(rect);
    const Rect visible = _state->Visible(control);
    GuiPointers& pointers = _state->pointers;
    // Comes before the loop, so a press that began this frame already has its owner there. The
    // owner is the unclipped rectangle, so a change of clip alone doesn't lose the press.
    pointers.Take(control, visible);

    bool held = false;
    bool fired = false;
    for (GuiPress& press : pointers.presses) {
        // A press that slides off keeps its owner, so the button lights up again when it returns,
        // but lifting it outside fires nothing.
        if (press.owner != control || press.scrolls || !visible.Contains(press.position)) continue;
        held = true;
        fired |= press.lifted;
        if (press.lifted) press.owner = Rect{};  // Spent, should a second button share this rectangle.
    }

    const GuiStyleState& look = held ? style.pressed : pointers.IsHovered(visible) ? style.hover : style.normal;
    DrawBackground(rect, style, look);
    DrawText(rect, text, style, look);
    return fired;
}

bool Gui::InvisibleButton(const Rect& rect) { return Button(rect, {}, GuiStyle{}); }

bool Gui::TakePress(const Rect& rect) {
    // No control has an empty rectangle, so none can fire on this press later.
    return _state->pointers.Take(Rect{}, _state->Visible(matrix.Apply(rect))) != nullptr;
}

const DrawList& Gui::GetDrawList() const { return _state->painter.List(); }

std::span<const DrawnText> Gui::DrawnTexts() const { return _state->drawnTexts; }

Font& Gui::GetFont() { return _state->painter.font; }

void Gui::DrawBackground(const Rect& rect, const GuiStyle& style, const GuiStyleState& look) {
    Fill(rect, look.background);
    if (style.outline.a > 0.0f) DrawBorder(rect, style.outline, 1.0f);
}

void Gui::DrawText(const Rect& rect, std::string_view text, const GuiStyle& style, const GuiStyleState& look) {
    if (text.empty()) return;

    GuiPainter& painter = _state->painter;
    const Color tint = look.textColor * contentColor * color;
    Record(rect, text, tint);

    const Rect outerClip = painter.clip;
    // Intersecting with the current clip keeps the text inside an enclosing scroll view too.
    if (style.clipText) painter.clip = _state->Visible(matrix.Apply(rect));
    // Runs hold views of characters rather than copies, so this string has to outlive the loop.
    const std::u32string characters = DecodeUtf8(text);
    const Rect area = matrix.Apply(style.padding.Inside(rect));
    for (const TextRun& run : LayOutText(painter.font, characters, area, style, matrix.xAxis.x)) {
        // The halo goes first to lie beneath its own line, and fades with the text: a halo of 0.5
        // at tint alpha 0.5 is drawn at 0.25.
        if (style.halo > 0.0f) painter.Text(run, Colors::Black.WithAlpha(style.halo * tint.a), GlyphLayer::Halo);
        painter.Text(run, tint);
    }
    painter.clip = outerClip;
}

void Gui::Record(const Rect& rect, std::string_view text, Color tint) {
    const Rect visible = _state->Visible(matrix.Apply(rect));
    if (recordTexts && visible.HasArea()) _state->drawnTexts.push_back({std::string(text), visible, tint});
}

}  // namespace Tervane
