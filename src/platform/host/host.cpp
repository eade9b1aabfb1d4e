#include "platform/host/host.h"

#include <atomic>
#include <csignal>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/scene/scene_loader.h"

namespace Tervane {
namespace {

constexpr double MinimisedFrameRate = 20.0;  ///< Hz
/// Some drivers accept a swap interval and then do not wait. The loop's own limit lies this far above the display's
/// rate, so that it reins those in without ever competing with one that does.
constexpr double SyncHeadroom = 1.05;

std::atomic<bool> stopRequested = false;

}  // namespace

Host::Host(Engine& engine, Window& window) : _engine(engine), _window(window), _events(window) {
    The<SystemInfo>().graphicsDevice = window.GraphicsDevice();
    The<Display>().refreshRate = window.RefreshRate();
}

void Host::CatchStopSignals() {
    for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, [](int) { stopRequested = true; });
}

int Host::Run() {
    const SceneLoader& loader = The<SceneLoader>();
    bool pictureShown = false;
    while (!loader.ExitCode() && !stopRequested) {
        _events.Receive();
        const double frameRate = ApplyFrameRate();
        const bool hasScene = !loader.CurrentScene().empty();
        _engine.RunFrame(_pacer.Tick());
        _events.Send();
        if (!_window.IsMinimised()) _window.Present();
        if (hasScene && !std::exchange(pictureShown, true)) Log::Info("The first picture is on the screen");
        _pacer.WaitForFrameEnd(frameRate);
    }
    return loader.ExitCode().value_or(0);
}

double Host::ApplyFrameRate() {
    const Display& display = The<Display>();
    if (std::exchange(_swapInterval, display.vSyncCount) != display.vSyncCount) {
        _driverSyncs = _window.SetSwapInterval(_swapInterval);
    }
    if (_window.IsMinimised()) return MinimisedFrameRate;
    if (_swapInterval == 0) return display.targetFrameRate;
    return display.refreshRate / _swapInterval * (_driverSyncs ? SyncHeadroom : 1.0);
}

}  // namespace Tervane
