/// One running game: it owns every service and takes them through a frame. Main thread only.
///
/// It needs no window, GL or sound device, and no real clock: whoever runs it says how much time has passed and feeds
/// `Input`. That is the `Host` for a player, and a plain loop for tests and tools. One engine exists at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/maths.h"
#include "platform/core/system_info.h"

namespace Tervane {

struct EngineOptions {
    Folders folders;
    bool mobile = false;
    Int2 screenSize{1280, 720};         ///< pixels
    std::optional<std::uint32_t> seed;  ///< for `Chance`; none gives other numbers on every launch
};

class Engine {
public:
    /// Optional: called before and after each fixed step, for tools that measure or record one.
    std::function<void()> beforeFixedStep;
    std::function<void()> afterFixedStep;
    /// Whether a `Renderer`, if there is one, draws every frame. A screen capture draws its own in any case.
    bool drawsFrames = true;

    explicit Engine(const EngineOptions& options);
    ~Engine();

    /// Input, pending starts, fixed steps, updates, routines, late updates, the GUI pass, drawing, end-of-frame
    /// routines, destruction, scene change. Time spent on a scene load is left out of `elapsedSeconds`.
    void RunFrame(float elapsedSeconds);

private:
    struct Services;

    void RunFixedSteps();
    void ChangeScene();

    std::unique_ptr<Services> _services;
    int _framesSpentLoading = 0;  ///< how many coming frames would report time that a scene load took
};

}  // namespace Tervane
