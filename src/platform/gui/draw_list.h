#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane {

class Texture;

struct GuiVertex {
    Vec2 position;  ///< pixels from the top left of `DrawList::size`
    Vec2 uv;        ///< v = 0 is the texture's row 0, its bottom
    Color32 color;  ///< sRGB, straight alpha
};

/// A run of triangles that share a texture.
struct GuiBatch {
    std::shared_ptr<Texture> texture;  ///< never null
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// What one GUI pass drew: triangles, already transformed and clipped. `Gui` owns and fills it, and the renderer reads
/// it, both on the main thread.
///
/// Draw the batches in order over the finished picture, with no depth test and no culling. A fragment is texel × vertex
/// colour, blended by its straight alpha, all on raw sRGB values with no conversion to linear.
struct DrawList {
    Vec2 size{0.0f, 0.0f};  ///< pixels of the display that the list covers
    std::vector<GuiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GuiBatch> batches;
};

}  // namespace Tervane
