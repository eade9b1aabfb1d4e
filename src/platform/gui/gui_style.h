#pragma once

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/gui/font.h"

namespace Tervane {

/// Where a text sits in its rectangle, row by row.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// How a control looks in one of its states.
struct GuiStyleState {
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
};

/// Inner margins, in GUI units.
struct GuiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr Rect Inside(const Rect& rect) const {
        return {rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom};
    }
};

/// The look of a label, box, button or text field. A plain value: copy one from `GuiSkin` and change it. A default
/// style draws no background, which makes a button with no text invisible.
struct GuiStyle {
    float fontSize = 14.0f;  ///< em size, GUI units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;  ///< break lines at spaces, where the rectangle has room for another line
    bool clipText = false;  ///< cut off what leaves the rectangle
    GuiPadding padding{};
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};  ///< a hairline round the background
    float halo = 0.0f;                      ///< opacity of a soft dark rim that keeps text readable on any picture

    GuiStyleState normal{};
    GuiStyleState hover{};    ///< buttons and text fields under the mouse
    GuiStyleState pressed{};  ///< buttons held down
    GuiStyleState focused{};  ///< the text field that takes the keys

    /// A copy with another font.
    constexpr GuiStyle WithFont(float size, FontStyle style) const {
        GuiStyle copy = *this;
        copy.fontSize = size;
        copy.fontStyle = style;
        return copy;
    }

    /// A copy with another alignment.
    constexpr GuiStyle WithAlignment(TextAnchor anchor) const {
        GuiStyle copy = *this;
        copy.alignment = anchor;
        return copy;
    }

    /// A copy with other inner margins.
    constexpr GuiStyle WithPadding(GuiPadding margins) const {
        GuiStyle copy = *this;
        copy.padding = margins;
        return copy;
    }

    /// A copy with one text colour in every state.
    constexpr GuiStyle WithTextColor(Color color) const {
        GuiStyle copy = *this;
        copy.normal.textColor = copy.hover.textColor = copy.pressed.textColor = copy.focused.textColor = color;
        return copy;
    }

    /// A copy with other backgrounds: at rest, and when hovered, pressed or focused.
    constexpr GuiStyle WithBackground(Color resting, Color active) const {
        GuiStyle copy = *this;
        copy.normal.background = resting;
        copy.hover.background = copy.pressed.background = copy.focused.background = active;
        return copy;
    }

    /// A copy for text that lies directly on a picture.
    constexpr GuiStyle WithHalo(float opacity) const {
        GuiStyle copy = *this;
        copy.halo = opacity;
        return copy;
    }

    /// A copy that keeps its text on one line and inside the rectangle.
    constexpr GuiStyle Clipped() const {
        GuiStyle copy = *this;
        copy.wordWrap = false;
        copy.clipText = true;
        return copy;
    }
};

/// The default look: white text, and dark translucent panels behind boxes, buttons and text fields.
namespace GuiSkin {

inline constexpr GuiStyle Label{.wordWrap = true};

inline constexpr GuiStyle Box{
    .alignment = TextAnchor::MiddleCenter,
    .padding = {4.0f, 4.0f, 0.0f, 0.0f},
    .outline = {1.0f, 1.0f, 1.0f, 0.14f},
    .normal = {.background = {0.05f, 0.06f, 0.08f, 0.93f}},
};

inline constexpr GuiStyle Button{
    .alignment = TextAnchor::MiddleCenter,
    .padding = {4.0f, 4.0f, 0.0f, 0.0f},
    .normal = {.background = {0.15f, 0.18f, 0.23f, 0.92f}},
    .hover = {.background = {0.22f, 0.26f, 0.33f, 0.95f}},
    .pressed = {.background = {0.30f, 0.35f, 0.43f, 0.98f}},
};

inline constexpr GuiStyle TextField{
    .alignment = TextAnchor::MiddleLeft,
    .clipText = true,
    .padding = {6.0f, 6.0f, 0.0f, 0.0f},
    .outline = {1.0f, 1.0f, 1.0f, 0.22f},
    .normal = {.background = {0.08f, 0.10f, 0.13f, 0.94f}},
    .hover = {.background = {0.12f, 0.14f, 0.18f, 0.96f}},
    .focused = {.background = {0.12f, 0.14f, 0.18f, 0.96f}},
};

}  // namespace GuiSkin

}  // namespace Tervane
