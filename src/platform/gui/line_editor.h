#pragma once

#include <string>
#include <string_view>

namespace Tervane {

struct Keystroke;

/// The text of the focused text field, with its caret and selection. Positions count characters. `Gui` owns it; main
/// thread only.
class LineEditor {
public:
    /// Follows the owner's text. One that differs from what was being edited puts the caret at its end.
    void Show(std::u32string_view text);

    /// `maxLength` is in UTF-16 units; what does not fit is dropped.
    void Apply(const Keystroke& stroke, int maxLength, std::string& clipboard);
    void MoveCaret(std::size_t position, bool extendSelection);

    const std::u32string& Text() const { return _text; }
    std::size_t Caret() const { return _caret; }
    std::size_t SelectionStart() const { return std::min(_caret, _anchor); }
    std::size_t SelectionEnd() const { return std::max(_caret, _anchor); }

private:
    void ApplyShortcut(const Keystroke& stroke, int maxLength, std::string& clipboard);
    void ReplaceSelection(std::string_view typed, int maxLength);
    /// One character or one word away from the caret.
    std::size_t StepLeft(bool wholeWord) const;
    std::size_t StepRight(bool wholeWord) const;
    bool HasSelection() const { return _caret != _anchor; }

    std::u32string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;  ///< the selection's other end
};

}  // namespace Tervane
