/*
 * Keeps the name and country in the preferences and tidies them both when saving and when reading,
 * so a missing or damaged value still gives something to show.
 */
#include "data/player_profile.h"

#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"

namespace Tervane::PlayerProfile {
namespace {

constexpr std::string_view CreatedKey = "Profile_Created";
constexpr std::string_view PilotNameKey = "Profile_PilotName";
constexpr std::string_view CountryCodeKey = "Profile_CountryCode";

}  // namespace

bool HasProfile() { return The<Preferences>().GetInt(CreatedKey) == 1 && !IsBlank(PilotName()); }

std::string PilotName() { return RepairUtf8(The<Preferences>().GetString(PilotNameKey)); }

std::string CountryCode() { return CountryFlagCatalog::NormalizeCode(The<Preferences>().GetString(CountryCodeKey)); }

std::string GetDisplayName() { return NameOrDefault(PilotName()); }

void Save(std::string_view pilotName, std::string_view countryCode) {
    Preferences& preferences = The<Preferences>();
    // The default replaces a blank name before the cut. It is stored in the language of that
    // moment, so a later change of language doesn't translate it.
    preferences.SetString(PilotNameKey, TruncateUtf16(NameOrDefault(pilotName), MaxNameLength));
    preferences.SetString(CountryCodeKey, CountryFlagCatalog::NormalizeCode(countryCode));
    // Set together with the name and code, so one save covers all three.
    preferences.SetInt(CreatedKey, 1);
    preferences.Save();
}

std::string NameOrDefault(std::string_view name) {
    return IsBlank(name) ? std::string(Localization::T("Driver", "Пилот")) : Trim(name);
}

}  // namespace Tervane::PlayerProfile
