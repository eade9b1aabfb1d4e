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

/// The longest side of a picture that is decoded, in texels: an 8192 × 8192 picture takes 256 MiB once decoded.
inline constexpr int MaxPictureSide = 8192;

/// The bytes of a PNG file; empty when memory ran out.
std::string EncodePng(const Texture& texture);

/// A picture decoded from a file, or why there is none.
struct DecodedPng {
    std::shared_ptr<Texture> texture;  ///< null when the file is no PNG picture that the game reads
    std::string fault;                 ///< then why, as a clause such as "it is a JPEG picture, and only PNG pictures
                                       ///< are read", which follows the file's or picture's name
};

/// Any thread. The file may come from anyone: its pixel data is first inflated into a buffer of just the size that its
/// header needs, and freed, so that it cannot take more memory than the picture it declares. At its peak an 8-bit
/// picture takes about twice its decoded size, an interlaced one three times and one of 16 bits a sample four.
DecodedPng ReadPng(std::string_view file);
/// As `ReadPng`, for a caller that does not say why. Null when the bytes are not a PNG file that `ReadPng` reads.
std::shared_ptr<Texture> DecodePng(std::string_view file);

}  // namespace Tervane
