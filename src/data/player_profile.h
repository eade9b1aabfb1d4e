#pragma once

#include <string>
#include <string_view>

/// The player's name and nationality, kept in the preferences. Main thread only.
namespace Tervane::PlayerProfile {

inline constexpr int MaxNameLength = 28;  ///< UTF-16 code units

/// A profile has been saved, and its name is not blank.
bool HasProfile();

/// The name as stored, with any broken UTF-8 replaced.
std::string PilotName();

/// Normalised; "RUS" when none is stored.
std::string CountryCode();

/// The trimmed name, or "Driver" in the current language when it is blank.
std::string GetDisplayName();

/// Stores the name trimmed and cut to `MaxNameLength`, and the code normalised.
void Save(std::string_view pilotName, std::string_view countryCode);

/// `name` trimmed, or "Driver" in the current language when it is blank.
std::string NameOrDefault(std::string_view name);

}  // namespace Tervane::PlayerProfile
