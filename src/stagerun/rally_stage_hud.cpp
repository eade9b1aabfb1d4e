/*
 * Update moves the run on and hands its events to the car, the co-driver and the log, and OnGui
 * then draws the state this leaves. Init starts a run, and Restart comes back through it, so a
 * restart and a first start set up the same things. A pause freezes the run through the time
 * scale, while the notices and the menu go on in real time. AnnounceFinish files the result when
 * the line is crossed, but the results panel waits until the run reports itself finished.
 */
#include "stagerun/rally_stage_hud.h"

#include "data/game_settings.h"
#include "data/localization.h"
#include "diagnostics/input_edge_probe.h"
#include "diagnostics/rally_debug_logger.h"
#include "platform/core/format.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/render/display.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_object.h"
#include "stagerun/hud/readouts.h"
#include "stagerun/rally_co_driver_audio.h"
#include "stagerun/run/time_text.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

using Localization::FormatT;

// Both banner times are real seconds, since Update ticks the banner with the unscaled frame time.
constexpr float SplitBannerSeconds = 3.8f;
constexpr float FinishBannerSeconds = 2.5f;

void SetCursorFree(bool free) {
    The<Display>().cursorVisible = free;
    The<Display>().cursorLocked = !free;
}

/// Undoes what a run may have done to the engine.
void RestoreTimeAndCursor() {
    The<GameClock>().timeScale = 1.0f;
    SetCursorFree(true);
}

// Leaving from the pause menu does not go through SetPaused(false), so the time scale must be put
// back here or the next scene would start at 0.
void ExitToMainMenu() {
    RestoreTimeAndCursor();
    The<SceneLoader>().Load("MainMenu");
}

}  // namespace

// Restart passes `_stage` and `_car` back in. The stage comes by value, so moving it into the
// member it was copied from is harmless.
void RallyStageHUD::Init(std::shared_ptr<const StagePayload> stage, RallyCarController* car) {
    _stage = std::move(stage);
    _car = car;
    _resultsPanel = {};
    if (_stage) {
        // The run comes first, because the results need the leader's total time from its sector
        // plan.
        _run = StageRun(*_stage);
        _results = StageResults(_stage->stage_id, _run.Sectors().totalLeaderTime);
        _splitBanner = {};
        _minimap.Rewind();
    } else {
        _run = {};
    }
    if (car) {
        // The hold lasts until AdvanceRun sees the countdown end. The braking flag is cleared
        // beside it, since the last run's finish may have left it on.
        car->controlsLocked = true;
        car->finishBraking = false;
        _debugLogger = car->Object().GetComponent<RallyDebugLogger>();
        _coDriver = car->Object().GetComponent<RallyCoDriverAudio>();
        // Pass the member here, not the parameter, which was emptied by the move above.
        if (_coDriver) _coDriver->Init(_stage, car);
    }
    // Last, because the cursor depends on the new run's state, and the logger must be known before
    // a RESUME can be logged.
    SetPaused(false);
}

void RallyStageHUD::SetPaused(bool paused) {
    // Only a real change is logged, so the call from Init writes no RESUME unless the game was
    // paused.
    const bool changed = paused != _isPaused;
    _isPaused = paused;
    The<GameClock>().timeScale = paused ? 0.0f : 1.0f;
    if (paused) _pauseMenu.Open();
    if (changed) LogEvent(paused ? "PAUSE" : "RESUME", Format("elapsed={:.2f}s", _run.Elapsed()));
    // Must follow the change of `_isPaused`, which it reads.
    SyncCursorState();
}

void RallyStageHUD::Update(float dt) {
    InputEdgeProbe::Sample();
    // The time scale is 0 in a pause, so the frame rate, the notices and the menu need the
    // unscaled time.
    const float unscaledDt = The<GameClock>().UnscaledDeltaTime();
    _frameRate.CountFrame(unscaledDt);
    _screenshot.toast.Tick(unscaledDt);
    _splitBanner.Tick(unscaledDt);

    const Input& input = The<Input>();
    // Stands above the pause check, so a screenshot can be asked for while paused. A second press
    // during a capture is ignored.
    if (input.WasPressed(Key::F12) && !_screenshot.IsCapturing()) {
        StartRoutine(_screenshot.CaptureScreenshotRoutine(_stage));
    }
    if (input.WasPressed(Key::Escape) || input.WasPressed(PadButton::Select)) {
        SetPaused(!_isPaused);
        // The frame that opens or closes the pause does nothing more, so the same press cannot
        // also work the menu or move the run.
        return;
    }
    if (_isPaused) {
        if (const auto action = _pauseMenu.HandlePauseNavigation(unscaledDt)) ExecutePauseAction(*action);
        return;
    }

    // Repeated every running frame, so a change in whether touch controls are shown reaches the
    // cursor without an event.
    SyncCursorState();
    if (!_stage || !_car || _stage->road_points.empty()) return;

    // Touch steering ends at the finish line, not when the results appear.
    _touchControls.UpdateTouchInputs(!_run.CrossedFinish() && GameSettings::ShouldShowTouchControls());
    if (input.WasPressed(PadButton::Start) || input.WasPressed(Key::Backspace)) {
        // This frame does not step the run, so the new countdown starts at its full length.
        Restart("");
    } else {
        AdvanceRun(dt);
    }
}

void RallyStageHUD::OnGui() {
    if (!_stage || !_car) return;

    Gui& gui = The<Gui>();
    const GuiScope scope(gui);
    const VirtualCanvas canvas = GetUiScale();
    gui.matrix = canvas.Matrix();
    const bool touchActive = GameSettings::ShouldShowTouchControls();

    DrawFrameRate(gui, canvas, _frameRate.Value());
    // The press takes effect in the middle of drawing, so DrawForeground below already shows the
    // new state.
    if (DrawPauseButton(gui, canvas, _isPaused)) SetPaused(!_isPaused);
    DrawInstruments(gui, canvas, touchActive);
    DrawNotices(gui, canvas);
    // The dials stay on after the line is crossed and go only when the results are due, 2 s later.
    if (!_run.IsFinished()) DrawDashboard(gui, canvas, touchActive);
    DrawForeground(gui, canvas, touchActive);
}

// Covers every way of leaving the screen, so a stopped clock or a locked cursor does not outlive
// it.
void RallyStageHUD::OnDisable() { RestoreTimeAndCursor(); }

void RallyStageHUD::AdvanceRun(float dt) {
    const RunEvents events =
        _run.Step(dt, {_car->Object().Position(), _car->NearestRoadDistM(), _car->NearestRoadDistSq()});

    // Also called on the step that ends the countdown, when the value is 0 or less; the co-driver
    // relies on getting that one.
    if (events.countedDown && _coDriver) _coDriver->NotifyCountdown(_run.Countdown());
    if (events.released) {
        _car->controlsLocked = false;
        LogEvent("COUNTDOWN_GO", "stage=" + _stage->stage_id);
    }
    // Splits go before the finish, so if both fall in one step the finish banner is the one that
    // stays.
    for (const Split& split : events.splits) AnnounceSplit(split);
    if (events.finishLateral) AnnounceFinish(*events.finishLateral);
    // Update set the cursor before this step, so without a second call it would be freed a frame
    // after the results are due.
    if (_run.IsFinished()) SyncCursorState();
}

void RallyStageHUD::AnnounceSplit(const Split& split) {
    const int number = split.sector + 1;
    const int count = _run.Sectors().count;
    const std::string delta = FormatDelta(split.cumDelta);

    // Level with the leader counts as ahead: a gap of exactly 0 sets the flag.
    _splitBannerAhead = split.cumDelta <= 0.0f;
    _splitBanner = {FormatT("SECTOR {}/{}:  {}   ({} vs leader)", "СЕКТОР {}/{}:  {}   ({} к лидеру)", number, count,
                            FormatTime(split.segTime), delta),
                    SplitBannerSeconds};
    LogEvent("SECTOR",
             Format("S{}/{} seg={:.2f}s cum={:.2f}s delta={}", number, count, split.segTime, split.cumTime, delta));
}

void RallyStageHUD::AnnounceFinish(float lateralM) {
    _car->controlsLocked = false;
    _car->finishBraking = true;
    // Record before logging, which asks whether the time is a new record. The clock stands still
    // once the line is crossed, so the banner, the stored time and the log agree.
    _results.Record(_run.Elapsed());

    _splitBannerAhead = true;
    _splitBanner = {FormatT("FINISH!   {}", "ФИНИШ!   {}", FormatTime(_run.Elapsed())), FinishBannerSeconds};
    if (_coDriver) _coDriver->NotifyFinish();
    LogEvent("FINISH",
             Format("time={:.2f}s newRecord={} lateral={:.1f}m", _run.Elapsed(), _results.IsNewRecord(), lateralM));
}

// Serves both the menu's keys and its drawn buttons. Resume, restart, recover and bug dump end the
// pause; the debug switch leaves the menu open.
void RallyStageHUD::ExecutePauseAction(PauseAction action) {
    switch (action) {
        case PauseAction::Resume: SetPaused(false); break;
        case PauseAction::Restart:
            SetPaused(false);
            Restart(" (pause)");
            break;
        case PauseAction::Recover:
            SetPaused(false);
            if (_car) _car->ResetToNearestRoadPoint();
            break;
        case PauseAction::ToggleDebug:
            if (_debugLogger) _debugLogger->debugOverlayVisible = !_debugLogger->debugOverlayVisible;
            break;
        case PauseAction::BugDump:
            SetPaused(false);
            if (_debugLogger) _debugLogger->TriggerBugDump("bug");
            break;
        case PauseAction::ExitToMenu: ExitToMainMenu(); break;
    }
}

void RallyStageHUD::Restart(std::string_view origin) {
    // Log first, since Init replaces the run and its elapsed time with it. From the pause menu the
    // text reads like "elapsed=12.30s (pause)".
    LogEvent("RESTART", Format("elapsed={:.2f}s{}", _run.Elapsed(), origin));
    if (_car) _car->ResetToStart();
    // After the car's reset, so the controls end up locked whatever the reset did to them.
    Init(_stage, _car.Get());
}

void RallyStageHUD::SyncCursorState() const {
    SetCursorFree(_isPaused || _run.IsFinished() || GameSettings::ShouldShowTouchControls());
}

void RallyStageHUD::LogEvent(std::string_view category, std::string_view message) const {
    // Without a logger on the car the event is dropped, so callers need not check.
    if (_debugLogger) _debugLogger->LogEvent(category, message);
}

void RallyStageHUD::DrawInstruments(Gui& gui, const VirtualCanvas& canvas, bool touchActive) {
    const float distM = ShownDistance();
    _minimap.RenderMinimap(*_stage, _run.Sectors(), _car->Object().World());
    _minimap.DrawMinimap(gui, canvas);
    DrawClock(gui, _run, distM, _stage->length_m, _results.BestTime());
    // The bar gets the share of the stage driven, held to 0..1: 2500 m of 10000 m gives 0.25. The
    // floor of 1 m keeps a stage of zero length from dividing by zero.
    _progressBar.DrawVerticalProgressBar(gui, canvas, touchActive, _run,
                                         Clamp01(distM / std::max(_stage->length_m, 1.0f)));
    if (_run.IsCountingDown()) DrawCountdown(gui, canvas, _run.Countdown());
    if (_run.CrossedFinish()) return;

    if (_car->IsOffRoad()) DrawOffRoadWarning(gui, touchActive);
    _pacenoteCards.DrawDirtPacenotes(gui, canvas.width, _stage->pacenotes, distM);
}

void RallyStageHUD::DrawNotices(Gui& gui, const VirtualCanvas& canvas) const {
    // The banner gives way to the results panel; the screenshot toast does not, and shows in a
    // pause too.
    if (_splitBanner.IsShown() && !_run.IsFinished()) DrawBanner(gui, canvas, _splitBanner.text, _splitBannerAhead);
    if (_screenshot.toast.IsShown()) DrawToast(gui, canvas, _screenshot.toast.text);
}

void RallyStageHUD::DrawDashboard(Gui& gui, const VirtualCanvas& canvas, bool touchActive) const {
    _tachometer.DrawTelemetryCluster(gui, canvas, touchActive,
                                     {.rpm = _car->CurrentRpmNorm(),
                                      .boost = _car->BoostNorm(),
                                      .gear = _car->CurrentGearLabel(),
                                      .speedKmh = _car->SpeedKmh(),
                                      .distanceM = ShownDistance(),
                                      .surface = _car->CurrentSurfaceLabel()});
}

// The order of the branches is the order of precedence: a pause hides the results, and the results
// hide the touch buttons. OnGui calls this last because an action chosen here may replace the run,
// and nothing should be drawn from it afterwards.
void RallyStageHUD::DrawForeground(Gui& gui, const VirtualCanvas& canvas, bool touchActive) {
    if (_isPaused) {
        const bool debugShown = _debugLogger && _debugLogger->debugOverlayVisible;
        if (const auto action = _pauseMenu.DrawPauseMenu(gui, canvas, debugShown)) ExecutePauseAction(*action);
    } else if (_run.IsFinished()) {
        const auto action = _resultsPanel.DrawFinishResultsPanel(gui, canvas, _stage->name, _run, _results);
        if (action == ResultsAction::Restart) Restart(" (finish)");
        if (action == ResultsAction::ExitToMenu) ExitToMainMenu();
    } else if (touchActive && !_run.CrossedFinish()) {
        _touchControls.DrawTouchOverlay(gui, canvas);
    } else if (_screenshot.IsCapturing()) {
        DrawScreenshotStamp(gui, canvas, *_stage, ShownDistance(), _car->Object().Position());
    } else {
        DrawControlHints(gui, canvas, _car->ActiveGamepadName());
    }
}

// Before the line this follows the nearest road point; after it, the full stage length, so the
// readouts stop moving.
float RallyStageHUD::ShownDistance() const { return _run.ShownDistance(_car->NearestRoadDistM()); }

}  // namespace Tervane
