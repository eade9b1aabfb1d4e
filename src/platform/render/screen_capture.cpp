/*
 * Reads the picture back through the renderer, if there is one, and saves it as PNG; an empty
 * string stands for a missing picture, so nothing is written then.
 */
#include "platform/render/screen_capture.h"

#include "platform/core/files.h"
#include "platform/render/renderer.h"

namespace Tervane {

std::shared_ptr<Texture> CaptureScreen() {
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->Capture() : nullptr;
}

bool SaveScreenshot(const std::filesystem::path& file) {
    const auto screen = CaptureScreen();
    const std::string png = screen ? EncodePng(*screen) : std::string();
    return !png.empty() && Files::Save(file, png);
}

}  // namespace Tervane
