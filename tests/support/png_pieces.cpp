/*
 * Assembles PNG bytes as strings, with `Stored` and `PngHeaderChunk` supplying the data that `Png`
 * wraps in chunks.
 */
#include "support/png_pieces.h"

namespace Tervane {

std::string BigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string PngHeaderChunk(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace) {
    return BigEndian(width) + BigEndian(height) + std::string{char(depth), char(colour), 0, 0, char(interlace)};
}

std::string Png(std::initializer_list<std::pair<std::string_view, std::string>> chunks) {
    std::string file = "\x89PNG\r\n\x1A\n";
    for (const auto& [type, data] : chunks) file += BigEndian(data.size()) + std::string(type) + data + BigEndian(0);
    return file;
}

std::string Stored(std::string_view data, bool bare) {
    // The block's length field has 16 bits, so `data` may hold at most 65535 bytes. Length and
    // complement go low byte first: three bytes give 01 03 00 FC FF.
    const auto size = static_cast<std::uint16_t>(data.size());
    std::string block{1, char(size), char(size >> 8), char(~size), char(~size >> 8)};
    block.append(data);
    if (bare) return block;
    // This is Adler-32 over the plain data: a single "a" (97) gives a = 98 and b = 98.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : data) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return "\x78\x01" + block + BigEndian(b << 16 | a);
}

}  // namespace Tervane
