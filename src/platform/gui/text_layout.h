/// Places a text in a rectangle: line breaks, narrowing and alignment. All lengths are screen pixels.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gui/gui_painter.h"
#include "platform/gui/gui_style.h"

namespace Tervane {

/// In em.
float TextWidth(Font& font, std::u32string_view text, FontStyle style);

/// A line that is a little too wide is narrowed to fit. A wrapping style breaks it instead when `area` has room for
/// another line, or when narrowing is not enough. The runs view `text`.
std::vector<TextRun> LayOutText(Font& font, std::u32string_view text, const Rect& area, const GuiStyle& style,
                                float scale);

}  // namespace Tervane
