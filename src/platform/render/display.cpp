/*
 * Keeps the window's size and derives the 3D picture's from it.
 */
#include "platform/render/display.h"

namespace Tervane {

void Display::Resize(Int2 size) { _size = {std::max(size.x, 1), std::max(size.y, 1)}; }

Int2 Display::RenderSize() const {
    // Asking 720 lines of a 1080-line display gives 2/3, so a 1920 × 1080 window renders at 1280 ×
    // 720.
    const float scale = Clamp01(static_cast<float>(_resolution.y) / static_cast<float>(_nativeH));
    const auto scaled = [scale](int pixels) { return std::max(RoundToInt(static_cast<float>(pixels) * scale), 1); };
    return {scaled(_size.x), scaled(_size.y)};
}

}  // namespace Tervane
