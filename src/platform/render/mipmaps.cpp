/*
 * Shrinks a texture by one level, averaging blocks of two by two texels.
 */
#include "platform/render/mipmaps.h"

#include "platform/assets/texture.h"

namespace Tervane {

MipLevel NextMipLevel(Int2 size, std::span<const std::uint8_t> bytes) {
    constexpr std::size_t Texel = Texture::BytesPerPixel;
    // A 5 by 1 texture becomes 2 by 1; the blocks cover columns 0 to 3, and the odd last column is
    // not read.
    const Int2 half = glm::max(size / 2, 1);
    const std::size_t row = size.x * Texel;
    // A side that is one texel long reads that texel twice.
    const std::size_t right = size.x > 1 ? Texel : 0;
    const std::size_t up = size.y > 1 ? row : 0;

    MipLevel level{half, std::vector<std::uint8_t>(half.x * Texel * half.y)};
    std::uint8_t* mean = level.bytes.data();
    for (int y = 0; y < half.y; ++y) {
        for (int x = 0; x < half.x; ++x) {
            const std::uint8_t* corner = &bytes[2 * (y * row + x * Texel)];
            // Adding 2 before dividing rounds to nearest: 1, 1, 2, 2 gives 8 / 4 = 2.
            for (std::size_t i = 0; i < Texel; ++i) {
                *mean++ = (corner[i] + corner[i + right] + corner[i + up] + corner[i + up + right] + 2) / 4;
            }
        }
    }
    return level;
}

}  // namespace Tervane
