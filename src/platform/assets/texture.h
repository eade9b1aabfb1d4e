#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/revision.h"
#include "platform/core/color.h"

namespace Tervane {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

/// An 8-bit RGBA picture in main memory: sRGB, alpha not premultiplied, row 0 at the bottom.
///
/// Plain data, shared by `std::shared_ptr`. The renderer uploads it when it is first drawn and again after any change,
/// so there is nothing to apply. Main thread only.
class Texture {
public:
    static constexpr int BytesPerPixel = 4;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    bool mipmaps = false;

    /// Sizes below 1 count as 1.
    Texture(int width, int height, Color fill = Color{0.0f, 0.0f, 0.0f, 0.0f});

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// A position outside the picture reads the nearest edge.
    Color GetPixel(int x, int y) const;
    /// Channels are clamped to 0..1. A position outside the picture is ignored.
    void SetPixel(int x, int y, Color color);
    /// Row by row from the bottom; surplus colours are ignored.
    void SetPixels(std::span<const Color> colors);

    std::span<const std::uint8_t> Bytes() const { return _bytes; }
    /// For writing in bulk. Ask again for each batch of changes.
    std::span<std::uint8_t> EditBytes();

    const Revision& Contents() const { return _revision; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _bytes;
    Revision _revision;
};

/// The bytes of a PNG file; empty when memory ran out.
std::string EncodePng(const Texture& texture);
/// Null when the bytes are not a PNG file.
std::shared_ptr<Texture> DecodePng(std::string_view file);

}  // namespace Tervane
