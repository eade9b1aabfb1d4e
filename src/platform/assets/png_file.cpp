#include "platform/assets/png_file.h"

#include <stb_image.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <span>

#include "platform/core/format.h"

namespace Tervane {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view Signature = "\x89PNG\r\n\x1A\n"sv;
constexpr std::size_t ChunkStart = 8;      ///< bytes: a chunk's length and type, four bytes each
constexpr std::size_t ChunkOverhead = 12;  ///< bytes: its length, type and CRC
constexpr std::size_t HeaderBytes = 13;    ///< an IHDR chunk's data
// stb counts a file's bytes, and those of its inflated data, in an int.
constexpr std::int64_t MaxFileBytes = std::numeric_limits<int>::max();
constexpr std::uint32_t MaxSide = 0x7FFF'FFFF;  ///< texels: PNG allows at most 2³¹ - 1 a side
// Deflate's densest code gives a match of 258 bytes for two bits, so a stream inflates to at most 1032 times its size.
// The slack covers the block headers and the few zero bits that stb reads past the end of a stream before it stops.
constexpr std::int64_t MaxInflation = 1032;         ///< bytes out for each byte in
constexpr std::int64_t InflationSlack = 64 * 1024;  ///< bytes
// stb's reason when a stream goes on past the buffer it is inflated into.
constexpr std::string_view BufferFull = "output buffer limit";

/// A file format that is no PNG, known by the bytes at `offset`.
struct ForeignFormat {
    std::size_t offset;
    std::string_view magic;
    std::string_view what;
};

constexpr ForeignFormat ForeignFormats[] = {
    {0, "\xFF\xD8\xFF"sv, "a JPEG picture"},
    {0, "\xABKTX 20\xBB\r\n\x1A\n"sv, "a KTX2 texture"},
    {0, "\xABKTX 11\xBB\r\n\x1A\n"sv, "a KTX texture"},
    {8, "WEBP"sv, "a WebP picture"},
    {0, "GIF8"sv, "a GIF picture"},
    {0, "BM"sv, "a BMP picture"},
    {0, "II*\0"sv, "a TIFF picture"},
    {0, "MM\0*"sv, "a TIFF picture"},
    {0, "DDS "sv, "a DDS texture"},
    {0, "sB"sv, "a Basis Universal texture"},
};

/// A colour type that PNG has, with the bit depths it allows: the powers of two from `leastDepth` to `mostDepth`.
struct ColorType {
    int code;
    int channels;  ///< samples a texel
    int leastDepth;
    int mostDepth;

    bool Allows(int depth) const {
        return std::has_single_bit(unsigned(depth)) && depth >= leastDepth && depth <= mostDepth;
    }
};

constexpr ColorType ColorTypes[] = {
    {0, 1, 1, 16},  // grey
    {2, 3, 8, 16},  // RGB
    {3, 1, 1, 8},   // palette index
    {4, 2, 8, 16},  // grey and alpha
    {6, 4, 8, 16},  // RGBA
};

/// One pass of an interlaced picture: the texels from (`x`, `y`) every `stepX` columns and `stepY` rows.
struct Pass {
    int x;
    int y;
    int stepX;
    int stepY;
};

/// A method that an IHDR chunk names by its number, at byte `at`: PNG has those from 0 to `last`.
struct Method {
    std::size_t at;
    std::string_view what;
    int last;
    std::string_view known;  ///< those numbers, in words
};

constexpr Method Methods[] = {
    {10, "compression", 0, "only 0"},
    {11, "filter", 0, "only 0"},
    {12, "interlace", 1, "only 0 and 1"},
};

constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass Whole[] = {{0, 0, 1, 1}};

const ColorType* FindColorType(int code) {
    const auto* found = std::ranges::find(ColorTypes, code, &ColorType::code);
    return found == std::end(ColorTypes) ? nullptr : found;
}

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// A chunk whose type starts with a capital, which a decoder must understand to show the picture at all.
bool IsCritical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

std::string NotPngFault(std::string_view file) {
    for (const ForeignFormat& format : ForeignFormats) {
        if (file.substr(std::min(format.offset, file.size())).starts_with(format.magic)) {
            return Format("it is {}, and only PNG pictures are read", format.what);
        }
    }
    return "it is not a PNG picture";
}

struct Chunk {
    std::string_view type;  ///< four letters
    std::string_view data;
};

/// The chunks of a file, one after another from its signature on.
class ChunkWalk {
public:
    /// `chunks` is what follows the signature.
    explicit ChunkWalk(std::string_view chunks) : _rest(chunks) {}

    /// None when the file ends before the next chunk does, or its type is not four letters: see `Fault`.
    std::optional<Chunk> Next() {
        if (_rest.size() < ChunkStart) return Stop("it is cut short before its IEND chunk");
        const std::uint32_t length = BigEndian(_rest);
        const std::string_view type = _rest.substr(4, 4);
        if (!std::ranges::all_of(type, IsLetter)) return Stop("it is damaged: a chunk's type is not four letters");
        if (_rest.size() < ChunkOverhead + length) {
            return Stop(Format("it is cut short within its {} chunk", type));
        }
        const Chunk chunk{type, _rest.substr(ChunkStart, length)};
        _rest.remove_prefix(ChunkOverhead + length);
        return chunk;
    }

    const std::string& Fault() const { return _fault; }
    std::string_view Rest() const { return _rest; }

private:
    std::nullopt_t Stop(std::string fault) {
        _fault = std::move(fault);
        return std::nullopt;
    }

    std::string_view _rest;
    std::string _fault;
};

/// What a file's first chunks say, or why they say nothing.
struct HeaderReading {
    std::optional<PngHeader> header;
    bool bareDeflate = false;
    std::string_view rest;  ///< the chunks after the header
    std::string fault;
};

std::string HeaderFault(std::string_view data) {
    if (data.size() != HeaderBytes) {
        return Format("it is damaged: its IHDR chunk is {} bytes long, not {}", data.size(), HeaderBytes);
    }
    const std::uint32_t width = BigEndian(data);
    const std::uint32_t height = BigEndian(data.substr(4));
    const auto byte = [&](std::size_t at) { return static_cast<int>(static_cast<std::uint8_t>(data[at])); };
    const int depth = byte(8);
    const int color = byte(9);
    if (std::min(width, height) == 0 || std::max(width, height) > MaxSide) {
        return Format("it is damaged: its header declares {} × {} texels", width, height);
    }
    const ColorType* type = FindColorType(color);
    if (!type || !type->Allows(depth)) {
        return Format("it is damaged: PNG has no colour type {} of {} bits a sample", color, depth);
    }
    for (const Method& method : Methods) {
        if (byte(method.at) > method.last) {
            return Format("it is damaged: its header names {} method {}, and PNG has {}", method.what, byte(method.at),
                          method.known);
        }
    }
    return {};
}

/// Reads the signature and the header, which comes first or after a CgBI chunk.
HeaderReading ReadHeader(std::string_view file) {
    if (!file.starts_with(Signature)) return {.fault = NotPngFault(file)};
    ChunkWalk walk(file.substr(Signature.size()));
    std::optional<Chunk> chunk = walk.Next();
    const bool bareDeflate = chunk && chunk->type == "CgBI";
    if (bareDeflate) chunk = walk.Next();
    if (!chunk) return {.fault = walk.Fault()};
    if (chunk->type != "IHDR") return {.fault = "it is damaged: it does not begin with an IHDR chunk"};
    if (std::string fault = HeaderFault(chunk->data); !fault.empty()) return {.fault = std::move(fault)};

    const std::string_view data = chunk->data;
    const PngHeader header{
        .size = {static_cast<int>(BigEndian(data)), static_cast<int>(BigEndian(data.substr(4)))},
        .bitDepth = static_cast<std::uint8_t>(data[8]),
        .colorType = static_cast<std::uint8_t>(data[9]),
        .interlaced = data[12] == 1,
    };
    return {.header = header, .bareDeflate = bareDeflate, .rest = walk.Rest()};
}

std::string Joined(const std::vector<std::string_view>& parts) {
    std::string joined;
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    joined.reserve(size);
    for (const std::string_view part : parts) joined.append(part);
    return joined;
}

/// The bytes that the filtered scanlines of such a picture take: what its pixel data must inflate to.
std::int64_t ScanlineBytes(const PngHeader& header) {
    const std::int64_t bitsPerTexel = std::int64_t{FindColorType(header.colorType)->channels} * header.bitDepth;
    std::int64_t bytes = 0;
    for (const Pass& pass : header.interlaced ? std::span<const Pass>(Adam7) : std::span<const Pass>(Whole)) {
        const std::int64_t columns = (header.size.x - pass.x + pass.stepX - 1) / pass.stepX;
        const std::int64_t rows = (header.size.y - pass.y + pass.stepY - 1) / pass.stepY;
        // Each row starts with the byte that names its filter; a pass with no texels has no rows at all.
        if (columns > 0) bytes += rows * (1 + (columns * bitsPerTexel + 7) / 8);
    }
    return bytes;
}

}  // namespace

PngReading ReadPngLayout(std::string_view file, int maxSide) {
    if (std::ssize(file) > MaxFileBytes) {
        return {.fault = Format("it is {} bytes, more than the {} that a picture may be", file.size(), MaxFileBytes)};
    }
    HeaderReading start = ReadHeader(file);
    if (!start.header) return {.fault = std::move(start.fault)};
    const Int2 size = start.header->size;
    if (std::max(size.x, size.y) > maxSide) {
        return {.fault =
                    Format("it is {} × {} texels, more than the {} × {} allowed", size.x, size.y, maxSide, maxSide)};
    }

    PngLayout layout{.header = *start.header, .bareDeflate = start.bareDeflate};
    ChunkWalk walk(start.rest);
    for (std::optional<Chunk> chunk = walk.Next(); chunk; chunk = walk.Next()) {
        const std::string_view type = chunk->type;
        if (type == "IEND") {
            if (layout.pixelData.empty()) return {.fault = "it is damaged: it has no IDAT chunk"};
            return {.layout = std::move(layout)};
        }
        if (type == "IDAT") {
            layout.pixelData.push_back(chunk->data);
        } else if (type == "IHDR" || type == "CgBI") {
            return {.fault = Format("it is damaged: a {} chunk follows its IHDR chunk", type)};
        } else if (IsCritical(type) && type != "PLTE") {
            return {.fault = Format("it has a chunk, {}, that the game does not read and may not skip", type)};
        }
    }
    return {.fault = walk.Fault()};
}

std::optional<PngHeader> ReadPngHeader(std::string_view file) { return ReadHeader(file).header; }

std::string InflateFault(const PngLayout& layout) {
    const std::int64_t needed = ScanlineBytes(layout.header);
    const std::string fault = Format("its pixel data does not inflate to the {} bytes that its {} × {} texels need",
                                     needed, layout.header.size.x, layout.header.size.y);
    const bool split = layout.pixelData.size() > 1;
    const std::string joined = split ? Joined(layout.pixelData) : std::string();
    const std::string_view stream = split ? std::string_view(joined) : layout.pixelData.front();
    // A stream too short to fill the buffer is refused before the buffer is allocated, so that a small file that
    // declares a large picture takes little memory.
    if (needed > MaxFileBytes || std::ssize(stream) * MaxInflation + InflationSlack < needed) return fault;
    const auto inflated = std::make_unique_for_overwrite<char[]>(needed);
    const auto inflate = layout.bareDeflate ? stbi_zlib_decode_noheader_buffer : stbi_zlib_decode_buffer;
    const int made = inflate(inflated.get(), static_cast<int>(needed), stream.data(), static_cast<int>(stream.size()));
    if (made == needed) return {};
    if (made < 0 && stbi_failure_reason() != BufferFull) return Format("it is damaged: {}", stbi_failure_reason());
    return fault;
}

}  // namespace Tervane
