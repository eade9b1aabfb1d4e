/*
 * Finds characters in font files through FreeType and renders them as coverage bitmaps. A lookup
 * goes through a cache for its style; a miss asks the main face and then the fallback, opening
 * either on first need. Failures are remembered like successes, so a bad file is read and logged
 * once in the life of a `Font`. Measuring and drawing share that lookup, so both use the same face
 * for a character.
 */
#include "platform/gui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/maths.h"

namespace Tervane {
namespace {

// Resource names without their extension. They also serve as keys of the opened faces, which hold
// views and no copies, so the text must outlive the map, as these literals do.
struct FaceFiles {
    std::string_view main;
    std::string_view fallback;
};

/// In the order of `FontStyle`.
constexpr std::array<FaceFiles, 4> StyleFiles{{
    {"Fonts/Roboto-Regular", "Fonts/DejaVuSans"},
    {"Fonts/Roboto-Bold", "Fonts/DejaVuSans-Bold"},
    {"Fonts/Roboto-Italic", "Fonts/DejaVuSans"},
    {"Fonts/Roboto-BoldItalic", "Fonts/DejaVuSans-Bold"},
}};

constexpr std::size_t MaxFileBytes = 128 * Mebibyte;  ///< twice the largest real face, a Han one: 51 MB

// FreeType's two fixed-point formats.
constexpr float PixelUnits = 64.0f;
constexpr float MatrixUnits = 65536.0f;

/// Where a character is found. Index 0 is a face's box for the characters it lacks.
struct Glyph {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    float advance = 0.0f;  ///< em
};

Glyph GlyphOf(FT_Face face, char32_t character) {
    // A face that failed to open gives index 0, which sends the search on to the fallback.
    if (!face) return {};
    const FT_UInt index = FT_Get_Char_Index(face, character);
    FT_Fixed advance = 0;
    // Unscaled advances are in the font's own units: 1024 in a face of 2048 units per em is 0.5
    // em.
    FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
    return {face, index, static_cast<float>(advance) / face->units_per_EM};
}

// The caller checks that the range lies inside `bytes`. The cast keeps bytes from 0x80 up from
// being sign-extended over the higher ones.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

/// A file cut short still opens, and the tables it lost are quietly left out, so its table directory is checked.
bool IsWhole(std::string_view file) {
    constexpr std::size_t DirectoryStart = 12;
    constexpr std::size_t EntrySize = 16;
    if (file.size() < DirectoryStart) return false;
    // The header holds the table count at byte 4; an entry holds its table's offset at byte 8 and
    // its length at byte 12.
    const std::size_t tables = BigEndian(file, 4, 2);
    // Must come before the loop, which reads the entries unchecked.
    if (file.size() < DirectoryStart + tables * EntrySize) return false;
    for (std::size_t table = 0; table < tables; ++table) {
        const std::size_t entry = DirectoryStart + table * EntrySize;
        // Added in 64 bits, because a 32-bit sum of a large offset and length could wrap to a
        // small number and pass.
        if (std::uint64_t(BigEndian(file, entry + 8, 4)) + BigEndian(file, entry + 12, 4) > file.size()) return false;
    }
    return true;
}

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
    GlyphBitmap bitmap{static_cast<int>(slot.bitmap.width), static_cast<int>(slot.bitmap.rows), slot.bitmap_left,
                       slot.bitmap_top};
    for (int row = 0; row < bitmap.height; ++row) {
        // Rows lie `pitch` bytes apart, which may be more than the width. Copying only the width
        // leaves the coverage without padding.
        const unsigned char* first = slot.bitmap.buffer + row * slot.bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
    return bitmap;
}

}  // namespace

struct Font::Faces {
    FT_Library library = nullptr;
    std::unordered_map<std::string_view, FT_Face> opened;  ///< null for a file that failed
    std::array<std::unordered_map<char32_t, Glyph>, StyleFiles.size()> glyphs;

    Faces() { FT_Init_FreeType(&library); }
    // This also closes the faces opened from the library, so they need no closing one by one.
    ~Faces() { FT_Done_FreeType(library); }

    FT_Face Open(std::string_view resource) {
        // A new entry starts as null, the value that stands for a failure.
        const auto [entry, isNew] = opened.try_emplace(resource);
        if (!isNew) return entry->second;

        const std::optional<Path> file = The<Resources>().Locate(resource, ".ttf");
        const ReadResult read = file ? Files::Read(*file, MaxFileBytes) : ReadResult{.fault = ReadFault::Missing};
        const bool whole = read && IsWhole(*read.content);
        // The order matters: `file` is used only once `whole` has shown that it was found.
        // FreeType then opens the file by its path, so the content read here serves the check
        // alone.
        if (!whole || FT_New_Face(library, file->c_str(), 0, &entry->second) != 0 || !FT_IS_SCALABLE(entry->second)) {
            const std::string why = read.fault == ReadFault::TooLarge ? ": " + read.Reason() : "";
            Log::Error("Font {} is missing or damaged{}", resource, why);
            // Reached with a face that opened but has no scalable outlines.
            if (entry->second) FT_Done_Face(entry->second);
            entry->second = nullptr;
        }
        return entry->second;
    }

    const Glyph& Find(char32_t character, FontStyle style) {
        const auto styleIndex = static_cast<std::size_t>(style);
        const auto [entry, isNew] = glyphs[styleIndex].try_emplace(character);
        // The reference stays valid as the map grows, since an unordered map does not move its
        // elements.
        Glyph& glyph = entry->second;
        if (!isNew) return glyph;

        glyph = GlyphOf(Open(StyleFiles[styleIndex].main), character);
        if (glyph.index == 0) {
            const Glyph fallback = GlyphOf(Open(StyleFiles[styleIndex].fallback), character);
            // If neither face has the character, the main face's box stays.
            if (fallback.index != 0) glyph = fallback;
        }
        return glyph;
    }
};

Font::Font() : _faces(std::make_unique<Faces>()) {}
// Defined here because destroying the pointer needs the complete `Faces`.
Font::~Font() = default;

float Font::Advance(char32_t character, FontStyle style) { return _faces->Find(character, style).advance; }

bool Font::HasGlyph(char32_t character, FontStyle style) { return _faces->Find(character, style).index != 0; }

GlyphBitmap Font::Rasterise(const GlyphRequest& request) {
    const Glyph& glyph = _faces->Find(request.character, request.style);
    if (!glyph.face) return {};

    // In 16.16 fixed point, a narrowing of 0.5 becomes 32768. Only x is scaled.
    FT_Matrix narrowing{RoundToInt(request.narrowing * MatrixUnits), 0, 0, RoundToInt(MatrixUnits)};
    FT_Vector shift{RoundToInt(request.shift * PixelUnits), 0};
    // The transform stays on the shared face, so it is set for each glyph, even when it changes
    // nothing. The size call after it gets no resolution, which means 72 dpi, where a point is a
    // pixel: 16 pixels become 1024 units.
    FT_Set_Transform(glyph.face, &narrowing, &shift);
    // Light hinting fits only heights to the pixel grid, so the advances hold at every size.
    if (FT_Set_Char_Size(glyph.face, 0, RoundToInt(request.emPixels * PixelUnits), 0, 0) != 0 ||
        FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return {};
    }
    // Copied because the next glyph loaded from this face overwrites the slot.
    return CopyBitmap(*glyph.face->glyph);
}

}  // namespace Tervane
