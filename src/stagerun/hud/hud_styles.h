/// The stage screen's text styles, and the one way it draws text that must stand out against the scenery.
#pragma once

#include "platform/gui/gui.h"

namespace Tervane {
namespace HudStyles {

// Only the font and the alignment are replaced; whatever else `base` sets carries over, which is
// how the boxed and button styles keep their look.
constexpr GuiStyle Bold(float size, TextAnchor anchor, const GuiStyle& base = GuiSkin::Label) {
    return base.WithFont(size, FontStyle::Bold).WithAlignment(anchor);
}
constexpr GuiStyle BoldItalic(float size, TextAnchor anchor) {
    return GuiSkin::Label.WithFont(size, FontStyle::BoldItalic).WithAlignment(anchor);
}

using enum TextAnchor;

/// For white text that may stand against a cloud.
inline constexpr float OverScenery = 0.65f;

inline constexpr GuiStyle Label = Bold(15, MiddleLeft);
// Built from `Label`, so a change of size there reaches this style too.
inline constexpr GuiStyle Hint = Label.WithHalo(OverScenery);
inline constexpr GuiStyle Countdown = BoldItalic(62, MiddleCenter);
inline constexpr GuiStyle Fps = Bold(16, MiddleCenter, GuiSkin::Box);  ///< the toast's box
inline constexpr GuiStyle Stamp = Bold(15, MiddleLeft);
inline constexpr GuiStyle HudPill = Bold(14, MiddleCenter);
inline constexpr GuiStyle TouchBtn = Bold(34, MiddleCenter).WithTextColor({0.95f, 0.96f, 0.98f, 0.92f});
inline constexpr GuiStyle MenuBtn = Bold(20, MiddleCenter).WithTextColor({0.96f, 0.97f, 0.99f, 0.95f});
inline constexpr GuiStyle TimerBig = BoldItalic(36, MiddleLeft).WithHalo(OverScenery);
inline constexpr GuiStyle TimerSub = Bold(13, MiddleLeft).WithHalo(OverScenery);

inline constexpr GuiStyle PacenoteDist = BoldItalic(30, MiddleCenter).WithHalo(OverScenery);
inline constexpr GuiStyle PacenoteCall = Bold(14, UpperCenter).WithHalo(OverScenery);
inline constexpr GuiStyle PacenoteNum = BoldItalic(24, MiddleCenter).WithHalo(OverScenery);

inline constexpr GuiStyle TachoGear = BoldItalic(48, MiddleCenter);
inline constexpr GuiStyle TachoSpeed = BoldItalic(27, MiddleLeft);
inline constexpr GuiStyle TachoUnit = Bold(11, MiddleLeft);
inline constexpr GuiStyle TachoMeta = Bold(11, MiddleCenter);
inline constexpr GuiStyle TachoTick = Bold(12, MiddleCenter);

inline constexpr Color Selection{0.86f, 0.34f, 0.16f, 0.95f};
inline constexpr GuiStyle PauseTitle = Bold(30, MiddleCenter);
inline constexpr GuiStyle PauseBtn = Bold(20, MiddleCenter, GuiSkin::Button);
// A lambda called on the spot, because two fields have to be assigned and the result must still be
// a constant. Normal and hover get the same background, so the selected entry does not change
// under the pointer.
inline constexpr GuiStyle PauseSel = [] {
    GuiStyle style = PauseBtn;
    style.normal.background = style.hover.background = Selection;
    return style;
}();

inline constexpr GuiStyle ResTitle = Bold(24, MiddleLeft);
inline constexpr GuiStyle ResHeader = Bold(15, MiddleLeft);
inline constexpr GuiStyle ResCell = Bold(13, MiddleLeft).Clipped();
// This style and the next differ from `ResCell` in alignment alone, so all three clip and share
// one size.
inline constexpr GuiStyle ResCellCenter = ResCell.WithAlignment(MiddleCenter);
inline constexpr GuiStyle ResCellRight = ResCell.WithAlignment(MiddleRight);

}  // namespace HudStyles

inline void DrawShadowLabel(Gui& gui, const Rect& rect, std::string_view text, const GuiStyle& style, Color color) {
    constexpr float ShadowOffset = 1.5f;  ///< canvas units
    constexpr float ShadowOpacity = 0.78f;

    // Whole pixels, or the shadow would sit differently under every label.
    const float scale = gui.matrix.xAxis.x;
    // At a scale of 2 this is floor(3) / 2 = 1.5 units, or 3 pixels; at 1.5 it is floor(2.25) /
    // 1.5, or 2 pixels. Below a scale of 2/3 it comes to 0, and the shadow lies exactly under the
    // text.
    const float offset = std::floor(ShadowOffset * scale) / scale;

    const GuiScope scope(gui);
    // Scaled by the text's own opacity, so both fade together: at an alpha of 0.5 the shadow has
    // 0.39.
    gui.contentColor = Colors::Black.WithAlpha(ShadowOpacity * color.a);
    // Drawn first so that the text covers it, and without the halo, which belongs to the text
    // alone.
    gui.Label(rect.Moved(offset, offset), text, style.WithHalo(0.0f));
    gui.contentColor = color;
    gui.Label(rect, text, style);
}

}  // namespace Tervane
