/// Textures described by a formula.
#pragma once

#include <functional>
#include <memory>

#include "platform/assets/texture.h"

namespace Tervane {

/// The colour at a texel position: (0, 0) is the middle of the bottom left texel. Where it is transparent it should
/// keep the colour of the nearby shape, since filtering blends that in.
using TexelShader = std::function<Color(Vec2 texel)>;

/// Asks once for each texel.
std::shared_ptr<Texture> PaintTexture(Int2 size, const TexelShader& shade);
/// Averages several samples for each texel, which smooths the edges of hard shapes.
std::shared_ptr<Texture> PaintSmoothTexture(Int2 size, const TexelShader& shade);

}  // namespace Tervane
