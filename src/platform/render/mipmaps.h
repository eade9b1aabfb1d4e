/// A texture's smaller levels. They are made here because some drivers compile shaders to make them, for longer than
/// all the rest of an upload takes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

struct MipLevel {
    Int2 size;                        ///< texels
    std::vector<std::uint8_t> bytes;  ///< laid out as a `Texture`'s
};

/// Half the size, rounded down but at least 1; each texel is the mean of four.
MipLevel NextMipLevel(Int2 size, std::span<const std::uint8_t> bytes);

}  // namespace Tervane
