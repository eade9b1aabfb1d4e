/// The layout of a PNG file, read without decoding a texel: its signature, its chunks one after another, and what its
/// header declares. It lets a picture's pixel data be inflated no further than its header needs before the decoder,
/// which grows its buffer for as long as the data goes on, is handed the file. Plain functions of their input: any
/// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"

namespace Tervane {

/// What a PNG file's IHDR chunk declares.
struct PngHeader {
    Int2 size{};              ///< texels, each side at least 1
    int bitDepth = 0;         ///< bits a sample
    int colorType = 0;        ///< PNG's code: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;  ///< Adam7: seven passes, each a smaller picture of its own
};

/// A PNG file's chunks as a decoder reads them, each one whole within the file.
struct PngLayout {
    PngHeader header;
    std::vector<std::string_view> pixelData;  ///< the data of its IDAT chunks in order, which together are one stream
    bool bareDeflate = false;                 ///< a CgBI chunk comes first: the stream has no zlib header
};

/// A file's layout, or why it has none.
struct PngReading {
    std::optional<PngLayout> layout;
    std::string fault;  ///< when there is no layout, why, as a clause that follows the file's name
};

/// Walks the file from its signature to its IEND chunk. A picture with a side of more than `maxSide` texels is refused
/// as soon as its header is read.
PngReading ReadPngLayout(std::string_view file, int maxSide);
/// Reads no further than the header; none when the file has no valid one.
std::optional<PngHeader> ReadPngHeader(std::string_view file);
/// Why the pixel data does not inflate to exactly the bytes that the picture's filtered scanlines take, as a clause;
/// empty when it does. It is inflated into
/// a buffer of just that size, so that no stream can make it produce more, and the buffer is freed before this returns.
std::string InflateFault(const PngLayout& layout);

}  // namespace Tervane
