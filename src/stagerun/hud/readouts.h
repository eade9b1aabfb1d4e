/// The parts of the stage screen that keep no state: texts, on a plain panel at most. They draw in canvas units.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/stage_payload.h"
#include "platform/gui/virtual_canvas.h"

namespace Tervane {

class Gui;
class StageRun;

void DrawFrameRate(Gui& gui, const VirtualCanvas& canvas, int framesPerSecond);
/// True when it was clicked or tapped.
bool DrawPauseButton(Gui& gui, const VirtualCanvas& canvas, bool paused);

/// The running time, and below it the distance driven with the latest split or else the best time.
void DrawClock(Gui& gui, const StageRun& run, float distM, float lengthM, std::optional<float> bestTime);
void DrawCountdown(Gui& gui, const VirtualCanvas& canvas, float secondsLeft);
void DrawOffRoadWarning(Gui& gui, bool touchActive);
void DrawBanner(Gui& gui, const VirtualCanvas& canvas, std::string_view text, bool ahead);
void DrawToast(Gui& gui, const VirtualCanvas& canvas, std::string_view text);

/// For the keyboard when `gamepadName` is empty.
void DrawControlHints(Gui& gui, const VirtualCanvas& canvas, std::string_view gamepadName);
/// Says on a screenshot where it was taken.
void DrawScreenshotStamp(Gui& gui, const VirtualCanvas& canvas, const StagePayload& stage, float distM, Vec3 position);

}  // namespace Tervane
