#pragma once

#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/maths.h"

namespace Tervane {

class Texture;

/// The picture that a preview map is painted on. Positions are texels from the bottom left, and whatever leaves the
/// picture is cut off.
class MapPicture {
public:
    static constexpr int TexW = 440;  ///< texels
    static constexpr int TexH = 224;  ///< texels

    Color& At(int column, int row) { return _pixels[row * TexW + column]; }

    /// Blends by the colour's alpha, and leaves the picture opaque.
    void DrawDisc(Vec2 center, float radius, Color color);
    /// A close run of discs.
    void DrawLine(Vec2 from, Vec2 to, float radius, Color color);
    /// Overwrites. `corner` is the bottom left one.
    void DrawRect(Int2 corner, Int2 size, Color color);

    std::shared_ptr<Texture> ToTexture() const;

private:
    std::vector<Color> _pixels = std::vector<Color>(TexW * TexH);
};

}  // namespace Tervane
