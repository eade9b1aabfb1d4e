/*
 * Turns key presses and gamepad input into calls on the menu, with one handler per screen picked
 * by the menu's state. Most handlers work from a `Request`, in which keyboard and gamepad are
 * already merged. They move the selection first and look at confirm or back afterwards, so a
 * confirm in the same frame acts on the new selection. The one thing kept between frames is the
 * cooldown that makes a held gamepad direction repeat.
 */
#include "frontend/menu_navigation.h"

#include "frontend/menu_flow.h"
#include "platform/input/input.h"

namespace Tervane {
namespace {

using Request = MenuNavigation::Request;

// At 60 frames a second a held stick steps every 14 frames: after 13 of them 0.22 - 13/60 is still
// just above zero.
constexpr float RepeatDelay = 0.22f;  ///< s

// The fold asks about each argument in turn and stops at the first that was pressed.
bool Pressed(auto... keysOrButtons) { return (The<Input>().WasPressed(keysOrButtons) || ...); }
bool EnterPressed() { return Pressed(Key::Return, Key::KeypadEnter); }
bool BackPressed() { return Pressed(Key::Escape, PadButton::East); }

/// Of two opposite directions asked for at once, up and left win.
int Vertical(bool up, bool down) { return up ? 1 : down ? -1 : 0; }
int Horizontal(bool left, bool right) { return left ? -1 : right ? 1 : 0; }

/// Lists take both axes: up or left is the previous row, down or right the next.
int ListStep(const Request& request) {
    // The axes have opposite signs: the previous row is vertical 1 but horizontal -1. It is tested
    // first, so down together with left gives -1.
    if (request.vertical > 0 || request.horizontal < 0) return -1;
    return request.vertical < 0 || request.horizontal > 0 ? 1 : 0;
}

bool IsCard(HomeItem item) { return item == HomeItem::Championship || item == HomeItem::FreePlay; }

// Changing rows lands on a fixed item whatever the column was: down from either card goes to
// `PilotProfile`, up from a button to `FreePlay`. A sideways step in the same request is then
// taken within the new row.
HomeItem MoveFocus(HomeItem focus, const Request& request) {
    if (request.vertical < 0 && IsCard(focus)) focus = HomeItem::PilotProfile;
    if (request.vertical > 0 && !IsCard(focus)) focus = HomeItem::FreePlay;

    // Relies on the order of `HomeItem`: the cards are 0 and 1, the buttons 2 to 4. Right from
    // `Quit` gives column 4 - 2 + 1 = 3, which wraps to 0, so the focus goes to `PilotProfile`.
    const int rowStart = static_cast<int>(IsCard(focus) ? HomeItem::Championship : HomeItem::PilotProfile);
    const int rowLength = IsCard(focus) ? 2 : 3;
    const int column = static_cast<int>(focus) - rowStart;
    return static_cast<HomeItem>(rowStart + WrapIndex(column + request.horizontal, rowLength));
}

/// The name field has the keyboard here, so letters and Space are not commands.
void NavigateProfileForm(MenuFlow& menu) {
    // When the form may not be left, back falls through to the Enter test and does nothing by
    // itself.
    if (menu.CanGoBack() && BackPressed()) {
        menu.GoBack();
    } else if (EnterPressed()) {
        menu.TrySavePilotProfile();
    }
}

void NavigateHome(MenuFlow& menu, const Request& request) {
    menu.homeFocus = MoveFocus(menu.homeFocus, request);
    if (request.confirm) {
        menu.Activate(menu.homeFocus);
    } else if (request.back) {
        MenuFlow::QuitGame();
    }
}

// Confirm wins when both are asked for in one frame.
void ConfirmOrGoBack(MenuFlow& menu, const Request& request, void (MenuFlow::*confirm)()) {
    if (request.confirm) {
        (menu.*confirm)();
    } else if (request.back) {
        menu.GoBack();
    }
}

void NavigateLocations(MenuFlow& menu, const Request& request) {
    // The step is not wrapped here, so `SelectLocation` can be given -1 or one past the last
    // index.
    if (const int step = ListStep(request)) menu.stages.SelectLocation(menu.stages.LocationIndex() + step);
    ConfirmOrGoBack(menu, request, &MenuFlow::OpenStageSelect);
}

void NavigateStages(MenuFlow& menu, const Request& request) {
    if (const int step = ListStep(request)) menu.stages.CycleStageInLocation(step);
    ConfirmOrGoBack(menu, request, &MenuFlow::OpenCarSelect);
}

void NavigateCars(MenuFlow& menu, const Request& request) {
    if (request.horizontal != 0) menu.CycleCar(request.horizontal);
    // Q and E are read directly because the request's horizontal step already changes the car. E
    // on the last class wraps to the first.
    if (const int step = Horizontal(Pressed(Key::Q), Pressed(Key::E))) {
        menu.SetCarClassFilter(WrapIndex(menu.Cars().ClassFilter() + step, CarSelection::ClassFilterCount));
    }
    if (Pressed(Key::Tab)) menu.carTab = menu.carTab == CarTab::VehicleStats ? CarTab::StageInfo : CarTab::VehicleStats;
    ConfirmOrGoBack(menu, request, &MenuFlow::StartGame);
}

void NavigateSettings(MenuFlow& menu, const Request& request) {
    if (request.back) menu.GoBack();
}

}  // namespace

// The state is read once per call, so a press that opens a screen is not handled by that screen in
// the same frame.
void MenuNavigation::Update(MenuFlow& menu, float unscaledDt) {
    switch (menu.State()) {
        case MenuState::PilotSetup: return NavigateProfileForm(menu);
        case MenuState::Home: return NavigateHome(menu, ReadRequest(unscaledDt));
        case MenuState::LocationSelect: return NavigateLocations(menu, ReadRequest(unscaledDt));
        case MenuState::StageSelect: return NavigateStages(menu, ReadRequest(unscaledDt));
        case MenuState::CarSelect: return NavigateCars(menu, ReadRequest(unscaledDt));
        case MenuState::Settings: return NavigateSettings(menu, ReadRequest(unscaledDt));
        case MenuState::Loading: return;
    }
}

Request MenuNavigation::ReadRequest(float unscaledDt) {
    Request request{.vertical = Vertical(Pressed(Key::Up, Key::W), Pressed(Key::Down, Key::S)),
                    .horizontal = Horizontal(Pressed(Key::Left, Key::A), Pressed(Key::Right, Key::D)),
                    .confirm = EnterPressed() || Pressed(Key::Space, PadButton::South, PadButton::Start),
                    .back = BackPressed()};

    // Counted down before the test, so a direction counts again in the very frame the time runs
    // out. The shoulder buttons wait for it too, while confirm and back do not.
    if (_navCooldown > 0.0f) _navCooldown -= unscaledDt;
    const Gamepad* pad = The<Input>().CurrentGamepad();
    if (pad && _navCooldown <= 0.0f) ReadDirections(*pad, request);
    return request;
}

void MenuNavigation::ReadDirections(const Gamepad& pad, Request& request) {
    const int vertical = Vertical(pad.IsPushed({0.0f, 1.0f}), pad.IsPushed({0.0f, -1.0f}));
    const int horizontal = Horizontal(pad.IsPushed({-1.0f, 0.0f}) || pad.WasPressed(PadButton::LeftShoulder),
                                      pad.IsPushed({1.0f, 0.0f}) || pad.WasPressed(PadButton::RightShoulder));
    // The gamepad replaces an axis only when it pushes that axis, so a centred stick leaves the
    // keyboard's step alone.
    if (vertical != 0) request.vertical = vertical;
    if (horizontal != 0) request.horizontal = horizontal;
    if (vertical != 0 || horizontal != 0) _navCooldown = RepeatDelay;
}

}  // namespace Tervane
