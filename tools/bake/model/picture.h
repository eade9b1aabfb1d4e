#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace Tervane::Modelling {

/// An opaque image on its way to becoming a texture. As in the game, row 0 is the bottom.
class Picture {
public:
    /// Asks `paint` for the colour at the centre of every pixel, given as (u, v) in 0..1, from several threads.
    Picture(Int2 size, const std::function<Color(Vec2 uv)>& paint);

    Int2 Size() const { return _size; }
    Color32& At(int x, int y) { return _pixels[Index(x, y)]; }
    Color32 At(int x, int y) const { return _pixels[Index(x, y)]; }

    /// Half as wide and high, which smooths the edges of what was drawn at double size.
    [[nodiscard]] Picture Halved() const;
    /// The bytes of a .png file.
    std::string EncodePng() const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * _size.x + x; }

    Int2 _size;
    std::vector<Color32> _pixels;
};

}  // namespace Tervane::Modelling
