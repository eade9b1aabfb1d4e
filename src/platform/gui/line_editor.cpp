/*
 * Edits one line of text held as whole characters, with a selection spanning from an anchor to the
 * caret. Keystrokes enter through Apply and end either in a caret move or in ReplaceSelection,
 * through which typing, pasting, cutting and deleting all pass. The caret and anchor are equal
 * when nothing is selected.
 */
#include "platform/gui/line_editor.h"

#include "platform/core/text.h"
#include "platform/input/keyboard.h"

namespace Tervane {
namespace {

// This covers line breaks and tabs too, so pasting several lines joins them into one.
bool IsControlCharacter(char32_t character) { return character < U' ' || (character >= 0x7F && character < 0xA0); }

}  // namespace

void LineEditor::Show(std::u32string_view text) {
    // The field calls this every frame while focused; returning early for the same text is what
    // preserves the caret and selection.
    if (text == _text) return;
    _text = text;
    MoveCaret(_text.size(), false);
}

void LineEditor::Apply(const Keystroke& stroke, int maxLength, std::string& clipboard) {
    // An arrow without shift collapses a selection to its edge instead of stepping. With the
    // anchor at 2 and the caret at 5, Left goes to 2 and Right stays at 5.
    const bool leavesSelection = HasSelection() && !stroke.shift;
    switch (stroke.key) {
        case Key::Left: return MoveCaret(leavesSelection ? SelectionStart() : StepLeft(stroke.control), stroke.shift);
        case Key::Right: return MoveCaret(leavesSelection ? SelectionEnd() : StepRight(stroke.control), stroke.shift);
        case Key::Home: return MoveCaret(0, stroke.shift);
        case Key::End: return MoveCaret(_text.size(), stroke.shift);
        case Key::Backspace:
            // With nothing selected, the character or word to be deleted is selected first. At the
            // start of the text that selection is empty and nothing is erased.
            if (!HasSelection()) MoveCaret(StepLeft(stroke.control), true);
            return ReplaceSelection("", maxLength);
        case Key::Delete:
            if (!HasSelection()) MoveCaret(StepRight(stroke.control), true);
            return ReplaceSelection("", maxLength);
        default:
            if (!stroke.text.empty()) return ReplaceSelection(stroke.text, maxLength);
            if (stroke.control) ApplyShortcut(stroke, maxLength, clipboard);
    }
}

void LineEditor::MoveCaret(std::size_t position, bool extendSelection) {
    _caret = std::min(position, _text.size());
    if (!extendSelection) _anchor = _caret;
}

void LineEditor::ApplyShortcut(const Keystroke& stroke, int maxLength, std::string& clipboard) {
    if (stroke.key == Key::A) {
        _anchor = 0;
        _caret = _text.size();
    } else if (stroke.key == Key::V) {
        ReplaceSelection(clipboard, maxLength);
    } else if ((stroke.key == Key::C || stroke.key == Key::X) && HasSelection()) {
        clipboard = EncodeUtf8(_text.substr(SelectionStart(), SelectionEnd() - SelectionStart()));
        if (stroke.key == Key::X) ReplaceSelection("", maxLength);
    }
}

void LineEditor::ReplaceSelection(std::string_view typed, int maxLength) {
    const std::size_t start = SelectionStart();
    // Until the final MoveCaret, the caret and anchor may point past the shortened text, hence the
    // saved start.
    _text.erase(start, SelectionEnd() - start);

    std::u32string printable = DecodeUtf8(typed);
    std::erase_if(printable, IsControlCharacter);
    // Room is counted after the selection is gone, so replaced text makes way for new. With a
    // limit of 10 and 8 units left, 2 more fit. Text already over the limit gives 0.
    const int room = std::max(maxLength - Utf16Length(EncodeUtf8(_text)), 0);
    const std::u32string accepted = DecodeUtf8(TruncateUtf16(EncodeUtf8(printable), room));
    _text.insert(start, accepted);
    MoveCaret(start + accepted.size(), false);
}

std::size_t LineEditor::StepLeft(bool wholeWord) const {
    const auto startsWord = [&](std::size_t i) { return IsWhiteSpace(_text[i - 1]) && !IsWhiteSpace(_text[i]); };
    // In "one two", a word step from 7 tries 6 and 5 and stops at 4, where "two" begins; the next
    // one reaches 0.
    std::size_t position = _caret > 0 ? _caret - 1 : 0;
    while (wholeWord && position > 0 && !startsWord(position)) --position;
    return position;
}

std::size_t LineEditor::StepRight(bool wholeWord) const {
    const auto endsWord = [&](std::size_t i) { return !IsWhiteSpace(_text[i - 1]) && IsWhiteSpace(_text[i]); };
    // Going right, a word step stops after a word: from 0 in "one two" it reaches 3, then 7.
    std::size_t position = std::min(_caret + 1, _text.size());
    while (wholeWord && position < _text.size() && !endsWord(position)) ++position;
    return position;
}

}  // namespace Tervane
