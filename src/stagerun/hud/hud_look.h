/// What the parts of the stage screen share: text styles, the side column and shadowed text. Sizes are canvas units.
#pragma once

#include "platform/gui/gui.h"
#include "platform/gui/virtual_canvas.h"

namespace Tervane {
namespace HudLook {

constexpr GuiStyle Bold(float size, TextAnchor anchor, const GuiStyle& base = GuiSkin::Label) {
    return base.WithFont(size, FontStyle::Bold).WithAlignment(anchor);
}
constexpr GuiStyle BoldItalic(float size, TextAnchor anchor) {
    return GuiSkin::Label.WithFont(size, FontStyle::BoldItalic).WithAlignment(anchor);
}

using enum TextAnchor;

/// For white text that may stand against a cloud.
inline constexpr float OverScenery = 0.65f;

inline constexpr GuiStyle BigStyle = Bold(32, UpperLeft);
inline constexpr GuiStyle LabelStyle = Bold(15, MiddleLeft);
inline constexpr GuiStyle HintStyle = LabelStyle.WithHalo(OverScenery);
inline constexpr GuiStyle NoteStyle = Bold(26, MiddleCenter, GuiSkin::Box);
inline constexpr GuiStyle CountdownStyle = BoldItalic(62, MiddleCenter);
inline constexpr GuiStyle FpsStyle = Bold(16, MiddleCenter, GuiSkin::Box);  ///< the toast's box
inline constexpr GuiStyle StampStyle = Bold(15, MiddleLeft);
inline constexpr GuiStyle GearStyle = Bold(40, MiddleCenter, GuiSkin::Box);
inline constexpr GuiStyle SpeedBigStyle = Bold(38, MiddleLeft);
inline constexpr GuiStyle HudPillStyle = Bold(14, MiddleCenter);
inline constexpr GuiStyle TouchBtnStyle = Bold(34, MiddleCenter).WithTextColor({0.95f, 0.96f, 0.98f, 0.92f});
inline constexpr GuiStyle TouchActiveStyle = TouchBtnStyle;
inline constexpr GuiStyle MenuBtnStyle = Bold(20, MiddleCenter).WithTextColor({0.96f, 0.97f, 0.99f, 0.95f});
inline constexpr GuiStyle TimerBigStyle = BoldItalic(36, MiddleLeft).WithHalo(OverScenery);
inline constexpr GuiStyle TimerSubStyle = Bold(13, MiddleLeft).WithHalo(OverScenery);

inline constexpr GuiStyle PacenoteDistStyle = BoldItalic(30, MiddleCenter).WithHalo(OverScenery);
inline constexpr GuiStyle PacenoteCallStyle = Bold(14, UpperCenter).WithHalo(OverScenery);
inline constexpr GuiStyle PacenoteNumStyle = BoldItalic(24, MiddleCenter).WithHalo(OverScenery);

inline constexpr GuiStyle TachoGearStyle = BoldItalic(48, MiddleCenter);
inline constexpr GuiStyle TachoSpeedStyle = BoldItalic(27, MiddleLeft);
inline constexpr GuiStyle TachoUnitStyle = Bold(11, MiddleLeft);
inline constexpr GuiStyle TachoMetaStyle = Bold(11, MiddleCenter);
inline constexpr GuiStyle TachoTickStyle = Bold(12, MiddleCenter);

/// Laid over the whole picture while the pause menu or the results are up.
inline constexpr Color ScreenShade{0.03f, 0.04f, 0.06f};
inline constexpr float PauseShadeOpacity = 0.62f;
inline constexpr float ResultsShadeOpacity = 0.76f;

inline constexpr Color Selection{0.86f, 0.34f, 0.16f, 0.95f};
inline constexpr GuiStyle PauseTitleStyle = Bold(30, MiddleCenter);
inline constexpr GuiStyle PauseBtnStyle = Bold(20, MiddleCenter, GuiSkin::Button);
inline constexpr GuiStyle PauseSelStyle = [] {
    GuiStyle style = PauseBtnStyle;
    style.normal.background = style.hover.background = Selection;
    return style;
}();

inline constexpr GuiStyle ResTitleStyle = Bold(24, MiddleLeft);
inline constexpr GuiStyle ResHeaderStyle = Bold(15, MiddleLeft);
inline constexpr GuiStyle ResCellStyle = Bold(13, MiddleLeft).Clipped();
inline constexpr GuiStyle ResCellCenterStyle = ResCellStyle.WithAlignment(MiddleCenter);
inline constexpr GuiStyle ResCellRightStyle = ResCellStyle.WithAlignment(MiddleRight);

}  // namespace HudLook

/// A place in the column at the top right, which holds the frame rate, the pause button and the minimap.
inline Rect InSideColumn(const VirtualCanvas& canvas, float y, float height) {
    constexpr float Width = 168.0f;
    constexpr float Margin = 16.0f;
    return {canvas.width - Margin - Width, y, Width, height};
}

/// Text that must stand out against the scenery.
inline void DrawShadowLabel(Gui& gui, const Rect& rect, std::string_view text, const GuiStyle& style, Color color) {
    constexpr float ShadowOffset = 1.5f;  ///< canvas units
    constexpr float ShadowOpacity = 0.78f;

    // Whole pixels, or the shadow would sit differently under every label.
    const float scale = gui.matrix.xAxis.x;
    const float offset = std::floor(ShadowOffset * scale) / scale;

    const GuiScope scope(gui);
    gui.contentColor = Colors::Black.WithAlpha(ShadowOpacity * color.a);
    gui.Label(rect.Moved(offset, offset), text, style.WithHalo(0.0f));
    gui.contentColor = color;
    gui.Label(rect, text, style);
}

}  // namespace Tervane
