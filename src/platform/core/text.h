/// UTF-8 text. Nothing here depends on the locale, and broken bytes read as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Tervane {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// The same text with each broken byte replaced.
std::string RepairUtf8(std::string_view text);

bool IsWhiteSpace(char32_t character);
/// Empty, or white space only.
bool IsBlank(std::string_view text);
/// Without white space at either end.
std::string Trim(std::string_view text);
/// Without the ASCII character `unwanted` at either end.
std::string Trim(std::string_view text, char unwanted);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The length in UTF-16 units, the measure of every text limit in the game.
int Utf16Length(std::string_view text);
/// The longest beginning that fits into `maxUnits` UTF-16 units without splitting a character.
std::string TruncateUtf16(std::string_view text, int maxUnits);

/// Text from a file as part of one line of the log: each control character written as an escape such as "\n", and a
/// text longer than `maxUnits` UTF-16 units cut there, with "…" after it.
std::string OneLine(std::string_view text, int maxUnits = 500);

}  // namespace Tervane
