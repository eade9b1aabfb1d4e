#pragma once

#include <memory>
#include <string_view>

#include "platform/core/frame_rate_counter.h"
#include "platform/core/timed_notice.h"
#include "platform/scene/component.h"
#include "stagerun/hud/minimap.h"
#include "stagerun/hud/pacenote_cards.h"
#include "stagerun/hud/pause_menu.h"
#include "stagerun/hud/progress_bar.h"
#include "stagerun/hud/results_panel.h"
#include "stagerun/hud/tachometer.h"
#include "stagerun/hud/touch_controls.h"
#include "stagerun/run/stage_results.h"
#include "stagerun/run/stage_run.h"
#include "stagerun/screenshot_key.h"

namespace Tervane {

class RallyCarController;
class RallyCoDriverAudio;
class RallyDebugLogger;

/// The stage screen: it conducts a run from the countdown to the results, and draws everything over the 3D picture.
///
/// The timekeeping (`run/`) and the parts of the screen (`hud/`) act on nothing themselves; this component
/// joins them to the car, its logger and its co-driver. It also owns the pause, and with it the time scale and the
/// cursor. It lives on the stage builder's object. Main thread only.
class RallyStageHUD final : public Component {
public:
    /// Starts a run, with the car held for the countdown. Without a stage or a car nothing is timed or drawn.
    void Init(std::shared_ptr<const StagePayload> stage, RallyCarController* car);

    void SetPaused(bool paused);
    bool IsPaused() const { return _isPaused; }

    const StageRun& Run() const { return _run; }
    const StageResults& Results() const { return _results; }

    void Update(float dt) override;
    void OnGui() override;
    void OnDisable() override;

private:
    void AdvanceRun(float dt);
    void AnnounceSplit(const Split& split);
    void AnnounceFinish(float lateralM);

    void ExecutePauseAction(PauseAction action);
    /// `origin` is added to the logged event.
    void Restart(std::string_view origin);
    void SyncCursorState() const;
    void LogEvent(std::string_view category, std::string_view message) const;

    void DrawInstruments(Gui& gui, const VirtualCanvas& canvas, bool touchActive);
    void DrawNotices(Gui& gui, const VirtualCanvas& canvas) const;
    void DrawDashboard(Gui& gui, const VirtualCanvas& canvas, bool touchActive) const;
    /// The one thing that lies on top: pause menu, results, touch buttons or the bottom line.
    void DrawForeground(Gui& gui, const VirtualCanvas& canvas, bool touchActive);
    float ShownDistance() const;

    std::shared_ptr<const StagePayload> _stage;
    Handle<RallyCarController> _car;
    Handle<RallyDebugLogger> _debugLogger;
    Handle<RallyCoDriverAudio> _coDriver;
    StageRun _run;
    StageResults _results;
    bool _isPaused = false;

    TimedNotice _splitBanner;
    bool _splitBannerAhead = false;  ///< of the leader, or level
    FrameRateCounter _frameRate;
    ScreenshotKey _screenshot;

    Minimap _minimap;
    ProgressBar _progressBar;
    PacenoteCards _pacenoteCards;
    Tachometer _tachometer;
    TouchControls _touchControls;
    PauseMenu _pauseMenu;
    ResultsPanel _resultsPanel;
};

}  // namespace Tervane
