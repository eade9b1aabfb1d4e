#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Tervane {

class Texture;
struct GuiStyle;
struct Rect;

struct CountryInfo {
    std::string_view Code;  ///< three upper-case letters
    std::string_view NameRu;
    std::string_view NameEn;
};

/// The nationalities a driver can have: codes, names and flags. Flags are painted on first request and kept for the
/// life of the process. Main thread only.
namespace CountryFlagCatalog {

inline constexpr std::string_view DefaultCode = "RUS";
inline constexpr int FlagW = 48;  ///< px
inline constexpr int FlagH = 32;  ///< px

/// In the order in which the menu lists them.
extern const std::array<CountryInfo, 32> SelectableCountries;

/// Trimmed and upper-cased; a blank code becomes "RUS".
std::string NormalizeCode(std::string_view code);

/// The name in the current language, or the normalised code of a country that is not listed.
std::string GetCountryName(std::string_view code);
std::string GetCountryNameRu(std::string_view code);

/// Never null: a country that is not listed gets a plain grey flag.
std::shared_ptr<Texture> GetFlagTexture(std::string_view code);

/// Paints the flag of a normalised code anew.
std::shared_ptr<Texture> BuildFlagTexture(std::string_view code);

/// Draws a small flag at the left of `rect`, and the code beside it. Only in a GUI pass.
void DrawFlagWithCode(const Rect& rect, std::string_view code, const GuiStyle& textStyle);

}  // namespace CountryFlagCatalog
}  // namespace Tervane
