/*
 * Formats values of the run into short texts and draws them at places measured from the canvas
 * edges or its middle. The helpers at the top settle wording and what takes precedence, the public
 * functions settle place and colour. Whether a part appears at all is up to the caller, who also
 * supplies such values as the seconds left or the distance.
 */
#include "stagerun/hud/readouts.h"

#include "data/localization.h"
#include "platform/core/format.h"
#include "stagerun/hud/hud_look.h"
#include "stagerun/run/stage_run.h"
#include "stagerun/run/time_text.h"

namespace Tervane {
namespace {

using namespace HudLook;
using Localization::T;

constexpr Color Panel{0.05f, 0.06f, 0.08f};

constexpr float GoFrom = 0.4f;     ///< s left
constexpr float DigitLead = 0.3f;  ///< s by which each digit comes before its whole second

constexpr double EarthRadius = 6.371e6;  ///< m
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

void DrawPill(Gui& gui, const Rect& rect, std::string_view text, Color fill) {
    gui.Fill(rect, fill);
    gui.Label(rect, text, HudPillStyle);
}

std::string ProgressLine(const StageRun& run, float distM, float lengthM, std::optional<float> bestTime) {
    const std::string driven = Format("{:.0f} / {:.0f} m", distM, lengthM);
    // The latest split replaces the best time, so the best time is seen only until the first
    // sector is timed.
    if (!run.Splits().empty()) return Format("{}   •   {}", driven, FormatDelta(run.Splits().back().cumDelta));
    if (bestTime) return Format("{}   •   {}: {}", driven, T("Best", "Лучшее"), FormatTime(*bestTime));
    return driven;
}

std::string_view KeyboardHints() {
    return T(
        "WASD = Drive | Space = Handbrake | C = Camera | R = Recover | 1/2/3 = Time of day | Esc = Pause | "
        "F8 = Debug | ~ / F9 = Bug Dump",
        "WASD = Езда | Space = Ручник | C = Камера | R = Возврат | 1/2/3 = Время суток | Esc = Пауза | "
        "F8 = Отладка | ~ / F9 = Баг-дамп");
}

std::string_view GamepadHints() {
    return T(
        "Left Stick = Steer | Right Stick = Look | RT/LT = Gas/Brake | A/B/RB = Handbrake | Y = Recover | "
        "X/LB = Camera | Esc = Pause",
        "Left Stick = Руль | Right Stick = Обзор | RT/LT = Газ/Тормоз | A/B/RB = Ручник | Y = Возврат | "
        "X/LB = Камера | Esc = Пауза");
}

}  // namespace

void DrawFrameRate(Gui& gui, const VirtualCanvas& canvas, int framesPerSecond) {
    DrawPill(gui, InSideColumn(canvas, 14, 26), Format("FPS {}", framesPerSecond), Panel.WithAlpha(0.52f));
}

bool DrawPauseButton(Gui& gui, const VirtualCanvas& canvas, bool paused) {
    const Rect rect = InSideColumn(canvas, 44, 46);
    gui.Fill(rect, {0.06f, 0.07f, 0.1f, 0.65f});
    return gui.Button(rect, paused ? T("Resume (Esc)", "Продолжить") : T("Pause (Esc)", "Пауза"), MenuBtnStyle);
}

void DrawClock(Gui& gui, const StageRun& run, float distM, float lengthM, std::optional<float> bestTime) {
    DrawShadowLabel(gui, {20, 14, 320, 46}, FormatClock(run.Elapsed()), TimerBigStyle, Colors::White);
    DrawShadowLabel(gui, {22, 58, 340, 22}, ProgressLine(run, distM, lengthM, bestTime), TimerSubStyle,
                    {0.92f, 0.94f, 0.96f, 0.92f});
}

void DrawCountdown(Gui& gui, const VirtualCanvas& canvas, float secondsLeft) {
    const Rect rect{canvas.width * 0.5f - 88, canvas.height * 0.28f, 176, 84};
    gui.Fill(rect, Panel.WithAlpha(0.68f));
    // The digit changes 0.3 s early: 2 appears at 2.3 s left and 1 at 1.3 s. `GoFrom` has to stay
    // above `DigitLead`, because the digit would otherwise reach 0 before the GO text takes over;
    // at 0.41 s it is still 1.
    if (secondsLeft > GoFrom) {
        const std::string digit = std::to_string(CeilToInt(secondsLeft - DigitLead));
        DrawShadowLabel(gui, rect, digit, CountdownStyle, Colors::White);
    } else {
        DrawShadowLabel(gui, rect, "GO!", CountdownStyle, {0.28f, 0.92f, 0.42f});
    }
}

void DrawOffRoadWarning(Gui& gui, bool touchActive) {
    DrawPill(gui, {20, touchActive ? 162.0f : 84.0f, 132, 30}, "OFF ROAD", {0.84f, 0.2f, 0.16f, 0.88f});
}

void DrawBanner(Gui& gui, const VirtualCanvas& canvas, std::string_view text, bool ahead) {
    const Color fill = ahead ? Color{0.12f, 0.62f, 0.26f, 0.88f} : Color{0.82f, 0.22f, 0.16f, 0.88f};
    DrawPill(gui, {canvas.width * 0.5f - 220, 118, 440, 34}, text, fill);
}

void DrawToast(Gui& gui, const VirtualCanvas& canvas, std::string_view text) {
    gui.Box({canvas.width * 0.5f - 280, 82, 560, 38}, text, FpsStyle);
}

void DrawControlHints(Gui& gui, const VirtualCanvas& canvas, std::string_view gamepadName) {
    const Rect line{16, canvas.height - 32, canvas.width - 280, 24};
    // The name goes one line above the hints, so the hints keep their place with or without a
    // gamepad.
    if (!gamepadName.empty()) gui.Label(line.Moved(0, -24), Format("Gamepad: {}", gamepadName), HintStyle);
    gui.Label(line, gamepadName.empty() ? KeyboardHints() : GamepadHints(), HintStyle);
}

// Treats the ground around the stage's origin as flat, with x as metres east, z as metres north
// and y as height above the base elevation. That is close enough over the length of a stage; the
// five decimals shown are steps of about 1.1 m in latitude.
void DrawScreenshotStamp(Gui& gui, const VirtualCanvas& canvas, const StagePayload& stage, float distM, Vec3 position) {
    // Circles of latitude shrink toward the poles, so the same metres east make more degrees
    // there. At latitude 60 the radius is halved, and 1000 m east are about 0.018 degrees instead
    // of 0.009. The origin must not be a pole, where the radius comes down to about zero.
    // `origin_lat` is in degrees, hence the division before the cosine.
    const double parallelRadius = std::cos(stage.origin_lat / DegreesPerRadian) * EarthRadius;
    const double latitude = stage.origin_lat + position.z / EarthRadius * DegreesPerRadian;
    const double longitude = stage.origin_lon + position.x / parallelRadius * DegreesPerRadian;
    const std::string text =
        Format("  {} | Dist: {:.0f}/{:.0f}m | Pos: {:.1f} | GPS: {:.5f}, {:.5f} (Alt {:.0f}m)", stage.name, distM,
               stage.length_m, position, latitude, longitude, position.y + stage.base_elevation_m);

    // Below a canvas width of 692 units the panel stops shrinking and stays 420 wide, to leave
    // room for the text.
    const Rect rect{16, canvas.height - 46, std::max(canvas.width - 272, 420.0f), 32};
    gui.Fill(rect, Panel.WithAlpha(0.72f));
    gui.Label(rect, text, StampStyle);
}

}  // namespace Tervane
