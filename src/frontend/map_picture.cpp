/*
 * Paints discs, lines and rectangles into a pixel array in memory, which ToTexture then hands to a
 * new texture. At does not check its arguments, so each shape first limits its loops to the
 * picture.
 */
#include "frontend/map_picture.h"

#include "platform/assets/texture.h"

namespace Tervane {
namespace {

// Places neighbouring discs two thirds of a texel apart, so that a line shows no gaps.
constexpr float DiscsPerTexel = 1.5f;
/// More than any line within the picture needs, so that absurd coordinates cannot stall the menu.
constexpr int MaxLineSteps = 2 * (MapPicture::TexW + MapPicture::TexH);

}  // namespace

void MapPicture::DrawDisc(Vec2 center, float radius, Color color) {
    // Rounding outwards makes the box cover the whole disc: centre 10.4 and radius 2.5 give
    // columns 7 to 14. A disc wholly outside leaves an empty range.
    const int reach = CeilToInt(radius);
    const int lastRow = std::min(CeilToInt(center.y) + reach, TexH - 1);
    const int lastColumn = std::min(CeilToInt(center.x) + reach, TexW - 1);
    for (int row = std::max(FloorToInt(center.y) - reach, 0); row <= lastRow; ++row) {
        for (int column = std::max(FloorToInt(center.x) - reach, 0); column <= lastColumn; ++column) {
            if (LengthSq(Vec2(column, row) - center) <= radius * radius) {
                // The blend mixes the alpha as well, so it is set back to 1 afterwards.
                At(column, row) = Lerp(At(column, row), color, color.a).WithAlpha(1.0f);
            }
        }
    }
}

void MapPicture::DrawLine(Vec2 from, Vec2 to, float radius, Color color) {
    // A line of 10 texels takes 15 steps and 16 discs. The minimum of 1 avoids a division by zero
    // when both ends coincide. Overlapping discs blend repeatedly, so a translucent line comes out
    // denser than its alpha.
    const int steps = Clamp(CeilToInt(DiscsPerTexel * distance(from, to)), 1, MaxLineSteps);
    for (int i = 0; i <= steps; ++i) DrawDisc(Lerp(from, to, static_cast<float>(i) / steps), radius, color);
}

// The far edges are exclusive: corner 10 and size 5 fill 10 to 14, and a size of zero or less
// fills nothing. The colour's alpha is stored as it is.
void MapPicture::DrawRect(Int2 corner, Int2 size, Color color) {
    for (int row = std::max(corner.y, 0); row < std::min(corner.y + size.y, TexH); ++row) {
        for (int column = std::max(corner.x, 0); column < std::min(corner.x + size.x, TexW); ++column) {
            At(column, row) = color;
        }
    }
}

std::shared_ptr<Texture> MapPicture::ToTexture() const {
    auto texture = std::make_shared<Texture>(TexW, TexH);
    texture->SetPixels(_pixels);
    return texture;
}

}  // namespace Tervane
