#pragma once

#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/gui_painter.h"
#include "platform/gui/gui_pointers.h"
#include "platform/gui/line_editor.h"

namespace Tervane {

/// The GUI's insides, shared by the source files of its controls. `Gui` owns it; main thread only.
struct Gui::State {
    /// The text field that takes the keys.
    struct Focus {
        std::string name;    ///< empty for none
        bool drawn = false;  ///< in this pass
        LineEditor editor;
        float blinkStart = 0.0f;  ///< s, unscaled
    };

    /// What an open scroll view puts back when it ends.
    struct Outside {
        GuiMatrix matrix;
        Rect clip;
    };

    GuiPainter painter;
    GuiPointers pointers;
    Focus focus;
    Outside outsideScrollView;
    std::vector<DrawnText> drawnTexts;

    Rect Visible(const Rect& screenRect) const { return screenRect.Intersection(painter.clip); }
};

}  // namespace Tervane
