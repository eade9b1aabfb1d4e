#pragma once

/// Writes every button press and every device that comes or goes to the engine log, so that a report about controls
/// shows what the game really received. Main thread only.
namespace Tervane::InputEdgeProbe {

inline bool enabled = true;  ///< for `Sample`; device changes are always logged

/// Launch hook: from now on, logs device changes.
void HookDeviceChanges();

/// Logs the buttons that went down in this frame. The screen that is up calls it once a frame, before it reads input.
void Sample();

}  // namespace Tervane::InputEdgeProbe
