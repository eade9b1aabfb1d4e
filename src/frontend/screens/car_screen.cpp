/*
 * Lays out the car screen and handles its clicks while drawing. Each button draws itself and
 * reports its click in one call, so the menu can change midway through a pass, and the pieces that
 * ask it afterwards get the new state. The menu's `carTab` decides which of two blocks of figures
 * fills the bottom panel, while the car picker beside them is drawn with either.
 */
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::T;

constexpr float Left = MenuCanvas::Margin;
// A spec is 22 + 34 = 56 units high, so this leaves 24 between two rows.
constexpr float SpecRowPitch = 80.0f;
constexpr float RightHandDriveFrom = 0.1f;  ///< m right of the car's centre line

/// A button that is underlined while it is the active one. True when it was clicked.
bool DrawTab(Gui& gui, const Rect& rect, std::string_view text, bool active, float underlineY) {
    const bool clicked = gui.Button(rect, text, BtnStyle);
    // `active` was worked out before the click, so a clicked tab gets its underline in the next
    // pass.
    if (active) gui.Fill({rect.x, underlineY, rect.width, 3}, ColCrimson);
    return clicked;
}

void DrawClassTabs(const MenuCanvas& canvas, MenuFlow& menu) {
    // The position of a label is the filter index that its tab sets, so the order here has to
    // match that of the class filters.
    const std::string_view labels[CarSelection::ClassFilterCount] = {T("ALL", "ВСЕ"), "RALLY1", "RALLY2 / WRC",
                                                                     T("CLASSIC", "КЛАССИКА")};
    for (int i = 0; i < CarSelection::ClassFilterCount; ++i) {
        // Four tabs at a pitch of 112 take the 448 units up to the margin. Each is 106 wide, which
        // leaves 6 between them.
        const Rect tab{canvas.Right() - 448 + 112.0f * i, 82, 106, 34};
        if (DrawTab(canvas.gui, tab, labels[i], i == menu.Cars().ClassFilter(), 113)) menu.SetCarClassFilter(i);
    }
    // The position counts from zero: 0 among five cars reads "1 / 5".
    canvas.gui.Label({canvas.Right() - 120, 122, 120, 26},
                     Format("{} / {}", menu.Cars().Position() + 1, menu.Cars().Count()), RowValueLightStyle);
}

void DrawInfoTabs(Gui& gui, MenuFlow& menu, float y) {
    const auto tab = [&](CarTab which, float x, std::string_view text) {
        if (DrawTab(gui, {x, y, 170, 32}, text, menu.carTab == which, y + 30)) menu.carTab = which;
    };
    tab(CarTab::VehicleStats, Left, T("Vehicle Stats", "Характеристики"));
    // Starts 10 units after the first tab: 56 + 170 + 10 = 236.
    tab(CarTab::StageInfo, 236, T("Stage Info", "Этап"));
}

// The position matters only for a car that has a cockpit. A `cockpit_x` of 0.35 reads as
// right-hand drive; -0.35, 0 and exactly 0.1 read as left-hand drive.
std::string_view CockpitText(const CarSpec& car) {
    if (!car.has_cockpit) return T("External Only", "Без кабины");
    return car.cockpit_x > RightHandDriveFrom ? T("Right-hand Drive", "Правый руль")
                                              : T("Left-hand Drive", "Левый руль");
}

void DrawVehicleStats(const MenuCanvas& canvas, const CarSpec& car, float y) {
    // A multiplier of 1 reads "100%"; the figure is rounded to a whole percent.
    canvas.DrawMiniSpec(Left, y, 175, T("Power Output", "Мощность"), Format("{:.0f}%", car.power_mult * 100.0f));
    canvas.DrawMiniSpec(241, y, 175, T("Drivetrain", "Привод"), "AWD / 4WD");
    // This column ends at 426 + 210 = 636, just short of the picker's leftmost position. Widening
    // it means moving the picker as well.
    canvas.DrawMiniSpec(426, y, 210, T("Cockpit", "Кабина"), CockpitText(car));
    canvas.DrawMiniSpec(Left, y + SpecRowPitch, 350, T("Category", "Категория"), car.era);
}

void DrawStageInfo(const MenuCanvas& canvas, const StageSelection& stages, float y) {
    const StageCatalogEntry& stage = stages.CurrentStage();
    canvas.DrawMiniSpec(Left, y, 270, T("Location", "Локация"), stages.CurrentLocation().Country());
    canvas.DrawMiniSpec(336, y, 290, T("Stage", "Этап"), stage.display_name);
    canvas.DrawMiniSpec(Left, y + SpecRowPitch, 270, T("Distance", "Дистанция"), StageDistanceText(stage.length_km));
    canvas.DrawMiniSpec(336, y + SpecRowPitch, 290, T("Surface", "Покрытие"), SurfaceWord(stage.surface));
}

void DrawCarPicker(const MenuCanvas& canvas, MenuFlow& menu, float y) {
    Gui& gui = canvas.gui;
    // On a canvas 1280 wide the picker starts at 0.52 × 1280 = 665.6. The minimum of 646 keeps it
    // clear of the figures on narrower ones.
    const float x = std::max(0.52f * canvas.Width(), 646.0f);
    const float width = canvas.Right() - x;
    // Each side gives up 62 units: 54 for the arrow button and 8 for the gap. Below a picker width
    // of 344 the card stops shrinking, at 220.
    const Rect card{x + 62, y + 4, std::max(220.0f, width - 124), 72};

    // This click is handled before the car is looked up, so the card already shows the new car. A
    // click on the right arrow comes after the card and shows in the next pass.
    if (gui.Button({x, card.y, 54, card.height}, "◀", BtnStyle)) menu.CycleCar(-1);
    const CarSpec& car = menu.Cars().CurrentCar();
    gui.Fill(card, WhiteBar);
    gui.Fill({card.x, card.y, card.width, 4}, ColCrimson);
    gui.Label({card.x + 12, card.y + 10, card.width - 24, 28}, car.display_name, RowLabelDarkStyle);
    gui.Label({card.x + 12, card.y + 38, card.width - 24, 24}, car.era, CrimsonSubStyle);
    if (gui.Button({card.XMax() + 8, card.y, 54, card.height}, "▶", BtnStyle)) menu.CycleCar(1);

    const Rect start{x, y + 94, width, 54};
    if (gui.Button(start, T("SELECT AND START", "ВЫБРАТЬ И НАЧАТЬ"), BtnCrimsonStyle)) menu.StartGame();
}

}  // namespace

void DrawCarSelectScreen(const MenuCanvas& canvas, MenuFlow& menu) {
    Gui& gui = canvas.gui;
    const CarSpec& car = menu.Cars().CurrentCar();
    gui.Label({Left, 68, 700, 48}, ToUpper(car.display_name), HeroTitleStyle);
    gui.Label({Left, 118, 520, 24}, ToUpper(car.era), CrimsonSubStyle);
    DrawClassTabs(canvas, menu);

    // Leaves 50 units free below it. The start button is the lowest content and ends at 52 + 94 +
    // 54 = 200 of the panel's 228.
    const Rect panel{0, canvas.Height() - 278, canvas.Width(), 228};
    gui.Fill(panel, DarkOverlay);
    gui.Fill({Left, panel.y, canvas.Right() - Left, 1}, LineMuted);
    DrawInfoTabs(gui, menu, panel.y + 8);

    const float contentTop = panel.y + 52;
    if (menu.carTab == CarTab::VehicleStats) {
        DrawVehicleStats(canvas, car, contentTop);
    } else {
        DrawStageInfo(canvas, menu.stages, contentTop);
    }
    DrawCarPicker(canvas, menu, contentTop);
}

}  // namespace Tervane
