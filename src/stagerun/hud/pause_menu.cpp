/*
 * Turns keys, gamepad and clicks into a chosen action and leaves carrying it out to the caller.
 * The highlight is an index into the enum, so enum order, drawing order and navigation all depend
 * on each other. Navigation moves the highlight; drawing only displays it, and a click returns its
 * item without moving it.
 */
#include "stagerun/hud/pause_menu.h"

#include "data/localization.h"
#include "platform/gui/virtual_canvas.h"
#include "platform/input/input.h"
#include "stagerun/hud/hud_look.h"

namespace Tervane {
namespace {

using namespace HudLook;
using Localization::T;

// Holds only while `ExitToMenu` is the last action.
constexpr int ItemCount = static_cast<int>(PauseAction::ExitToMenu) + 1;
constexpr float RepeatDelay = 0.22f;  ///< s

std::string_view ItemText(PauseAction action, bool debugOverlayVisible) {
    switch (action) {
        case PauseAction::Resume: return T("Resume", "Продолжить");
        case PauseAction::Restart: return T("Restart Stage", "Начать заново");
        case PauseAction::Recover: return T("Recover to Track (R)", "Вернуть на трассу (R)");
        case PauseAction::ToggleDebug:
            return debugOverlayVisible ? T("Debug (F8): ON", "Отладка (F8): ВКЛ")
                                       : T("Debug (F8): OFF", "Отладка (F8): ВЫКЛ");
        case PauseAction::BugDump: return T("Save Bug Dump (~ / F9)", "Сохранить баг-дамп (~ / F9)");
        case PauseAction::ExitToMenu: return T("Exit to Main Menu", "Выйти в главное меню");
    }
    return {};
}

int StepOf(const Gamepad& gamepad) {
    if (gamepad.IsPushed({0.0f, 1.0f})) return -1;
    return gamepad.IsPushed({0.0f, -1.0f}) ? 1 : 0;
}

}  // namespace

std::optional<PauseAction> PauseMenu::HandlePauseNavigation(float unscaledDt) {
    if (_pauseNavCooldown > 0.0f) _pauseNavCooldown -= unscaledDt;
    // Moves before the confirm keys are read, so Down and Return in the same frame choose the
    // newly highlighted item. Going up from item 0 gives -1, which has to wrap to 5 for the cast
    // in `Highlighted` to stay valid.
    _pauseMenuIndex = WrapIndex(_pauseMenuIndex + ReadStep(), ItemCount);

    const Input& input = The<Input>();
    // Resumes whatever is highlighted, and takes precedence over a confirm in the same frame.
    if (input.WasPressed(PadButton::East)) return PauseAction::Resume;
    const bool confirmed = input.WasPressed(Key::Return) || input.WasPressed(Key::KeypadEnter) ||
                           input.WasPressed(Key::Space) || input.WasPressed(PadButton::South);
    return confirmed ? std::optional(Highlighted()) : std::nullopt;
}

std::optional<PauseAction> PauseMenu::DrawPauseMenu(Gui& gui, const VirtualCanvas& canvas,
                                                    bool debugOverlayVisible) const {
    const Rect box{canvas.width * 0.5f - 210, canvas.height * 0.5f - 213, 420, 426};
    gui.Fill(canvas.Area(), ScreenShade.WithAlpha(PauseShadeOpacity));
    gui.Box(box);
    gui.Label({box.x, box.y + 14, box.width, 42}, T("PAUSE", "ПАУЗА"), PauseTitleStyle);

    // The items below a pressed one are drawn too: this pass is the picture that the player sees.
    std::optional<PauseAction> chosen;
    for (int index = 0; index < ItemCount; ++index) {
        const auto action = static_cast<PauseAction>(index);
        // The sixth item ends at 66 + 58 * 5 + 50 = 406 of the box's 426 units, so another item
        // needs a taller box.
        const Rect item{box.x + 28, box.y + 66 + 58 * index, 364, 50};
        const GuiStyle& style = action == Highlighted() ? PauseSelStyle : PauseBtnStyle;
        // The button call stands before the test of `chosen`, since `&&` would otherwise skip
        // drawing the items after a pressed one.
        if (gui.Button(item, ItemText(action, debugOverlayVisible), style) && !chosen) chosen = action;
    }
    return chosen;
}

int PauseMenu::ReadStep() {
    const Input& input = The<Input>();
    if (input.WasPressed(Key::Up) || input.WasPressed(Key::W)) return -1;
    if (input.WasPressed(Key::Down) || input.WasPressed(Key::S)) return 1;

    const Gamepad* gamepad = input.CurrentGamepad();
    const int step = gamepad && _pauseNavCooldown <= 0.0f ? StepOf(*gamepad) : 0;
    // Only the gamepad is slowed down; keys count once per press. At 60 frames per second a held
    // stick moves the highlight about every 14 frames.
    if (step != 0) _pauseNavCooldown = RepeatDelay;
    return step;
}

}  // namespace Tervane
