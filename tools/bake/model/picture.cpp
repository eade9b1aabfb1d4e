/*
 * Paints an image through a callback, shrinks it and packs it as PNG; halving goes back through
 * the painting constructor.
 */
#include "bake/model/picture.h"

#include <stb_image_write.h>

#include "platform/core/parallel.h"

namespace Tervane::Modelling {

// `_size` must be declared before `_pixels`, as Index reads it to count them. Each row is written
// by one call of the loop body, so the pixels need no lock.
Picture::Picture(Int2 size, const std::function<Color(Vec2)>& paint) : _size(size), _pixels(Index(0, size.y)) {
    ParallelFor(size.y, [&](int y) {
        for (int x = 0; x < size.x; ++x) At(x, y) = ToColor32(paint((Vec2(x, y) + 0.5f) / Vec2(size)));
    });
}

Picture Picture::Halved() const {
    const Int2 half = _size / 2;
    return Picture(half, [&](Vec2 uv) {
        // A centre at 3.5 truncates to 3, whose four source pixels start at 6. An odd last row or
        // column is left out.
        const Int2 first = Int2(uv * Vec2(half)) * 2;
        const auto at = [&](int dx, int dy) { return ToColor(At(first.x + dx, first.y + dy)); };
        return (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) * 0.25f;
    });
}

std::string Picture::EncodePng() const {
    constexpr int Channels = 3;
    std::vector<std::uint8_t> rows;
    rows.reserve(_pixels.size() * Channels);
    // PNG stores the top row first.
    for (int y = _size.y - 1; y >= 0; --y) {
        for (int x = 0; x < _size.x; ++x) rows.insert(rows.end(), {At(x, y).r, At(x, y).g, At(x, y).b});
    }
    std::string file;
    const auto append = [](void* target, void* bytes, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), count);
    };
    stbi_write_png_to_func(append, &file, _size.x, _size.y, Channels, rows.data(), _size.x * Channels);
    return file;
}

}  // namespace Tervane::Modelling
