/*
 * Draws one frame of the menu: finds the table row for the current state, then paints background,
 * header, that row's screen and footer, in this order. Painting and input share one pass, because
 * a button call both paints the button and reports its click, so a click can change the `MenuFlow`
 * or the language halfway through a frame. The state is therefore read once to pick the screen and
 * read afresh for the footer.
 */
#include "frontend/screens/menu_screens.h"

#include "data/localization.h"
#include "data/player_profile.h"
#include "frontend/screens/menu_look.h"
#include "platform/core/format.h"
#include "platform/core/system_info.h"
#include "platform/input/input.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::T;

struct Screen {
    MenuState state;
    std::string_view breadcrumbEn;
    std::string_view breadcrumbRu;
    void (*draw)(const MenuCanvas&, MenuFlow&);
};

// A state without a row here, such as `Loading`, makes `DrawMenu` paint nothing. Breadcrumbs are
// held in both languages because the table is fixed at compile time, while the language can change
// during a run.
constexpr Screen Screens[] = {
    {MenuState::PilotSetup, "/ PILOT PROFILE", "/ ПРОФИЛЬ ПИЛОТА", DrawPilotSetupPanel},
    {MenuState::Home, "/ MAIN MENU", "/ ГЛАВНОЕ МЕНЮ", DrawHomeScreen},
    {MenuState::LocationSelect, "/ FREE PLAY / LOCATION", "/ СВОБОДНАЯ ИГРА / ЛОКАЦИЯ", DrawLocationSelectScreen},
    {MenuState::StageSelect, "/ FREE PLAY / STAGE SELECT", "/ СВОБОДНАЯ ИГРА / ВЫБОР ЭТАПА", DrawStageSelectScreen},
    {MenuState::CarSelect, "/ VEHICLE SELECT", "/ ВЫБОР АВТО", DrawCarSelectScreen},
    {MenuState::Settings, "/ SETTINGS", "/ НАСТРОЙКИ", DrawSettingsPanel},
};

/// The header is a row of pieces from the right margin leftward.
Rect HeaderPieceLeftOf(const Rect& piece, float width) { return {piece.x - 12 - width, piece.y, width, piece.height}; }

void DrawLanguageToggle(Gui& gui, const Rect& toggle) {
    const auto option = [&](float x, std::string_view text, AppLanguage language) {
        const GuiStyle& style = Localization::Current() == language ? BtnCrimsonStyle : BtnStyle;
        if (gui.Button({x, toggle.y, toggle.width / 2, toggle.height}, text, style)) Localization::SetCurrent(language);
    };
    gui.Fill(toggle, CardDark);
    option(toggle.x, "RU", AppLanguage::RU);
    option(toggle.Center().x, "EN", AppLanguage::EN);
}

// The button spans the whole badge and comes first, so that flag and name are painted over it. The
// flag's fixed y of 29 roughly centres its 19 units in the header row, which runs from 22 to 56.
void DrawPilotBadge(const MenuCanvas& canvas, MenuFlow& menu, const Rect& badge) {
    if (canvas.gui.Button(badge, "", BtnStyle)) menu.OpenProfileEditor();
    canvas.DrawFlag({badge.x + 10, 29, 28, 19}, PlayerProfile::CountryCode());
    canvas.gui.Label({badge.x + 46, badge.y, 186, badge.height}, PlayerProfile::GetDisplayName(), PilotBadgeStyle);
}

void DrawHeaderChrome(const MenuCanvas& canvas, MenuFlow& menu, std::string_view breadcrumb, bool showPilotButton) {
    Gui& gui = canvas.gui;
    gui.Label({MenuCanvas::Margin, 28, 560, 24}, breadcrumb, BreadcrumbStyle);

    const Rect title{canvas.Right() - 92, 22, 92, 34};
    gui.Fill(title, ColCrimson);
    gui.Label(title, "SKARDEN", FpsStyle);

    // Each piece is placed from its right neighbour: the title begins 92 left of the right margin,
    // the toggle 92 + 12 + 96 = 200 and the badge 200 + 12 + 240 = 452. Widening the title moves
    // the other two along.
    const Rect toggle = HeaderPieceLeftOf(title, 96);
    DrawLanguageToggle(gui, toggle);
    if (showPilotButton) DrawPilotBadge(canvas, menu, HeaderPieceLeftOf(toggle, 240));
}

std::string_view ControlHint(MenuState state) {
    const bool gamepad = The<Input>().CurrentGamepad() != nullptr;
    switch (state) {
        case MenuState::Home:
            return gamepad ? T("[A] Select   [B] Quit", "[A] Выбрать   [B] Выход")
                           : T("[Enter] Select   [Esc] Quit", "[Enter] Выбрать   [Esc] Выход");
        case MenuState::CarSelect:
            return gamepad ? T("[A] Start   [LB/RB] Car   [Q/E] Class", "[A] Старт   [LB/RB] Авто   [Q/E] Класс")
                           : T("[Enter] Start   [←/→] Car   [Q/E] Class", "[Enter] Старт   [←/→] Авто   [Q/E] Класс");
        default:
            return gamepad ? T("[A] Confirm   [D-Pad] Navigate", "[A] Подтвердить   [Крестовина] Выбор")
                           : T("[Enter] Confirm   [↑/↓] Navigate", "[Enter] Подтвердить   [↑/↓] Выбор");
    }
}

void DrawFooterBar(const MenuCanvas& canvas, MenuFlow& menu, int fps) {
    Gui& gui = canvas.gui;
    const float y = canvas.Height() - 40;
    const float right = canvas.Right();
    gui.Label({MenuCanvas::Margin, y, 320, 26}, Format("v{}  •  FPS {}", SystemInfo::ApplicationVersion(), fps),
              HintLeftStyle);

    // On the home screen the hint ends at the right margin. Elsewhere it ends at 580 - 446 = 134
    // from the margin, which leaves 16 before the Back button at 118.
    const Rect hint = menu.State() == MenuState::Home ? Rect{right - 480, y, 480, 26} : Rect{right - 580, y, 446, 26};
    gui.Label(hint, ControlHint(menu.State()), HintRightStyle);
    // `CanGoBack` has to be tested first, since calling `Button` is what puts the button on the
    // screen.
    if (menu.CanGoBack() && gui.Button({right - 118, y - 4, 118, 32}, T("[Esc] Back", "[Esc] Назад"), BtnStyle)) {
        menu.GoBack();
    }
}

}  // namespace

void DrawMenu(const MenuCanvas& canvas, MenuFlow& menu, const std::shared_ptr<Texture>& background, int fps) {
    const MenuState state = menu.State();
    const auto screen = std::ranges::find(Screens, state, &Screen::state);
    if (screen == std::end(Screens)) return;

    // The car screen lets the showroom show through.
    if (background && state != MenuState::CarSelect) {
        canvas.gui.DrawTexture(canvas.Area(), background, ScaleMode::Cover);
        canvas.gui.Fill(canvas.Area(), DarkOverlay);
    }
    DrawHeaderChrome(canvas, menu, T(screen->breadcrumbEn, screen->breadcrumbRu), state != MenuState::PilotSetup);
    // Runs the screen found at the start of the frame, even if a click in the header has just
    // changed the state; the new screen follows with the next frame.
    screen->draw(canvas, menu);
    if (menu.State() != MenuState::Loading) DrawFooterBar(canvas, menu, fps);
}

}  // namespace Tervane
