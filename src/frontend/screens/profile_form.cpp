/*
 * Draws the form for the driver's name and country. Field and flag grid write straight into the
 * draft in `menu.profile`, which also holds the scroll position and the error text, so the form
 * itself remembers nothing between frames. The draft leaves this form only through
 * `TrySavePilotProfile`. On first launch that is the sole button; later there is also one to
 * cancel.
 */
#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::T;

constexpr int FlagColumns = 4;
constexpr float FlagCellHeight = 44.0f;
constexpr Vec2 FlagCellGap{10.0f, 8.0f};

void DrawNameLine(const MenuCanvas& canvas, ProfileDraft& form, const Rect& line) {
    Gui& gui = canvas.gui;
    gui.Label({line.x, line.y + 4, 145, 38}, T("Driver Name:", "Имя пилота:"), RowLabelLightStyle);
    gui.TextField("PilotNameField", {line.x + 150, line.y, std::max(220.0f, line.width - 458), line.height},
                  form.draftPilotName, ProfileDraft::MaxTypedCharacters, InputStyle);

    const Rect chip{line.XMax() - 290, line.y, 290, line.height};
    const std::string name =
        IsBlank(form.draftPilotName) ? std::string(T("Driver Name", "Имя пилота")) : Trim(form.draftPilotName);
    gui.Fill(chip, WhiteBar);
    canvas.DrawFlag({chip.x + 10, chip.y + 12, 30, 20}, form.draftCountryCode);
    gui.Label({chip.x + 48, chip.y, 234, chip.height}, Format("{}  •  {}", form.draftCountryCode, name),
              RowLabelDarkStyle);
}

void DrawFlagCell(const MenuCanvas& canvas, ProfileDraft& form, const CountryInfo& country, const Rect& cell) {
    // Taken before the button is handled, so a newly picked cell gets its highlight in the next
    // frame. The comparison ignores case, so a draft code in lower case still finds its cell.
    const bool chosen = EqualsIgnoreCase(country.Code, form.draftCountryCode);
    if (canvas.gui.Button(cell, "", chosen ? FlagBtnSelStyle : FlagBtnStyle)) form.draftCountryCode = country.Code;
    canvas.DrawFlag({cell.x + 8, cell.y + 13, 27, 18}, country.Code);
    canvas.gui.Label({cell.x + 42, cell.y, cell.width - 46, cell.height},
                     Format("{}  {}", country.Code, T(country.NameEn, country.NameRu)), FlagBtnLabelStyle);
}

void DrawFlagGrid(const MenuCanvas& canvas, ProfileDraft& form, const Rect& view) {
    const auto& countries = CountryFlagCatalog::SelectableCountries;
    // Rounds up so that a part-filled last row counts: 10 countries give (10 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(countries.size()) + FlagColumns - 1) / FlagColumns;
    // Of the 50 units held back, 30 are the three gaps between columns and 20 stay free at the
    // right of the view. A view 850 wide gives cells of 200.
    const Vec2 cell{(view.width - 50) / FlagColumns, FlagCellHeight};
    const Vec2 pitch = cell + FlagCellGap;

    // The last column and row have no gap after them, hence the subtraction: with cells of 200 and
    // three rows, the content is 4 * 210 - 10 = 830 by 3 * 52 - 8 = 148. Cell corners count from
    // the content's own origin, so country 5 lies at (210, 52).
    canvas.gui.BeginScrollView(view, form.flagScroll, pitch * Vec2(FlagColumns, rows) - FlagCellGap);
    for (int i = 0; i < std::ssize(countries); ++i) {
        const Vec2 corner = pitch * Vec2(i % FlagColumns, i / FlagColumns);
        DrawFlagCell(canvas, form, countries[i], {corner.x, corner.y, cell.x, cell.y});
    }
    canvas.gui.EndScrollView();
}

void DrawFormButtons(Gui& gui, MenuFlow& menu, float middle, float y) {
    if (menu.profile.firstLaunchSetup) {
        if (gui.Button({middle - 160, y, 320, 48}, T("CREATE PROFILE", "СОЗДАТЬ ПИЛОТА"), BtnCrimsonStyle)) {
            menu.TrySavePilotProfile();
        }
        return;
    }
    if (gui.Button({middle - 245, y, 235, 48}, T("SAVE", "СОХРАНИТЬ"), BtnCrimsonStyle)) menu.TrySavePilotProfile();
    if (gui.Button({middle + 10, y, 235, 48}, T("CANCEL", "ОТМЕНА"), BtnStyle)) menu.GoBack();
}

}  // namespace

void DrawPilotSetupPanel(const MenuCanvas& canvas, MenuFlow& menu) {
    Gui& gui = canvas.gui;
    ProfileDraft& form = menu.profile;
    const float width = std::min(canvas.Width() - 80, 900.0f);
    const float height = std::min(canvas.Height() - 130, 600.0f);
    const Rect panel{(canvas.Width() - width) / 2, (canvas.Height() - height) / 2 + 6, width, height};

    canvas.DrawPanel(panel);
    gui.Label(
        ContentLine(panel, 16, 38),
        form.firstLaunchSetup ? T("CREATE DRIVER PROFILE", "СОЗДАНИЕ ПИЛОТА") : T("DRIVER PROFILE", "ПРОФИЛЬ ПИЛОТА"),
        PageTitleStyle);
    gui.Label(ContentLine(panel, 52, 24),
              T("Enter your driver name and select a nationality flag", "Введите имя пилота и выберите флаг страны"),
              StatKeyStyle);
    DrawNameLine(canvas, form, ContentLine(panel, 88, 44));
    gui.Label(ContentLine(panel, 144, 26),
              Format("{} ({} — {}):", T("Nationality", "Страна"), form.draftCountryCode,
                     CountryFlagCatalog::GetCountryName(form.draftCountryCode)),
              RowLabelLightStyle);
    // In a panel 600 high the grid runs from 176 to 496, the error line starts at 502 and the
    // buttons at 532. A change to one of these offsets has to be matched in the others.
    DrawFlagGrid(canvas, form, ContentLine(panel, 176, std::max(160.0f, height - 280)));
    if (form.profileError.IsShown()) gui.Label(ContentLine(panel, height - 98, 24), form.profileError.text, ErrorStyle);
    DrawFormButtons(gui, menu, panel.Center().x, panel.YMax() - 68);
}

}  // namespace Tervane
