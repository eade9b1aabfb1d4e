/// Runs an engine for a player: in a real window, on the real clock, until the game quits. Main thread only.
#pragma once

#include "platform/host/audio_device.h"
#include "platform/host/engine.h"
#include "platform/host/event_pump.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/window.h"
#include "platform/render/renderer.h"

namespace Tervane {

class Host {
public:
    /// Both must outlive the host.
    Host(Engine& engine, Window& window);

    /// From now on SIGTERM and SIGINT end `Run` as closing the window does, even if it has yet to begin.
    static void CatchStopSignals();
    /// Returns the exit code, which is 0 unless the game gives another.
    int Run();

private:
    /// Frames a second that the loop must hold to by sleeping; 0 for none.
    double ApplyFrameRate();

    Engine& _engine;
    Window& _window;
    Renderer _renderer;
    EventPump _events;
    AudioDevice _audio{The<Mixer>()};
    FramePacer _pacer;
    int _swapInterval = -1;  ///< as last asked of the driver
    bool _driverSyncs = false;
};

}  // namespace Tervane
