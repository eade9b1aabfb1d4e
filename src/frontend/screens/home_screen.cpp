/*
 * Draws the home screen, with two cards, a row of three buttons and a notice under them while one
 * is shown. Clicks go through `menu.Activate`, just as a confirm by key or gamepad does, so both
 * lead to the same place. `menu.homeFocus` decides which item looks selected, and clicking an item
 * moves it there. The layout is worked out once per pass from the canvas size, and the other
 * pieces are placed relative to the first card.
 */
#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::T;

constexpr float CardGap = 28.0f;
constexpr float ButtonGap = 16.0f;

Rect CardTitle(const Rect& card) { return ContentLine(card, 54, 44); }
Rect CardDescription(const Rect& card) { return ContentLine(card, 108, 92); }
// Hangs from the bottom edge, unlike the title and description, so it moves with the card's
// height. It ends 62 - 44 = 18 units above that edge.
Rect CardButton(const Rect& card) { return ContentLine(card, card.height - 62, 44); }

void DrawChampionshipCard(Gui& gui, MenuFlow& menu, const Rect& card) {
    const bool focused = menu.homeFocus == HomeItem::Championship;
    gui.Fill(card, CardLocked);
    gui.DrawBorder(card, focused ? ColCrimson : Colors::White.WithAlpha(0.16f), focused ? 2 : 1);
    gui.Fill({card.x, card.y, card.width, 4}, LineMuted);

    // Ends 20 units short of the card's right edge.
    const Rect tag{card.XMax() - 144, card.y + 18, 124, 28};
    gui.Fill(tag, CardDark);
    gui.DrawBorder(tag, ColCrimsonSoft, 1);
    gui.Label(tag, T("LOCKED", "ЗАКРЫТО"), ToastStyle);

    gui.Label({card.x + 28, card.y + 22, card.width - 180, 24}, T("COMING SOON", "СКОРО"), CrimsonSubStyle);
    gui.Label(CardTitle(card), T("CHAMPIONSHIP", "ЧЕМПИОНАТ"), CardTitleLightStyle);
    gui.Label(CardDescription(card),
              T("Multi-event rally season with standings and repairs.\n"
                "Unlocks once all locations and stages are complete.",
                "Полноценный сезон чемпионата с зачётом и сервисом.\n"
                "Откроется, когда будут добавлены все трассы."),
              CardDescLightStyle);
    // The style only looks disabled; a click is still handled. The button is asked first and the
    // rest of the card only if it was not clicked, so one click activates the item once.
    if (gui.Button(CardButton(card), T("UNAVAILABLE", "НЕДОСТУПНО"), BtnDisabledStyle) || gui.TakePress(card)) {
        menu.Activate(HomeItem::Championship);
    }
}

void DrawFreePlayCard(Gui& gui, MenuFlow& menu, const Rect& card) {
    // Read before the click is handled, so a card that gains the focus by a click changes its look
    // in the next pass.
    const bool focused = menu.homeFocus == HomeItem::FreePlay;
    gui.Fill(card, focused ? WhiteBar : CardDark);
    gui.DrawBorder(card, focused ? ColWhite : Colors::White.WithAlpha(0.25f), 2);
    gui.Fill({card.x, card.y, card.width, 5}, ColCrimson);

    gui.Label(ContentLine(card, 22, 24), T("ITALY  •  MONTE-CARLO", "ИТАЛИЯ  •  МОНТЕ-КАРЛО"), CrimsonSubStyle);
    gui.Label(CardTitle(card), T("FREE PLAY", "СВОБОДНАЯ ИГРА"), focused ? CardTitleDarkStyle : CardTitleLightStyle);
    gui.Label(CardDescription(card),
              T("Choose any rally location, pick a stage, and select your rally car for an instant run.",
                "Выберите любую локацию, спецучасток (Stage) и автомобиль для свободного заезда."),
              focused ? CardDescDarkStyle : CardDescLightStyle);
    const std::string_view action = T("SELECT LOCATION  ▶", "ВЫБРАТЬ ЛОКАЦИЮ  ▶");
    if (gui.Button(CardButton(card), action, focused ? BtnCrimsonStyle : BtnStyle) || gui.TakePress(card)) {
        menu.Activate(HomeItem::FreePlay);
    }
}

void DrawButtonRow(Gui& gui, MenuFlow& menu, const Rect& row) {
    // Left to right in the order of `HomeItem`, because keyboard and gamepad step through the row
    // by that order. With another order here the focus would jump about on screen.
    const std::pair<HomeItem, std::string_view> buttons[] = {
        {HomeItem::PilotProfile, T("PILOT PROFILE", "ПРОФИЛЬ ПИЛОТА")},
        {HomeItem::Settings, T("SETTINGS", "НАСТРОЙКИ")},
        {HomeItem::Quit, T("QUIT", "ВЫХОД")},
    };
    // Three buttons and two gaps fill the row: at 1100 units each button is (1100 - 32) / 3 = 356
    // wide.
    Rect button{row.x, row.y, (row.width - 2 * ButtonGap) / 3, row.height};
    for (const auto& [item, text] : buttons) {
        if (gui.Button(button, text, menu.homeFocus == item ? BtnSelectedStyle : BtnStyle)) menu.Activate(item);
        button.x += button.width + ButtonGap;
    }
}

void DrawToast(Gui& gui, const TimedNotice& toast, const Rect& rect) {
    if (!toast.IsShown()) return;
    gui.Fill(rect, CardDark);
    gui.DrawBorder(rect, ColCrimson, 1);
    gui.Label(rect, toast.text, ToastStyle);
}

}  // namespace

void DrawHomeScreen(const MenuCanvas& canvas, MenuFlow& menu) {
    Gui& gui = canvas.gui;
    gui.Label({MenuCanvas::Margin, 68, 680, 54}, "SKARDEN", HeroTitleStyle);
    gui.Label({MenuCanvas::Margin, 122, 680, 26}, T("RALLY CHAMPIONSHIP & FREE PLAY", "ЧЕМПИОНАТ И СВОБОДНАЯ ИГРА"),
              CrimsonSubStyle);

    const float width = std::min(canvas.Width() - 2 * MenuCanvas::Margin, 1100.0f);
    // At the design height of 760 this gives 420, cut to 310. The card starts shrinking below a
    // canvas height of 650 and stops at 570.
    const float cardHeight = Clamp(canvas.Height() - 340, 230.0f, 310.0f);
    // Centred, then raised by 28 to make room for the button row: (760 - 310) / 2 - 28 = 197. The
    // minimum of 176 keeps the cards below the subtitle, which ends at 148.
    const float top = std::max(176.0f, (canvas.Height() - cardHeight) / 2 - 28);
    const Rect card{(canvas.Width() - width) / 2, top, (width - CardGap) / 2, cardHeight};
    const Rect buttonRow{card.x, card.YMax() + 26, width, 48};

    DrawChampionshipCard(gui, menu, card);
    DrawFreePlayCard(gui, menu, card.Moved(card.width + CardGap, 0));
    DrawButtonRow(gui, menu, buttonRow);
    // The button row is 48 high, so an offset of 62 leaves a gap of 14 below it.
    DrawToast(gui, menu.homeToast, {card.x, buttonRow.y + 62, width, 38});
}

}  // namespace Tervane
