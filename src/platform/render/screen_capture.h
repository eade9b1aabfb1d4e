#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/texture.h"

namespace Tervane {

/// The whole screen, GUI included, as the current frame shows it. Ask at the end of a frame, or between frames. Null
/// when the engine runs without graphics. Main thread only.
std::shared_ptr<Texture> CaptureScreen();

/// Writes `CaptureScreen` as a PNG file. False when there was no picture or the file could not be written.
bool SaveScreenshot(const std::filesystem::path& file);

}  // namespace Tervane
