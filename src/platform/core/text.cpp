/*
 * Handles text by decoding UTF-8 to code points, working on those and encoding the result again.
 * Functions that take this path therefore also repair broken bytes, while replacing and the trim
 * of a single character work on the bytes as they stand. Limits count UTF-16 units but are applied
 * to whole code points, so a cut never leaves half a character.
 */
#include "platform/core/text.h"

#include <utf8proc.h>

#include <algorithm>

#include "platform/core/format.h"

namespace Tervane {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Characters above U+FFFF take a surrogate pair in UTF-16.
int Utf16Units(char32_t character) { return character > 0xFFFF ? 2 : 1; }

// Maps one code point to one code point, so the count of characters stays the same while the count
// of bytes may change.
std::string MapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters) character = map(static_cast<utf8proc_int32_t>(character));
    return EncodeUtf8(characters);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    // Each character uses up at least one byte, so the byte count is enough room.
    characters.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        const utf8proc_ssize_t size = utf8proc_iterate(bytes, std::ssize(text), &character);
        characters.push_back(size > 0 ? static_cast<char32_t>(character) : Replacement);
        // After a broken byte only that byte is skipped, so decoding picks up again at the next
        // good one. A three-byte character that lost its last byte gives two replacements.
        text.remove_prefix(size > 0 ? size : 1);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t character : text) {
        // Four bytes hold the longest UTF-8 character. A value above U+10FFFF encodes to no bytes
        // and drops out.
        utf8proc_uint8_t bytes[4];
        encoded.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
    }
    return encoded;
}

std::string RepairUtf8(std::string_view text) { return EncodeUtf8(DecodeUtf8(text)); }

bool IsWhiteSpace(char32_t character) {
    constexpr char32_t NextLine = 0x85;
    // These are control characters by category, so the test of the space categories below would
    // miss them.
    if ((character >= '\t' && character <= '\r') || character == NextLine) return true;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

bool IsBlank(std::string_view text) { return std::ranges::all_of(DecodeUtf8(text), IsWhiteSpace); }

std::string Trim(std::string_view text) {
    const std::u32string characters = DecodeUtf8(text);
    std::u32string_view kept = characters;
    while (!kept.empty() && IsWhiteSpace(kept.front())) kept.remove_prefix(1);
    while (!kept.empty() && IsWhiteSpace(kept.back())) kept.remove_suffix(1);
    return EncodeUtf8(kept);
}

// Needs no decoding: an ASCII byte never occurs inside a longer UTF-8 character.
std::string Trim(std::string_view text, char unwanted) {
    while (text.starts_with(unwanted)) text.remove_prefix(1);
    while (text.ends_with(unwanted)) text.remove_suffix(1);
    return std::string(text);
}

std::string ToUpper(std::string_view text) { return MapCase(text, utf8proc_toupper); }

std::string ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

bool ContainsIgnoreCase(std::string_view text, std::string_view part) { return Contains(ToLower(text), ToLower(part)); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at the start forever, so it leaves the text unchanged. Replaced
    // text is not searched again: "aa" to "b" turns "aaa" into "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (const char32_t character : DecodeUtf8(text)) units += Utf16Units(character);
    return units;
}

std::string TruncateUtf16(std::string_view text, int maxUnits) {
    std::u32string kept;
    for (const char32_t character : DecodeUtf8(text)) {
        maxUnits -= Utf16Units(character);
        // Stops at the first character that does not fit, even if a shorter one follows. With 2
        // units, "a" leaves 1, and a character that needs 2 ends the text there.
        if (maxUnits < 0) break;
        kept.push_back(character);
    }
    return EncodeUtf8(kept);
}

std::string OneLine(std::string_view text, int maxUnits) {
    struct Escape {
        char32_t character;
        std::string_view written;
    };
    constexpr Escape Escapes[] = {{'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}};
    constexpr char32_t Delete = 0x7F;
    std::string line;
    // The cut comes before the escaping, so `maxUnits` measures the source text and the written
    // line may be longer.
    for (const char32_t character : DecodeUtf8(TruncateUtf16(text, maxUnits))) {
        // The named escapes are looked up first, since they are below the space as well and would
        // otherwise come out as hexadecimal.
        const auto escape = std::ranges::find(Escapes, character, &Escape::character);
        if (escape != std::end(Escapes)) {
            line += escape->written;
        } else if (character < ' ' || character == Delete) {
            line += Format("\\x{:02x}", static_cast<unsigned>(character));
        } else {
            line += EncodeUtf8(std::u32string(1, character));
        }
    }
    // Measures the source, not the line that the escapes made longer; a text of exactly `maxUnits`
    // gets no "…".
    return Utf16Length(text) > maxUnits ? line + "…" : line;
}

}  // namespace Tervane
