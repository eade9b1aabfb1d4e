/// The pieces of a PNG file, for tests that make pictures the encoder would not: of other depths, kinds or lengths.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Tervane {

/// Four bytes, most significant first.
std::string BigEndian(std::uint32_t value);
/// An IHDR chunk's data.
std::string PngHeaderChunk(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace = 0);
/// A PNG file of these chunks, each a type and its data. The CRCs are left zero, which the decoder does not read.
std::string Png(std::initializer_list<std::pair<std::string_view, std::string>> chunks);
/// A zlib stream that holds `data` as it is, in one stored block; `bare` leaves out the zlib header and checksum.
std::string Stored(std::string_view data, bool bare = false);

}  // namespace Tervane
