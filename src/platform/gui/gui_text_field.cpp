/*
 * Runs a text field that is called anew for each frame: it settles who has focus, feeds presses
 * and keystrokes to a line editor, hands the text back and draws the result. Focus is a single
 * shared record found by field name, so one editor serves all fields and the others are drawn as
 * plain text. EditedLine ties the editor's character positions to screen pixels, in both
 * directions. It is built once for judging presses and again for drawing, because keys may change
 * the text and caret in between.
 */
#include "platform/core/text.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_state.h"
#include "platform/gui/text_layout.h"
#include "platform/input/input.h"
#include "platform/scene/game_clock.h"

namespace Tervane {
namespace {

// The caret shows during the first half of each period, so it is on for 0.5 s and off for 0.5 s.
constexpr float BlinkPeriod = 1.0f;  ///< s
constexpr float CaretWidth = 1.5f;   ///< GUI units
constexpr Color SelectionColor{0.35f, 0.55f, 0.95f, 0.5f};

/// The edited line in screen pixels, moved left as far as it takes to keep the caret in view.
class EditedLine {
public:
    EditedLine(Font& font, const LineEditor& editor, const Rect& area, const GuiStyle& style, float scale)
        : _font(font), _run{editor.Text(), {area.x, 0.0f}, style.fontStyle, style.fontSize * scale} {
        // The baseline lies half a capital's height below the centre, which centres capitals in
        // the area.
        _run.pen.y = area.Center().y + Font::CapHeight * _run.emPixels * 0.5f;
        // EdgeBefore reads the pen, which still stands at the area's left edge here. If the area
        // spans 100 to 300 and the caret falls at 340, the pen moves to 60 and the caret lands on
        // 300. A caret that already fits moves nothing.
        _run.pen.x -= std::max(EdgeBefore(editor.Caret()) - area.XMax(), 0.0f);
        _height = Font::LineHeight * _run.emPixels;
        _top = area.Center().y - _height * 0.5f;
    }

    const TextRun& Run() const { return _run; }

    Rect Span(std::size_t from, std::size_t to) const {
        // Equal positions give a rectangle of no width at that edge, which serves as the caret's
        // place and as an empty selection.
        return {EdgeBefore(from), _top, EdgeBefore(to) - EdgeBefore(from), _height};
    }

    // Finds the gap nearest to x by passing each character whose centre lies left of it. With
    // characters 10 pixels wide from 100 on, 114 gives 1 and 116 gives 2. An x beyond the text
    // gives the text's length.
    std::size_t PositionAt(float x) const {
        std::size_t position = 0;
        while (position < _run.characters.size() && Span(position, position + 1).Center().x < x) ++position;
        return position;
    }

private:
    float EdgeBefore(std::size_t position) const {
        return _run.pen.x + TextWidth(_font, _run.characters.substr(0, position), _run.style) * _run.emPixels;
    }

    Font& _font;
    TextRun _run;
    float _top = 0.0f;
    float _height = 0.0f;
};

/// A press places the caret and a drag selects. True when there was either.
bool FollowPresses(LineEditor& editor, const EditedLine& line, const GuiPointers& pointers, const Rect& control) {
    bool pressed = false;
    for (const GuiPress& press : pointers.presses) {
        // A press that is held without moving is skipped, so it neither restarts the blinking nor
        // overrides a selection made by keys meanwhile.
        if (press.owner != control || (!press.isNew && press.position == press.previous)) continue;
        // A new press drops the old selection and anchors at its starting point. The next line
        // then extends from there, so a drag within the first frame already selects.
        if (press.isNew) editor.MoveCaret(line.PositionAt(press.start.x), false);
        editor.MoveCaret(line.PositionAt(press.position.x), true);
        pressed = true;
    }
    return pressed;
}

/// True when there were any keystrokes.
bool FollowKeys(LineEditor& editor, int maxLength) {
    Input& input = The<Input>();
    const Keyboard* keyboard = input.CurrentKeyboard();
    if (!keyboard) return false;
    for (const Keystroke& stroke : keyboard->Keystrokes()) editor.Apply(stroke, maxLength, input.clipboard);
    return !keyboard->Keystrokes().empty();
}

}  // namespace

void Gui::TextField(std::string_view name, const Rect& rect, std::string& text, int maxLength, const GuiStyle& style) {
    State::Focus& focus = _state->focus;
    const Rect control = matrix.Apply(rect);
    const Rect visible = _state->Visible(control);
    const bool pressed = _state->pointers.Take(control, visible) != nullptr;
    // The key that brought the field onto the screen is not meant for it.
    const bool hadFocus = focus.name == name;
    // Assigning a whole new Focus also empties the editor, so Show below puts the caret at the
    // text's end. With no field focused, the first one called takes the focus without a press.
    if (!hadFocus && (pressed || focus.name.empty())) focus = {.name = std::string(name)};

    if (focus.name != name) {
        const GuiStyleState& look = _state->pointers.IsHovered(visible) ? style.hover : style.normal;
        DrawBackground(rect, style, look);
        DrawText(rect, text, style, look);
        return;
    }

    focus.drawn = true;
    focus.editor.Show(DecodeUtf8(text));
    // Presses are judged before keys are applied, against the line as it stood before this frame's
    // typing. The run may view the editor's text, so do not use it after FollowKeys.
    const EditedLine shown(GetFont(), focus.editor, matrix.Apply(style.padding.Inside(rect)), style, matrix.xAxis.x);
    const bool pointed = FollowPresses(focus.editor, shown, _state->pointers, control);
    const bool typed = hadFocus && FollowKeys(focus.editor, maxLength);
    // Text is written back only after keystrokes, so an owner's text longer than maxLength stays
    // as it is until then.
    if (typed) text = EncodeUtf8(focus.editor.Text());
    if (pointed || typed || !hadFocus) focus.blinkStart = The<GameClock>().UnscaledTime();

    DrawBackground(rect, style, style.focused);
    DrawEditedLine(rect, style);
}

void Gui::DrawEditedLine(const Rect& rect, const GuiStyle& style) {
    GuiPainter& painter = _state->painter;
    const LineEditor& editor = _state->focus.editor;
    const float scale = matrix.xAxis.x;
    const Rect area = matrix.Apply(style.padding.Inside(rect));
    const EditedLine line(painter.font, editor, area, style, scale);
    const Color tint = style.focused.textColor * contentColor * color;
    Record(rect, EncodeUtf8(editor.Text()), tint);

    const Rect outerClip = painter.clip;
    const Rect control = matrix.Apply(rect);
    // The clip takes its width from the padded area, so scrolled text stays out of the side
    // padding, but its height from the whole control, so tall glyphs are not cut by the padding
    // above and below.
    painter.clip = _state->Visible({area.x, control.y, area.width, control.height});
    painter.Fill(line.Span(editor.SelectionStart(), editor.SelectionEnd()), SelectionColor * color);
    painter.Text(line.Run(), tint);
    // The outer clip returns before the caret is drawn. In a scrolled line the caret begins
    // exactly at the area's right edge, where the text's clip would hide it.
    painter.clip = outerClip;

    // Unscaled time keeps the caret blinking when game time is slowed or stopped. At 1.3 s after
    // the start the remainder is 0.3, so it shows; at 1.7 s it does not.
    if (Repeat(The<GameClock>().UnscaledTime() - _state->focus.blinkStart, BlinkPeriod) < BlinkPeriod * 0.5f) {
        Rect caret = line.Span(editor.Caret(), editor.Caret());
        caret.width = CaretWidth * scale;
        painter.Fill(caret, tint);
    }
}

}  // namespace Tervane
