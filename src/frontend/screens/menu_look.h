/*
 * Defines the menu's colours and text styles as compile-time constants. Styles start from the
 * skin's label, button or text field, or from another style here, and change only what differs. A
 * change to a base such as `BtnStyle` or `HeroTitleStyle` therefore reaches the styles made from
 * it, and each style has to stand below the ones it builds on.
 */
#pragma once

#include "platform/core/color.h"
#include "platform/gui/gui_style.h"

/// The menu's palette, fills and text styles. Sizes are canvas units.
namespace Tervane::MenuLook {

inline constexpr Color ColCrimson{0.89f, 0.11f, 0.27f};
inline constexpr Color ColCrimsonSoft{0.76f, 0.14f, 0.26f, 0.92f};
inline constexpr Color ColWhite{0.96f, 0.97f, 0.98f};
inline constexpr Color ColMuted{0.74f, 0.78f, 0.83f};
inline constexpr Color ColDarkText{0.08f, 0.09f, 0.11f};

// The fills below have an alpha under 1, so what lies behind the menu shows through them.
inline constexpr Color DarkOverlay{0.05f, 0.08f, 0.11f, 0.62f};
inline constexpr Color CardDark{0.07f, 0.09f, 0.12f, 0.84f};
// More transparent than `CardDark`, so the locked card looks fainter than the open one beside it.
inline constexpr Color CardLocked{0.06f, 0.07f, 0.09f, 0.72f};
inline constexpr Color WhiteBar{0.95f, 0.96f, 0.97f, 0.95f};
// White at low alpha, so it shows as a faint line on whichever dark fill it crosses.
inline constexpr Color LineMuted{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr Color BtnIdle{0.11f, 0.14f, 0.18f, 0.82f};
inline constexpr Color BtnHover{0.20f, 0.24f, 0.30f, 0.92f};
inline constexpr Color BtnConfirm{0.95f, 0.96f, 0.97f, 0.96f};
inline constexpr Color Keycap{0.16f, 0.18f, 0.22f, 0.85f};

constexpr GuiStyle LabelStyle(float size, FontStyle font, Color color, TextAnchor anchor = TextAnchor::MiddleLeft) {
    // Whatever is not set here, such as padding, follows the skin's label.
    return GuiSkin::Label.WithFont(size, font).WithAlignment(anchor).WithTextColor(color);
}

constexpr GuiStyle WithHoverText(GuiStyle style, Color color) {
    // Both states are set, or the text would change colour again while the button is held down.
    // The style is a copy, so the caller's own stays as it was.
    style.hover.textColor = style.pressed.textColor = color;
    return style;
}

/// Other backgrounds at rest and under the mouse. Held down, it looks like any button.
constexpr GuiStyle Recolored(GuiStyle button, Color resting, Color hovered) {
    button.normal.background = resting;
    button.hover.background = hovered;
    return button;
}

using enum FontStyle;
using enum TextAnchor;

inline constexpr GuiStyle BreadcrumbStyle = LabelStyle(15, Bold, ColCrimson);
inline constexpr GuiStyle HeroTitleStyle = LabelStyle(42, BoldItalic, ColWhite);
inline constexpr GuiStyle PageTitleStyle = LabelStyle(26, BoldItalic, ColWhite);
inline constexpr GuiStyle CrimsonSubStyle = LabelStyle(15, Bold, ColCrimson);
inline constexpr GuiStyle SectionHeaderStyle = LabelStyle(16, Italic, ColMuted);

// Car names and other row texts vary in length, so these styles are clipped. The light variant
// below inherits that.
inline constexpr GuiStyle RowLabelDarkStyle = LabelStyle(18, Bold, ColDarkText).Clipped();
inline constexpr GuiStyle RowLabelLightStyle = RowLabelDarkStyle.WithTextColor(ColWhite);
inline constexpr GuiStyle RowValueDarkStyle = LabelStyle(16, Bold, ColDarkText, MiddleRight);
inline constexpr GuiStyle RowValueCenterDarkStyle = RowValueDarkStyle.WithAlignment(MiddleCenter);
// Takes its size and right alignment from the dark variant, so a change there moves both.
inline constexpr GuiStyle RowValueLightStyle = RowValueDarkStyle.WithTextColor(ColMuted);
inline constexpr GuiStyle ChevronBtnStyle = WithHoverText(LabelStyle(24, Bold, ColCrimson, MiddleCenter), ColDarkText);

inline constexpr GuiStyle StatKeyStyle = LabelStyle(15, Normal, ColMuted);
inline constexpr GuiStyle StatValStyle = LabelStyle(16, Bold, ColWhite, MiddleRight);
inline constexpr GuiStyle StatBigValStyle = LabelStyle(24, Bold, ColWhite);

inline constexpr GuiStyle CardTitleLightStyle = LabelStyle(30, BoldItalic, ColWhite);
// Differs from the light title only in colour, so the text does not shift when the focused card
// turns white.
inline constexpr GuiStyle CardTitleDarkStyle = CardTitleLightStyle.WithTextColor(ColDarkText);
// Anchored at the top because descriptions run over several lines; centred vertically, their start
// would move with the number of lines.
inline constexpr GuiStyle CardDescLightStyle = LabelStyle(15, Normal, ColMuted, UpperLeft);
inline constexpr GuiStyle CardDescDarkStyle = CardDescLightStyle.WithTextColor({0.18f, 0.20f, 0.24f});

inline constexpr GuiStyle BtnStyle =
    GuiSkin::Button.WithFont(16, Bold).WithTextColor(ColWhite).WithBackground(BtnIdle, BtnHover);
// Built in a lambda that is called on the spot, since setting single fields takes statements and
// the result still has to be a constant.
inline constexpr GuiStyle BtnSelectedStyle = [] {
    GuiStyle style = Recolored(BtnStyle, BtnConfirm, WhiteBar);
    // Dark text goes with the two light backgrounds. The pressed state keeps the background of
    // `BtnStyle`, so its text colour is left alone too.
    style.normal.textColor = style.hover.textColor = ColDarkText;
    return style;
}();
// The same colour twice, so the button does not react to the mouse until it is held down.
inline constexpr GuiStyle BtnCrimsonStyle = Recolored(BtnStyle, ColCrimson, ColCrimson);
// Under the mouse the text gets lighter while the background stays as it is. This is only a look:
// the locked card still handles a click on its button.
inline constexpr GuiStyle BtnDisabledStyle =
    Recolored(WithHoverText(BtnStyle.WithTextColor({0.55f, 0.58f, 0.63f}), {0.65f, 0.68f, 0.72f}), Keycap, Keycap);

inline constexpr GuiStyle PilotBadgeStyle = LabelStyle(15, Bold, ColWhite).Clipped();
inline constexpr GuiStyle HintRightStyle = LabelStyle(14, Normal, ColWhite, MiddleRight);
inline constexpr GuiStyle HintLeftStyle = LabelStyle(14, Normal, ColMuted);
inline constexpr GuiStyle FpsStyle = LabelStyle(16, BoldItalic, ColWhite, MiddleCenter);

inline constexpr GuiStyle InputStyle = GuiSkin::TextField.WithPadding({12, 12, 6, 6})
                                           .WithFont(20, Bold)
                                           .WithTextColor(ColWhite)
                                           .WithBackground({0.11f, 0.13f, 0.17f, 0.96f}, {0.16f, 0.19f, 0.24f, 0.98f});
inline constexpr GuiStyle FlagBtnStyle =
    Recolored(GuiSkin::Button, {0.14f, 0.16f, 0.20f, 0.92f}, {0.22f, 0.25f, 0.31f, 0.96f});
// Only the backgrounds differ from `FlagBtnStyle`, so choosing a flag does not move anything in
// its button.
inline constexpr GuiStyle FlagBtnSelStyle = Recolored(FlagBtnStyle, ColCrimson, ColCrimson);
inline constexpr GuiStyle FlagBtnLabelStyle = LabelStyle(15, Bold, ColWhite).Clipped();
inline constexpr GuiStyle ErrorStyle = LabelStyle(15, Bold, {1.0f, 0.36f, 0.38f}, MiddleCenter);
inline constexpr GuiStyle ToastStyle = LabelStyle(14, Bold, ColWhite, MiddleCenter);

// The loading screen gives this text a box 68 units high, which has to grow if the size of 54
// does.
inline constexpr GuiStyle LoadingDistanceStyle = HeroTitleStyle.WithFont(54, BoldItalic).WithTextColor(ColCrimson);

}  // namespace Tervane::MenuLook
