/// One unattended run of the real stage scene, on a simulated clock, by a driver who touches only a gamepad.
///
/// Choose stage, car and settings in the preferences first, as the menu would. Then either `Run` it to its end, or
/// call `RunFrame` and look at the game in between.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/scenes.h"
#include "drive/driver.h"
#include "platform/host/engine.h"
#include "platform/scene/handle.h"

namespace Tervane {

class Gamepad;
class RallyStageHUD;
class StageDrive;
class StageRun;

/// Measures or records a drive.
class DriveWatcher {
public:
    virtual ~DriveWatcher() = default;

    // Around each fixed step from the release of the controls on.
    virtual void BeforeStep(const StageDrive&) {}
    virtual void AfterStep(const StageDrive&) {}
    /// After each frame, the countdown's included.
    virtual void AfterFrame(const StageDrive&) {}
};

struct DriveSetup {
    float frameTime = 1.0f / 60.0f;  ///< s
    std::optional<float> seconds;    ///< stops this long after the release
    std::shared_ptr<Driver> driver;  ///< null for the autopilot
    std::vector<DriveWatcher*> watchers;
    std::string_view scene = SceneNames::Stage;
};

enum class DriveState {
    NotStarted,  ///< the stage gave no car
    Driving,
    Finished,  ///< the results are on the screen
    TimeUp,
    Stalled,  ///< no progress for a minute
};

class StageDrive {
public:
    /// Launches the game on a fresh engine, which must outlive the drive, and runs the stage's first frame.
    StageDrive(Engine& engine, DriveSetup setup);
    ~StageDrive();
    StageDrive(const StageDrive&) = delete;
    StageDrive& operator=(const StageDrive&) = delete;

    DriveState State() const;
    void RunFrame();
    /// Runs frames for as long as the state is `Driving`.
    DriveState Run();

    // Not for a drive that has not started.
    RallyCarController& Car() const;
    const StageRun& Timing() const;

    bool IsReleased() const { return _releasedFrames >= 0; }
    /// s of fixed steps since the release.
    double Time() const { return _time; }
    /// s of frames since the stage's first.
    double SceneTime() const { return static_cast<double>(_frames) * _setup.frameTime; }
    double OffRoadTime() const { return _offRoadTime; }  ///< s before the finish

private:
    void WorkThePad();
    void BeforeStep();
    void AfterStep();

    Engine& _engine;
    DriveSetup _setup;
    std::shared_ptr<Gamepad> _pad;
    Handle<RallyCarController> _car;
    Handle<RallyStageHUD> _hud;

    long long _frames = 0;
    long long _releasedFrames = -1;  ///< frames since the one in which the countdown ended
    double _time = 0.0;
    double _offRoadTime = 0.0;
    float _farthest = 0.0f;      ///< m along the stage
    double _farthestTime = 0.0;  ///< s
};

}  // namespace Tervane
