/*
 * Holds the table of countries and serves their names and flags. Codes are normalised before they
 * are looked up, so spelling variants meet in one table row and one cached texture. A flag is
 * painted when it is first asked for, and drawing a row in the GUI goes through the same cache.
 */
#include "data/country_flag_catalog.h"

#include <algorithm>
#include <map>

#include "data/flag_designs.h"
#include "data/localization.h"
#include "platform/assets/texture.h"
#include "platform/core/rect.h"
#include "platform/core/text.h"
#include "platform/gui/gui.h"

namespace Tervane::CountryFlagCatalog {

// clang-format off
constexpr std::array<CountryInfo, 32> SelectableCountries{{
    {"RUS", "Россия", "Russia"},
    {"FIN", "Финляндия", "Finland"},
    {"SWE", "Швеция", "Sweden"},
    {"NOR", "Норвегия", "Norway"},
    {"EST", "Эстония", "Estonia"},
    {"LVA", "Латвия", "Latvia"},
    {"FRA", "Франция", "France"},
    {"MCO", "Монако", "Monaco"},
    {"ESP", "Испания", "Spain"},
    {"ITA", "Италия", "Italy"},
    {"GER", "Германия", "Germany"},
    {"GBR", "Великобритания", "Great Britain"},
    {"BEL", "Бельгия", "Belgium"},
    {"POL", "Польша", "Poland"},
    {"CZE", "Чехия", "Czechia"},
    {"JPN", "Япония", "Japan"},
    {"NZL", "Новая Зеландия", "New Zealand"},
    {"USA", "США", "USA"},
    {"CAN", "Канада", "Canada"},
    {"AUS", "Австралия", "Australia"},
    {"UKR", "Украина", "Ukraine"},
    {"KAZ", "Казахстан", "Kazakhstan"},
    {"BLR", "Беларусь", "Belarus"},
    {"AUT", "Австрия", "Austria"},
    {"CHE", "Швейцария", "Switzerland"},
    {"NLD", "Нидерланды", "Netherlands"},
    {"PRT", "Португалия", "Portugal"},
    {"IRL", "Ирландия", "Ireland"},
    {"BRA", "Бразилия", "Brazil"},
    {"ARG", "Аргентина", "Argentina"},
    {"GEO", "Грузия", "Georgia"},
    {"ARM", "Армения", "Armenia"},
}};
// clang-format on

namespace {

// Keyed by normalised code. Its share in each texture keeps the flag alive when no caller holds
// it.
std::map<std::string, std::shared_ptr<Texture>> FlagCache;

// The small flag beside a code, in GUI pixels.
constexpr float FlagRowPadding = 4.0f;  ///< taken from the row's height
constexpr float MaxSmallFlagHeight = 18.0f;
// 48 / 32 = 1.5, so the tallest small flag, 18 pixels high, is 27 wide.
constexpr float FlagAspect = static_cast<float>(FlagW) / static_cast<float>(FlagH);
constexpr float FlagCodeGap = 6.0f;
constexpr float MinCodeWidth = 20.0f;

// Every language but English gets the Russian name. An unlisted code comes back normalised: " xyz
// " gives "XYZ".
std::string NameIn(AppLanguage language, std::string_view code) {
    const std::string normalized = NormalizeCode(code);
    const auto country = std::ranges::find(SelectableCountries, normalized, &CountryInfo::Code);
    if (country == SelectableCountries.end()) return normalized;
    return std::string(language == AppLanguage::EN ? country->NameEn : country->NameRu);
}

}  // namespace

// " fin " becomes "FIN". The result is not checked against the table, so it can be a code that is
// not listed.
std::string NormalizeCode(std::string_view code) {
    return IsBlank(code) ? std::string(DefaultCode) : ToUpper(Trim(code));
}

std::string GetCountryName(std::string_view code) { return NameIn(Localization::Current(), code); }

std::string GetCountryNameRu(std::string_view code) { return NameIn(AppLanguage::RU, code); }

std::shared_ptr<Texture> GetFlagTexture(std::string_view code) {
    const std::string normalized = NormalizeCode(code);
    // A new code gets an empty slot here, which the next line fills through the reference.
    // Elements of a std::map stay where they are when others are added, so the reference would
    // hold even then.
    std::shared_ptr<Texture>& texture = FlagCache[normalized];
    if (!texture) texture = BuildFlagTexture(normalized);
    return texture;
}

// Neither reads nor fills the cache. The code is passed on as it is, so the caller normalises it.
std::shared_ptr<Texture> BuildFlagTexture(std::string_view code) {
    auto texture = std::make_shared<Texture>(FlagW, FlagH);
    PaintFlag(*texture, code);
    return texture;
}

void DrawFlagWithCode(const Rect& rect, std::string_view code, const GuiStyle& textStyle) {
    // A row 24 high leaves 20, which the limit cuts to 18; a row 16 high gives a flag of 12 by 18
    // wide.
    const float height = std::min(rect.height - FlagRowPadding, MaxSmallFlagHeight);
    const float width = FlagAspect * height;
    const float indent = width + FlagCodeGap;
    Gui& gui = The<Gui>();
    gui.DrawTexture({rect.x, rect.Center().y - height * 0.5f, width, height}, GetFlagTexture(code));
    // With a flag 27 wide the text starts 33 from the left. A row 100 wide leaves it 67; one 40
    // wide would leave 7, so it gets the minimum of 20 and runs past the row's edge.
    gui.Label({rect.x + indent, rect.y, std::max(MinCodeWidth, rect.width - indent), rect.height}, NormalizeCode(code),
              textStyle);
}

}  // namespace Tervane::CountryFlagCatalog
