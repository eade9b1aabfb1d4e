/*
 * Draws the settings panel: a row with two arrows for each entry of a table, then a checkbox for
 * telemetry and a button to go back. Rows hold no values; they ask `GameSettings` for the current
 * one in each frame and hand a new one to its setter as soon as an arrow or the box is clicked.
 * Leaving the panel therefore has nothing to save or undo.
 */
#include "data/game_settings.h"
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"
#include "platform/render/display.h"
#include "platform/render/quality.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::FormatT, Localization::T;

constexpr float RowPitch = 56.0f;
// Both kinds of row use this, so arrows and checkbox line up. The controls span 336 in either case
// (278 + 58 for the arrows) and end 12 short of the row's end.
constexpr float ControlsFromRight = 348.0f;  ///< from a row's right end to where its controls begin

/// A setting that steps through a list.
struct OptionRow {
    std::string_view labelEn;
    std::string_view labelRu;
    GameSettings::Labels (*options)();
    int (*current)();
    void (*onChanged)(int);
};

namespace Stored = GameSettings;

// Rows appear in this order. Six of them put the checkbox at 76 + 6 * 56 = 412. In a panel of the
// full 606 a seventh row still fits, with the checkbox ending at 522, but an eighth would take it
// to 578, past the top of the Back button at 548.
constexpr OptionRow OptionRows[] = {
    {"Language:", "Язык:", Stored::GetLanguageLabels, Stored::LanguageIndex, Stored::SetLanguageIndex},
    {"Resolution:", "Разрешение:", Stored::GetResolutionLabels, Stored::ResolutionIndex, Stored::SetResolutionIndex},
    {"Graphics Quality:", "Графика:", Stored::GetQualityLabels, Stored::QualityIndex, Stored::SetQualityIndex},
    {"FPS Limit:", "Лимит FPS:", Stored::GetFpsLabels, Stored::FpsIndex, Stored::SetFpsIndex},
    {"Touch Controls:", "Сенсорное управление:", Stored::GetTouchLabels, Stored::TouchMode, Stored::SetTouchMode},
    {"Co-Driver Voice:", "Озвучка штурмана:", Stored::GetCoDriverLabels, Stored::CoDriverMode, Stored::SetCoDriverMode},
};

// Asks the display and the quality settings themselves rather than the chosen options. The rate is
// rounded, so 59.94 shows as 60.
std::string DisplaySummary() {
    const Display& display = The<Display>();
    return FormatT("Render: {} × {} @ {:.0f} Hz | Quality: {}", "Рендер: {} × {} @ {:.0f} Гц | Качество: {}",
                   display.RenderSize().x, display.RenderSize().y, display.refreshRate, The<QualitySettings>().name);
}

void DrawSettingRow(const MenuCanvas& canvas, const Rect& row, const OptionRow& setting) {
    Gui& gui = canvas.gui;
    canvas.DrawBottomLine(row);
    gui.Label({row.x, row.y + 10, 320, 38}, T(setting.labelEn, setting.labelRu), RowLabelLightStyle);

    const GameSettings::Labels options = setting.options();
    const int count = static_cast<int>(options.size());
    // Keeps a stored index that no longer fits the list from reading past its end: 9 with four
    // options shows the last, 3. The stored value stays as it is until an arrow is clicked, and
    // the arrows count from the shown one. The list must hold at least one option.
    const int shown = Clamp(setting.current(), 0, count - 1);
    const Rect previous{row.XMax() - ControlsFromRight, row.y + 8, 58, 42};
    const Rect value{previous.x + 66, previous.y, 204, previous.height};
    // From the first option this passes -1, and the right arrow can pass `count`, so `WrapIndex`
    // is needed to get back into the list.
    if (gui.Button(previous, "‹", BtnStyle)) setting.onChanged(WrapIndex(shown - 1, count));
    gui.Fill(value, WhiteBar);
    gui.Label(value, options[shown], RowValueCenterDarkStyle);
    if (gui.Button(previous.Moved(278, 0), "›", BtnStyle)) setting.onChanged(WrapIndex(shown + 1, count));
}

/// True when the box was clicked.
bool DrawCheckboxRow(const MenuCanvas& canvas, const Rect& row, std::string_view label, bool on) {
    Gui& gui = canvas.gui;
    canvas.DrawBottomLine(row);
    gui.Label({row.x, row.y + 8, row.width - 364, 38}, label, RowLabelLightStyle);

    // The click area is this box with its tick and text; the label to the left doesn't react.
    const Rect box{row.XMax() - ControlsFromRight, row.y + 8, 336, 40};
    gui.Fill(box, on ? WhiteBar : BtnIdle);
    gui.DrawBorder(box, on ? ColCrimson : Colors::White.WithAlpha(0.25f), 1.5f);

    const Rect tick{box.x + 12, box.y + 5, 28, 28};
    gui.Fill(tick, on ? ColCrimson : CardDark);
    gui.DrawBorder(tick, on ? ColCrimson : ColMuted, 1.5f);
    if (on) gui.Label(tick, "✓", FpsStyle);

    gui.Label({box.x + 52, box.y, 272, box.height},
              on ? T("ENABLED (RECORDING)", "ВКЛ (ЗАПИСЬ СОБЫТИЙ)") : T("DISABLED", "ВЫКЛ"),
              on ? RowLabelDarkStyle : RowLabelLightStyle);
    return gui.InvisibleButton(box);
}

}  // namespace

void DrawSettingsPanel(const MenuCanvas& canvas, MenuFlow& menu) {
    Gui& gui = canvas.gui;
    const float width = std::min(canvas.Width() - 100, 820.0f);
    const float height = std::min(canvas.Height() - 96, 606.0f);
    const Rect panel{(canvas.Width() - width) / 2, (canvas.Height() - height) / 2 + 4, width, height};

    canvas.DrawPanel(panel);
    gui.Label(ContentLine(panel, 14, 34), T("SETTINGS", "НАСТРОЙКИ"), PageTitleStyle);
    gui.Label(ContentLine(panel, 46, 22), DisplaySummary(), StatKeyStyle);

    float top = 76;
    for (const OptionRow& setting : OptionRows) {
        DrawSettingRow(canvas, ContentLine(panel, top, 58), setting);
        top += RowPitch;
    }
    // Read once, so a click stores the opposite of what the box shows in this frame.
    const bool telemetry = GameSettings::DebugTelemetry();
    const std::string_view telemetryLabel =
        T("Debug Telemetry (Log all run events):", "Debug телеметрия (запись событий заезда):");
    if (DrawCheckboxRow(canvas, ContentLine(panel, top, 54), telemetryLabel, telemetry))
        GameSettings::SetDebugTelemetry(!telemetry);

    if (gui.Button({panel.Center().x - 130, panel.YMax() - 58, 260, 44}, T("BACK", "НАЗАД"), BtnSelectedStyle)) {
        menu.GoBack();
    }
}

}  // namespace Tervane
