/*
 * Runs the stage scene frame by frame, with a driver's answers put on a gamepad that the game
 * reads as input. The constructor launches the game and hooks the engine's fixed steps; each
 * `RunFrame` then sets the pad, runs the engine and tells the watchers. Time, distance and time
 * off the road grow in the step hooks, and `State` judges the drive from them.
 */
#include "drive/stage_drive.h"

#include "drive/autopilot.h"
#include "platform/input/input.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene.h"
#include "stagerun/rally_stage_hud.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr double StallSeconds = 60.0;

}  // namespace

StageDrive::StageDrive(Engine& engine, DriveSetup setup)
    : _engine(engine), _setup(std::move(setup)), _pad(std::make_shared<Gamepad>()) {
    The<Input>().AddDevice(_pad);
    LaunchGame(_setup.scene);
    // The first frame changes to the scene, and the second builds the stage.
    _engine.RunFrame(0.0f);
    _engine.RunFrame(0.0f);

    _car = The<Scene>().FindComponent<RallyCarController>();
    _hud = The<Scene>().FindComponent<RallyStageHUD>();
    if (_car && !_setup.driver) _setup.driver = std::make_shared<Autopilot>(*_car->Stage());
    _engine.beforeFixedStep = [this] { BeforeStep(); };
    _engine.afterFixedStep = [this] { AfterStep(); };
}

// The hooks capture `this`, so they must not outlive the drive.
StageDrive::~StageDrive() { _engine.beforeFixedStep = _engine.afterFixedStep = nullptr; }

RallyCarController& StageDrive::Car() const { return *_car; }

const StageRun& StageDrive::Timing() const { return _hud->Run(); }

DriveState StageDrive::State() const {
    // Comes first, since `Timing` needs the HUD.
    if (!_car || !_hud) return DriveState::NotStarted;
    if (Timing().IsFinished()) return DriveState::Finished;
    if (_setup.seconds && IsReleased() && _time >= *_setup.seconds) return DriveState::TimeUp;
    // Time stands at 0 in the countdown, so waiting is no stall. If the last progress came at 42
    // s, the drive stalls once past 102 s.
    return _time - _farthestTime > StallSeconds ? DriveState::Stalled : DriveState::Driving;
}

DriveState StageDrive::Run() {
    while (State() == DriveState::Driving) RunFrame();
    return State();
}

void StageDrive::RunFrame() {
    if (State() != DriveState::NotStarted) WorkThePad();
    _engine.RunFrame(_setup.frameTime);
    ++_frames;
    if (State() == DriveState::NotStarted) return;

    // Goes from -1 to 0 at the end of the frame that ends the countdown, so that frame's steps are
    // not timed.
    if (IsReleased() || !Timing().IsCountingDown()) ++_releasedFrames;
    for (DriveWatcher* watcher : _setup.watchers) watcher->AfterFrame(*this);
}

/// The car reads the pad at the end of a frame, for the steps of the next. So the driver starts in the countdown's last
/// frame, and is always asked about the moment at which the coming frame ends.
void StageDrive::WorkThePad() {
    const bool racing = Timing().Countdown() <= _setup.frameTime && !Timing().CrossedFinish();
    // In the countdown's last frame the count is still -1, which makes this 0; the next frame
    // gives one frame time.
    const float time = static_cast<float>(_releasedFrames + 1) * _setup.frameTime;
    const PadState state = racing ? _setup.driver->Drive(*_car, time) : PadState{};
    _pad->leftStick.x = state.stick;
    _pad->rightTrigger = state.throttle;
    _pad->leftTrigger = state.brake;
    _pad->Set(PadButton::RightShoulder, state.handbrake);
    _pad->Set(PadButton::North, state.recover);
}

void StageDrive::BeforeStep() {
    if (!IsReleased() || State() == DriveState::NotStarted) return;
    for (DriveWatcher* watcher : _setup.watchers) watcher->BeforeStep(*this);
}

void StageDrive::AfterStep() {
    if (!IsReleased() || State() == DriveState::NotStarted) return;
    const double step = The<GameClock>().fixedStep;
    _time += step;
    if (_car->IsOffRoad() && !Timing().CrossedFinish()) _offRoadTime += step;
    // Only a new farthest point counts as progress, so driving back and forth still ends in a
    // stall.
    if (_car->NearestRoadDistM() > _farthest) {
        _farthest = _car->NearestRoadDistM();
        _farthestTime = _time;
    }
    // Told last, so that watchers see totals that include this step.
    for (DriveWatcher* watcher : _setup.watchers) watcher->AfterStep(*this);
}

}  // namespace Tervane
